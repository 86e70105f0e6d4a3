#include "review_set.h"

#include <gtest/gtest.h>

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

}  // namespace
