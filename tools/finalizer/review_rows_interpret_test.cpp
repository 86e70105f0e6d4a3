/*
 * Checks how review rows are read, one by one, into four maps and a set of counts. The first three
 * tests feed take_review_row with a ReviewState made fresh for each case, so no case sees the maps
 * of another; the last test runs interpret_review_rows over a whole list and compares the console
 * text. Whole maps are compared as text through the two text_of overloads, which bring a map and
 * an expected JSON literal into the same written form.
 */
#include "review_rows_interpret.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "tests/support/review_row_sequences.h"

namespace {

using bao_bao_2::Row;
using bao_bao_2::Rows;
using test_support::data_row;
using test_support::package_row;

const Row header = bao_bao_2::review_header_row();

// The text of a map in the writing conventions, for comparing maps.
std::string text_of(const Collection& map) { return json::to_text(map); }
// Parses the literal and writes it out again, so its own spacing does not matter. A literal that
// does not parse fails the test but lets it go on, and a value that is no object gives an empty
// text.
std::string text_of(const char* json_text) {
  std::string text = json_text;
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err << ": " << json_text;
  return value.is_object() ? json::to_text(value.members()) : "";
}

TEST(ReviewRowsInterpret, RowSequences) {
  for (const test_support::ReviewRowSequence& c : test_support::review_row_sequences()) {
    SCOPED_TRACE(c.name);
    ReviewState state;
    // c is const, so the rows are copied to give the loop rows it can pass on as non-const.
    Rows rows = c.rows;
    for (Row& row : rows) take_review_row(state, row, c.use_cn, c.use_bd);
    EXPECT_EQ(text_of(state.maps.fin_cn), text_of(c.fin_cn));
    EXPECT_EQ(text_of(state.maps.fix_fin_cn), text_of(c.fix_fin_cn));
    EXPECT_EQ(text_of(state.maps.keycode), text_of(c.keycode));
    EXPECT_EQ(text_of(state.maps.zeng_dg_cn), text_of(c.zeng_dg_cn));
    EXPECT_EQ(state.counts.texts_gained, c.texts_gained);
    EXPECT_EQ(state.counts.numbers, c.numbers);
    // Each row handed over counts as handled, whatever its kind.
    EXPECT_EQ(state.counts.handled, c.rows.size());
    // The state carries the package from row to row, as a data row is filed under the package row
    // before it; the package left after the last row is checked too.
    EXPECT_EQ(state.keycode_sstr, c.package_after);
  }
}

// A map the run does not use stays empty; the others, and every figure, are
// those of a run that fills all four.
TEST(ReviewRowsInterpret, MapsNotUsedStayEmpty) {
  // Between them the choices turn each of the three flags both on and off, while fin_cn is
  // expected in full every time.
  const ReviewMapsUsed choices[] = {{false, false, false}, {true, false, true}, {false, true, false}};
  for (const ReviewMapsUsed& used : choices) {
    for (const test_support::ReviewRowSequence& c : test_support::review_row_sequences()) {
      SCOPED_TRACE(c.name);
      ReviewState state;
      // Set before the first row is taken, because the maps fill row by row.
      state.used = used;
      Rows rows = c.rows;
      for (Row& row : rows) take_review_row(state, row, c.use_cn, c.use_bd);
      EXPECT_EQ(text_of(state.maps.fin_cn), text_of(c.fin_cn));
      EXPECT_EQ(text_of(state.maps.fix_fin_cn), text_of(used.fix_fin_cn ? c.fix_fin_cn : "{}"));
      EXPECT_EQ(text_of(state.maps.keycode), text_of(used.keycode ? c.keycode : "{}"));
      EXPECT_EQ(text_of(state.maps.zeng_dg_cn), text_of(used.zeng_dg_cn ? c.zeng_dg_cn : "{}"));
      EXPECT_EQ(state.counts.texts_gained, c.texts_gained);
      EXPECT_EQ(state.counts.numbers, c.numbers);
    }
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
  // With both options on, "Plain English, 1.5!" gives way to "机器", but "with-hyphen" stays: the
  // hyphen is enough to make it more than plain English. "None" marks a cell without a text, so
  // "Plain" with "None" keeps "Plain".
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
    // The package row has to come first, since it gives the key "p" used below. The last two cells
    // are "None", which leaves the choice to the options.
    Rows rows = {package_row("p"), data_row("000000", "k", "Source", c.official, c.machine, "None", "None")};
    for (Row& row : rows) take_review_row(state, row, c.use_cn, c.use_bd);
    const json::Value* inner = state.maps.fin_cn.find("p");
    // With no final text even the inner map must be missing: the package row alone adds no empty
    // entry to fin_cn.
    if (*c.final_text == '\0') {
      EXPECT_EQ(inner, nullptr);
      EXPECT_EQ(state.counts.texts_gained, 0u);
    } else {
      // ASSERT ends the test here on null, since the next line goes through the pointer.
      ASSERT_NE(inner, nullptr);
      const json::Value* text = inner->members().find("k");
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), c.final_text);
      EXPECT_EQ(state.counts.texts_gained, 1u);
    }
    // The official and machine texts never reach the pairs.
    EXPECT_TRUE(state.maps.fix_fin_cn.empty());
    EXPECT_TRUE(state.maps.zeng_dg_cn.empty());
    // The keycode is kept in the cases that gain no text as well.
    EXPECT_EQ(text_of(state.maps.keycode), text_of(R"({"p": {"k": "000000"}})"));
  }
}

TEST(ReviewRowsInterpret, ConsoleLinesOfAWholePass) {
  // The header and the empty last row add nothing, yet both count among the four rows. "甲" in the
  // last cell is gained although both options are off, which is the step from 0 to 1 at 3/4.
  Rows rows = {header, package_row("p"), data_row("000000", "a", "A", "None", "None", "None", "甲"), {}};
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

  // The console goes on writing to the same string, so it is emptied first. Without rows there is
  // no progress line, just the line break that would have ended it.
  out.clear();
  Rows none;
  interpret_review_rows(none, true, true, console);
  EXPECT_EQ(out, "开始分析词典...\n\n词典分析完毕！\n");
}

}  // namespace
