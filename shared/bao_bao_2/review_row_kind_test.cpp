/*
 * Checks row classification, the choice of translation and the source text against literal rows.
 * The first two run tables of cases through one function each. Row lengths vary, so missing cells
 * are exercised along with empty and "None" ones.
 */
#include "review_row_kind.h"

#include <gtest/gtest.h>

namespace {

using bao_bao_2::ReviewRowKind;
using bao_bao_2::Row;

TEST(ReviewRowKind, EveryKindOfRow) {
  struct Case {
    Row row;
    bool package_current;
    ReviewRowKind kind;
  };
  // The same numbered row with a key appears with package_current false and true, giving nothing
  // and then data. Package names are accepted with either flag.
  const Case cases[] = {
      {{}, true, ReviewRowKind::nothing},
      {{"pkg"}, false, ReviewRowKind::package_header},
      {{"pkg", "None", "None"}, true, ReviewRowKind::package_header},
      {{"pkg", ""}, false, ReviewRowKind::package_header},
      {{"None", "None"}, true, ReviewRowKind::nothing},
      {{"", "None"}, true, ReviewRowKind::nothing},
      {{"校验编号", "None"}, true, ReviewRowKind::nothing},
      {{"校验编号", "关键字", "原文"}, true, ReviewRowKind::nothing},
      {{"000001", "key", "Text"}, false, ReviewRowKind::nothing},
      {{"None", "key", "Text"}, true, ReviewRowKind::nothing},
      {{"000001", "key", "Text"}, true, ReviewRowKind::data},
      // A data row whose key was emptied heads a package named by its number.
      {{"000001", "None", "Text"}, true, ReviewRowKind::package_header},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bao_bao_2::review_row_kind(c.row, c.package_current), c.kind)
        << testing::PrintToString(c.row) << " current " << c.package_current;
  }
}

TEST(ReviewRowKind, TheKeptTranslationIsTheManualCorrectionElseTheCorrectedFinal) {
  struct Case {
    Row row;
    const char* kept;  // null: none
  };
  // A row of six cells ends at index 5, so its manual cell is missing and the corrected one is
  // taken.
  const Case cases[] = {
      {{"000000", "k", "A", "官", "机", "定", "人", "注"}, "人"},
      {{"000000", "k", "A", "官", "机", "定", "None", "注"}, "定"},
      {{"000000", "k", "A", "官", "机", "定", ""}, "定"},
      {{"000000", "k", "A", "官", "机", "None", "None"}, nullptr},
      {{"000000", "k", "A", "官", "机", "定"}, "定"},
      {{"000000", "k", "A"}, nullptr},
  };
  for (const Case& c : cases) {
    const std::string* kept = bao_bao_2::kept_translation(c.row);
    if (c.kept == nullptr) {
      EXPECT_EQ(kept, nullptr) << testing::PrintToString(c.row);
    } else {
      // Stops the test before the next line would dereference null.
      ASSERT_NE(kept, nullptr) << testing::PrintToString(c.row);
      EXPECT_EQ(*kept, c.kept);
    }
  }
  // The returned reference may point into the temporary row, which lives until the comparison is
  // done.
  EXPECT_EQ(bao_bao_2::row_source({"000000", "k"}), "None");
  EXPECT_EQ(bao_bao_2::row_source({"000000", "k", ""}), "");
}

}  // namespace
