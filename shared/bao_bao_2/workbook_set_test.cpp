/*
 * Tables of expected results fix three rules for a set of workbooks: how many a row count needs,
 * how each is named, and how the names sort.
 */
#include "workbook_set.h"

#include <gtest/gtest.h>

namespace {

using namespace bao_bao_2;

TEST(WorkbookSet, CountFollowsTheRowsBelowTheHeader) {
  struct Case {
    std::size_t rows;
    std::size_t workbooks;
  };
  // From 0 to 5000 rows the count is 1; past that it is rows / 5000 + 1 in whole division. So
  // 10000 rows give 3 workbooks, the last with no rows left for it.
  const Case cases[] = {{0, 1}, {1, 1}, {5000, 1}, {5001, 2}, {9999, 2}, {10000, 3}, {10001, 3}, {15000, 4}};
  for (const Case& c : cases) EXPECT_EQ(workbook_count(c.rows), c.workbooks) << c.rows;
}

TEST(WorkbookSet, NamesArePaddedToTwoDigits) {
  EXPECT_EQ(workbook_file_name(1), "翻译参照表01.xlsx");
  EXPECT_EQ(workbook_file_name(99), "翻译参照表99.xlsx");
  EXPECT_EQ(workbook_file_name(100), "翻译参照表100.xlsx");
}

TEST(WorkbookSet, NumberAwareOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // Digit runs compare by value, so 99 comes before 100, and a 3 behind a long run of zeros still
  // counts as 3, less than 4.
  const Case cases[] = {
      {"翻译参照表01.xlsx", "翻译参照表02.xlsx", true},
      {"翻译参照表99.xlsx", "翻译参照表100.xlsx", true},
      {"翻译参照表100.xlsx", "翻译参照表11.xlsx", false},
      {"翻译参照表9.xlsx", "翻译参照表10.xlsx", true},
      {"翻译参照表1.xlsx", "翻译参照表01.xlsx", false},  // equal values: plain byte order
      {"翻译参照表01.xlsx", "翻译参照表1.xlsx", true},
      {"翻译参照表01.xlsx", "翻译参照表01.xlsx", false},
      {"翻译参照表01.xlsx", "翻译参照表01.xlsx.bak", true},
      {".~lock.翻译参照表01.xlsx#", "翻译参照表01.xlsx", true},
      {"翻译参照表00000000000000000000000000003.xlsx", "翻译参照表4.xlsx", true},
  };
  for (const Case& c : cases) EXPECT_EQ(number_aware_less(c.a, c.b), c.less) << c.a << " < " << c.b;
}

}  // namespace
