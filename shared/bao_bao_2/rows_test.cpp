/*
 * Pins down the rules for review rows: the column order, which cells have a value, what kind a row
 * is and which translation a data row keeps. The later tests are tables of rows with their
 * expected results, and a failing classification prints its row. The rows differ in width on
 * purpose, since a cell may be missing altogether as well as empty or "None".
 */
#include "rows.h"

#include <gtest/gtest.h>

namespace {

using bao_bao_2::Column;
using bao_bao_2::ReviewRowKind;
using bao_bao_2::Row;

TEST(Rows, TheColumnsAreTheHeaderRowsTitlesInOrder) {
  const Row header = bao_bao_2::review_header_row();
  EXPECT_EQ(header,
            (Row{"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"}));
  ASSERT_EQ(header.size(), bao_bao_2::column_count);
  EXPECT_EQ(bao_bao_2::cell(header, Column::number), bao_bao_2::column_title(Column::number));
  EXPECT_EQ(bao_bao_2::cell(header, Column::manual), "人工修正");
  EXPECT_EQ(bao_bao_2::cell(header, Column::notes), "批注与建议");
  // Ties the enumeration to the constant: notes has index 7, and 7 + 1 = 8. A column added to only
  // one of them fails here.
  EXPECT_EQ(bao_bao_2::index_of(Column::notes) + 1, bao_bao_2::column_count);
  // Two cells reach index 1, the key, but not index 2, the source.
  EXPECT_TRUE(bao_bao_2::has_cell({"a", "b"}, Column::key));
  EXPECT_FALSE(bao_bao_2::has_cell({"a", "b"}, Column::source));
}

// The comparison is exact, with no trimming or case folding: a single space, "none" and "None "
// with a trailing space all count as values.
TEST(Rows, ACellHasAValueUnlessItIsEmptyOrNone) {
  EXPECT_TRUE(bao_bao_2::cell_has_value("甲"));
  EXPECT_TRUE(bao_bao_2::cell_has_value(" "));
  EXPECT_TRUE(bao_bao_2::cell_has_value("none"));
  EXPECT_TRUE(bao_bao_2::cell_has_value("None "));
  EXPECT_FALSE(bao_bao_2::cell_has_value(""));
  EXPECT_FALSE(bao_bao_2::cell_has_value("None"));
}

// As built, a package-header row is the key alone, whatever the key; as read
// back, it is a row without a string key.
TEST(Rows, PackageHeaderRowsAsBuiltAndAsReadBack) {
  struct Case {
    Row row;
    bool built_header;
    bool read_header;
  };
  // The last row separates the two tests. Its three cells are fewer than eight, so it passes as a
  // built header, yet its key has a value, so it is no header when read back. A row of eight
  // "None" cells is the reverse case.
  const Case cases[] = {
      {{"pkg"}, true, true},
      {{"None"}, true, true},
      {{""}, true, true},
      {{"pkg", "None", "None", "None", "None", "None", "None", "None"}, false, true},
      {{"None", "None", "None", "None", "None", "None", "None", "None"}, false, true},
      {{"000000", "", "A", "", "", "", "", ""}, false, true},
      {{"000000", "key", "A", "", "", "", "", ""}, false, false},
      {{"000000", "key", "A"}, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bao_bao_2::is_built_package_header(c.row), c.built_header) << testing::PrintToString(c.row);
    EXPECT_EQ(bao_bao_2::is_package_header(c.row), c.read_header) << testing::PrintToString(c.row);
  }
}

TEST(ReviewRowKind, EveryKindOfRow) {
  struct Case {
    Row row;
    bool package_current;
    ReviewRowKind kind;
  };
  // The title row has a key with a value, so it is not taken for a package header; its first cell,
  // the title of the number column, is what rules it out as data. A missing current package blocks
  // data rows only, as {"pkg"} with false shows.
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
      // An empty row, as the reader gives it back, keeps the current package.
      {Row(8, "None"), true, ReviewRowKind::nothing},
      {Row(8, ""), true, ReviewRowKind::nothing},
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
  // A manual cell that is "None", empty or beyond the end of the row gives way to the corrected
  // one in the same manner. Three cells reach neither column, so nothing is kept.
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
      // Ends the test on null, before the next line dereferences the pointer.
      ASSERT_NE(kept, nullptr) << testing::PrintToString(c.row);
      EXPECT_EQ(*kept, c.kept);
    }
  }
  // A missing source cell becomes "None", but one that is present and empty stays empty: the text
  // is passed on as read.
  EXPECT_EQ(bao_bao_2::row_source({"000000", "k"}), "None");
  EXPECT_EQ(bao_bao_2::row_source({"000000", "k", ""}), "");
}

}  // namespace
