#include "review_rows_interpret.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "bao_bao_1/json_text.h"

namespace {

using bao_bao_2::Row;
using bao_bao_2::Rows;

const Row header = {"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"};

// A package-header row as the reader gives it back.
Row package(const std::string& key) { return {key, "None", "None", "None", "None", "None", "None", "None"}; }

// A data row: number, key, source, official, machine, corrected, manual, note.
Row data(const std::string& number, const std::string& key, const std::string& source, const std::string& official,
         const std::string& machine, const std::string& corrected, const std::string& manual) {
  return {number, key, source, official, machine, corrected, manual, "None"};
}

// The text of a map in the writing conventions, for comparing maps.
std::string text_of(const Collection& map) { return json::to_text(map); }
std::string text_of(const char* json_text) {
  std::string text = json_text;
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err << ": " << json_text;
  return value.is_object() ? json::to_text(value.members()) : "";
}

struct Case {
  const char* name;
  Rows rows;
  bool use_cn;
  bool use_bd;
  const char* fin_cn;
  const char* fix_fin_cn;
  const char* keycode;
  const char* zeng_dg_cn;
  std::size_t texts_gained;
  std::size_t numbers;
  const char* package_after;
};

TEST(ReviewRowsInterpret, RowSequences) {
  const Case cases[] = {
      {"rows before the first package and the first header row are ignored",
       {data("000000", "k0", "Zero", "None", "None", "定零", "改零"), header, package("p"),
        data("000001", "k1", "One", "None", "None", "定一", "None")},
       false, false,
       R"({"p": {"k1": "定一"}})", R"({"p": {"k1": ["One", "定一"]}})", R"({"p": {"k1": "000001"}})", "{}", 1, 1,
       "p"},
      {"a package continues past the header row of the next workbook",
       {header, package("p"), data("000000", "a", "A", "None", "None", "None", "甲"), header,
        data("000001", "b", "B", "None", "None", "乙", "None"), package("q"),
        data("000002", "c", "C", "None", "None", "None", "None")},
       false, false,
       R"({"p": {"a": "甲", "b": "乙"}})", R"({"p": {"a": ["A", "甲"], "b": ["B", "乙"]}})",
       R"({"p": {"a": "000000", "b": "000001"}, "q": {"c": "000002"}})", R"({"p": {"a": ["A", "甲"]}})", 2, 3, "q"},
      {"an emptied key cell makes the row a package header named by its number",
       {header, package("p"), data("000000", "None", "A", "None", "None", "None", "甲"),
        data("000001", "b", "B", "None", "None", "None", "乙")},
       false, false,
       R"({"000000": {"b": "乙"}})", R"({"000000": {"b": ["B", "乙"]}})", R"({"000000": {"b": "000001"}})",
       R"({"000000": {"b": ["B", "乙"]}})", 1, 1, "000000"},
      {"an emptied number cell drops the row, corrections included; a lone title cell changes nothing",
       {header, package("p"), data("None", "a", "A", "None", "None", "定甲", "甲"), {"校验编号"}, {"None"}, {},
        data("000001", "b", "B", "None", "None", "None", "None")},
       false, false, "{}", "{}", R"({"p": {"b": "000001"}})", "{}", 0, 1, "p"},
      {"\"None\" typed into the manual cell counts as empty, and an empty source reads \"None\"",
       {package("p"), data("000000", "a", "None", "None", "None", "定甲", "None")}, false, false,
       R"({"p": {"a": "定甲"}})", R"({"p": {"a": ["None", "定甲"]}})", R"({"p": {"a": "000000"}})", "{}", 1, 1,
       "p"},
      {"one key twice: later choices replace, a later row choosing nothing keeps them",
       {package("p"), data("000000", "a", "A", "None", "None", "None", "甲"),
        data("000001", "b", "B", "None", "None", "定乙", "None"), data("000005", "a", "A2", "None", "None", "None", "None"),
        data("000006", "b", "B2", "None", "None", "定乙二", "None")},
       false, false,
       R"({"p": {"a": "甲", "b": "定乙二"}})", R"({"p": {"a": ["A", "甲"], "b": ["B2", "定乙二"]}})",
       R"({"p": {"a": "000005", "b": "000006"}})", R"({"p": {"a": ["A", "甲"]}})", 4, 4, "p"},
      {"a package heading two blocks collects both; texts gained counts rows once the package holds a text",
       {package("p"), data("000000", "a", "A", "None", "None", "None", "None"),
        data("000001", "b", "B", "None", "None", "定乙", "None"), package("q"),
        data("000002", "c", "C", "None", "None", "None", "None"), package("p"),
        data("000003", "d", "D", "None", "None", "None", "None")},
       false, false,
       R"({"p": {"b": "定乙"}})", R"({"p": {"b": ["B", "定乙"]}})",
       R"({"p": {"a": "000000", "b": "000001", "d": "000003"}, "q": {"c": "000002"}})", "{}", 2, 4, "p"},
      {"short rows read their missing cells as empty",
       {{"p"}, {"000000", "a"}, {"000001", "b", "B", "官乙"}, {"000002", "c", "C", "None", "机丙"},
        {"000003", "d", "D", "None", "None", "定丁"}},
       true, true,
       R"({"p": {"b": "官乙", "c": "机丙", "d": "定丁"}})", R"({"p": {"d": ["D", "定丁"]}})",
       R"({"p": {"a": "000000", "b": "000001", "c": "000002", "d": "000003"}})", "{}", 3, 4, "p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReviewState state;
    Rows rows = c.rows;
    for (Row& row : rows) take_review_row(state, row, c.use_cn, c.use_bd);
    EXPECT_EQ(text_of(state.maps.fin_cn), text_of(c.fin_cn));
    EXPECT_EQ(text_of(state.maps.fix_fin_cn), text_of(c.fix_fin_cn));
    EXPECT_EQ(text_of(state.maps.keycode), text_of(c.keycode));
    EXPECT_EQ(text_of(state.maps.zeng_dg_cn), text_of(c.zeng_dg_cn));
    EXPECT_EQ(state.counts.texts_gained, c.texts_gained);
    EXPECT_EQ(state.counts.numbers, c.numbers);
    EXPECT_EQ(state.counts.handled, c.rows.size());
    EXPECT_EQ(state.keycode_sstr, c.package_after);
  }
}

// Without cells 6 and 7 the options decide, and with both on the machine
// text replaces the official one only where that one is plain English.
TEST(ReviewRowsInterpret, OfficialAndMachineTextsByOption) {
  struct Choice {
    const char* official;
    const char* machine;
    bool use_cn;
    bool use_bd;
    const char* final_text;  // "" for none
  };
  const Choice choices[] = {
      {"官方", "机器", false, false, ""},
      {"官方", "机器", true, false, "官方"},
      {"None", "机器", true, false, ""},
      {"官方", "机器", false, true, "机器"},
      {"官方", "None", false, true, ""},
      {"Plain English, 1.5!", "机器", false, true, "机器"},
      {"官方", "机器", true, true, "官方"},
      {"Plain English, 1.5!", "机器", true, true, "机器"},
      {"with-hyphen", "机器", true, true, "with-hyphen"},
      {"None", "机器", true, true, "机器"},
      {"官方", "None", true, true, "官方"},
      {"Plain", "None", true, true, "Plain"},
      {"None", "None", true, true, ""},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(std::string(c.official) + " / " + c.machine + " cn=" + (c.use_cn ? "yes" : "no") +
                 " bd=" + (c.use_bd ? "yes" : "no"));
    ReviewState state;
    Rows rows = {package("p"), data("000000", "k", "Source", c.official, c.machine, "None", "None")};
    for (Row& row : rows) take_review_row(state, row, c.use_cn, c.use_bd);
    const json::Value* inner = state.maps.fin_cn.find("p");
    if (*c.final_text == '\0') {
      EXPECT_EQ(inner, nullptr);
      EXPECT_EQ(state.counts.texts_gained, 0u);
    } else {
      ASSERT_NE(inner, nullptr);
      const json::Value* text = inner->members().find("k");
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), c.final_text);
      EXPECT_EQ(state.counts.texts_gained, 1u);
    }
    // The official and machine texts never reach the pairs.
    EXPECT_TRUE(state.maps.fix_fin_cn.empty());
    EXPECT_TRUE(state.maps.zeng_dg_cn.empty());
    EXPECT_EQ(text_of(state.maps.keycode), text_of(R"({"p": {"k": "000000"}})"));
  }
}

TEST(ReviewRowsInterpret, ConsoleLinesOfAWholePass) {
  Rows rows = {header, package("p"), data("000000", "a", "A", "None", "None", "None", "甲"), {}};
  std::string out;
  Console console(&out);
  const ReviewState state = interpret_review_rows(rows, false, false, console);
  EXPECT_EQ(out,
            "开始分析词典...\n"
            "\r 词典分析进度：1/4 获得中文：0 校验码：0"
            "\r 词典分析进度：2/4 获得中文：0 校验码：0"
            "\r 词典分析进度：3/4 获得中文：1 校验码：1"
            "\r 词典分析进度：4/4 获得中文：1 校验码：1"
            "\n词典分析完毕！\n");
  EXPECT_EQ(state.counts.all, 4u);

  out.clear();
  Rows none;
  interpret_review_rows(none, true, true, console);
  EXPECT_EQ(out, "开始分析词典...\n\n词典分析完毕！\n");
}

}  // namespace
