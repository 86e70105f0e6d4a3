#include "review_set.h"

#include <gtest/gtest.h>

#include <string>

#include "bao_bao_2/review_rows.h"
#include "console/console.h"
#include "tests/support/json_fixture.h"

namespace {

using bao_bao_2::Rows;

// The rows as sheetgen builds them: a package-header row is the key alone,
// whatever the key, and a data row has eight cells, whatever its key holds.
TEST(ReviewSet, KeepsTheRowsThatNeedReviewUnderTheirPackageHeaders) {
  const Rows full = {
      {"p"},
      {"000000", "a", "A", "", "", "甲", "", ""},
      {"000001", "b", "B", "", "", "", "", ""},
      {"None"},
      {"000002", "None", "C", "", "", "", "", ""},
      {"q"},
      {"000003", "d", "D", "", "", "丁", "", ""},
      {"r"},
      {"000004", "e", "E", "", "", "戊", "", ""},
  };
  const Collection final_collection = parse_collection(
      R"({"p": {"a": ["A", "甲"]}, "None": {"None": ["Old C", "旧丙"]}, "q": {"d": ["D", "丁"]},
          "r": {"e": ["E", "戊"]}})");
  const std::vector<TextFinding> findings = {
      {"q", "d", PairCollection::final_pair, "D", "丁", CheckFinding{"untranslated", "“D”"}}};
  const Rows expected = {
      {"p"},    {"000001", "b", "B", "", "", "", "", "新文本：还没有定稿"},
      {"None"}, {"000002", "None", "C", "", "", "", "", "原文已改。旧原文：Old C\n旧定稿：旧丙"},
      {"q"},    {"000003", "d", "D", "", "", "丁", "", "检查（未翻译，定稿）：“D”"},
  };
  EXPECT_EQ(review_set_rows(full, final_collection, findings), expected);
}

// The reason the review set gives for the text "Hello" of package "p" with
// `entry` as its final entry, as statusboard makes the set: from sheetgen's
// rows of the collections. "" when the text is left out.
std::string reason(const std::string& entry) {
  Collection source = parse_collection(R"({"p": {"k": "Hello"}})");
  Collection final_collection = parse_collection(R"({"p": {"k": )" + entry + "}}");
  Collection none;
  std::string out;
  Console console(&out);
  const bao_bao_2::Rows rows =
      review_set_rows(build_review_rows(source, none, none, final_collection, console), final_collection, {});
  return rows.size() == 2 ? rows[1][7] : std::string();
}

// A changed text is one whose final entry is an array of two starting with
// another English text; a text whose final cell sheetgen leaves empty is new.
TEST(ReviewSet, ReasonsByTheFinalEntry) {
  struct Case {
    const char* entry;
    const char* reason;
  };
  const Case cases[] = {
      {R"(["Hello", "你好"])", ""},
      {R"(["Hello", true])", ""},
      {R"(["Old", "旧"])", "原文已改。旧原文：Old\n旧定稿：旧"},
      {R"(["Old", null])", "原文已改。旧原文：Old\n旧定稿："},
      {R"([5, 6])", "原文已改。旧原文：5\n旧定稿：6"},
      {"null", "新文本：还没有定稿"},
      {R"(["Hello", null])", "新文本：还没有定稿"},
      {R"(["Hello"])", "新文本：还没有定稿"},
      {R"(["Old", "旧", "x"])", "新文本：还没有定稿"},
      {R"([null, "旧"])", "新文本：还没有定稿"},
      {R"("你好")", "新文本：还没有定稿"},
  };
  for (const Case& c : cases) EXPECT_EQ(reason(c.entry), c.reason) << c.entry;
}

}  // namespace
