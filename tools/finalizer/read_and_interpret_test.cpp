/*
 * Compares read_and_interpret, which works on two threads, with its sequential counterpart,
 * read_xlsx_to_array followed by interpret_review_rows. One generated folder of workbooks serves
 * all four combinations of use_cn and use_bd. For each, both ways run on their own console and
 * state, and the printed text, maps and counts must agree.
 */
#include "read_and_interpret.h"

#include <gtest/gtest.h>

#include <string>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/write_excel.h"
#include "console/console.h"
#include "tests/support/test_support.h"

namespace {

using bao_bao_2::Row;
using bao_bao_2::Rows;

// Reading while interpreting must give what reading everything first and
// then interpreting gives: the same console text, maps and counts, over
// several workbooks with a damaged one among them.
TEST(ReadAndInterpret, SameAsReadingThenInterpreting) {
  test_support::TempDir dir;
  Rows rows;
  for (int p = 0; p < 30; ++p) {
    rows.push_back({"pkg" + std::to_string(p)});
    for (int k = 0; k < 400; ++k) {
      const std::string n = std::to_string(100000 + p * 1000 + k);
      // The remainders of k vary which cells have a value: k = 0 fills cells 6 and 7, k = 5 only
      // cell 6 of those two, k = 3 only the machine translation, k = 1 the official text and the
      // machine translation.
      rows.push_back({n, "k" + std::to_string(k), "Text " + n, k % 3 ? "官" + n : "None", "机" + n,
                      k % 5 ? "" : "定" + n, k % 7 ? "" : "人" + n, ""});
    }
  }
  std::string ignored;
  Console quiet(&ignored);
  bao_bao_2::write_excel({"校验编号", "关键字", "原文"}, rows, dir.path(), quiet);
  test_support::write_text(dir.path() + "/翻译参照表02x.xlsx", "not a workbook");

  for (const bool use_cn : {false, true}) {
    for (const bool use_bd : {false, true}) {
      std::string expected_text;
      Console expected_console(&expected_text);
      // Read again for each combination, since interpreting moves cells out of the rows.
      Rows all = bao_bao_2::read_xlsx_to_array(dir.path(), expected_console);
      const ReviewState expected = interpret_review_rows(all, use_cn, use_bd, expected_console);

      std::string text;
      Console console(&text);
      const ReviewState state = read_and_interpret(dir.path(), use_cn, use_bd, console);
      // Equal texts alone would not show that the damaged workbook was met.
      EXPECT_NE(expected_text.find("------- error:\ncannot read workbook"), std::string::npos);
      EXPECT_EQ(text, expected_text);
      EXPECT_EQ(json::to_text(state.maps.fin_cn), json::to_text(expected.maps.fin_cn));
      EXPECT_EQ(json::to_text(state.maps.fix_fin_cn), json::to_text(expected.maps.fix_fin_cn));
      EXPECT_EQ(json::to_text(state.maps.keycode), json::to_text(expected.maps.keycode));
      EXPECT_EQ(json::to_text(state.maps.zeng_dg_cn), json::to_text(expected.maps.zeng_dg_cn));
      EXPECT_EQ(state.counts.all, expected.counts.all);
      EXPECT_EQ(state.counts.texts_gained, expected.counts.texts_gained);
      // 30 packages of 400 strings; package-header rows are not counted here.
      EXPECT_EQ(state.counts.numbers, 12000u);
    }
  }
}

}  // namespace
