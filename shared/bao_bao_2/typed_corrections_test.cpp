/*
 * Builds small sets of review rows and checks how many typed corrections per package are counted
 * as absent from a final collection. The table of single-row cases goes through one helper, which
 * judges the same rows against the collection, against its digests, and with the rows themselves
 * kept as digests. The two later tests call those routes directly, because they depend on the
 * order of rows and workbooks. The rows of each sequence must be taken in reading order, since the
 * current package and the later row of a key carry over from one row to the next.
 */
#include "typed_corrections.h"

#include <gtest/gtest.h>

#include "tests/support/json_fixture.h"

namespace {

using bao_bao_2::PackageCorrections;
using bao_bao_2::Row;
using bao_bao_2::Rows;

// Stands in a row for a cell without a value. In the English column it still takes part in the
// pair, as the text "None", which one of the cases below relies on.
const std::string none = bao_bao_2::empty_cell_text;

// Fills all eight columns of a data row. The final cell lands in the sixth and the manual
// correction in the seventh, so the short row of six cells in the table ends with its final cell.
Row data(const std::string& number, const std::string& key, const std::string& english, const std::string& final_cell,
         const std::string& manual) {
  return {number, key, english, none, none, final_cell, manual, none};
}
// Only the first cell has a value, which is what sets a package header apart from a data row here.
Row package(const std::string& name) { return {name, none, none, none, none, none, none, none}; }

using Counts = std::vector<std::pair<std::string, std::size_t>>;

// Turns the result into plain pairs that can be compared with ==. The order is kept, so the tests
// check the order of packages as well as their counts.
Counts counts(const std::vector<PackageCorrections>& corrections) {
  Counts result;
  for (const PackageCorrections& p : corrections) result.emplace_back(p.package, p.count);
  return result;
}

// Treats `rows` as a single workbook starting from empty state. The answer against the collection
// itself is the reference, and the two digest routes must agree with it.
Counts unstored(const Rows& rows, const char* final_collection) {
  bao_bao_2::TypedCorrections typed;
  bao_bao_2::take_typed_corrections(typed, rows);
  const Collection stored = parse_collection(final_collection);
  const Counts by_collection = counts(bao_bao_2::unstored_corrections(typed, stored));
  // The digests of the final pairs judge every row as the collection does.
  const bao_bao_2::StoredPairs digests(stored);
  // A non-fatal check, as the fatal ones need a function returning void; the collection text in
  // the message tells which case disagreed.
  EXPECT_EQ(counts(bao_bao_2::unstored_corrections(typed, digests)), by_collection) << final_collection;
  // Taken as digests before the final collection is at hand.
  bao_bao_2::CorrectionDigests taken;
  taken.take(rows);
  EXPECT_EQ(counts(taken.unstored(digests)), by_collection) << final_collection;
  return by_collection;
}

// One data row of package "p" against a final collection: counted or not.
TEST(TypedCorrections, OneRowAgainstTheFinalCollection) {
  struct Case {
    const char* what;
    Row row;
    const char* final_collection;
    // Either 0 or 1, as a case has one data row.
    std::size_t count;
  };
  // Near misses matter most for the digests. "AB" with "甲" and "A" with "B甲" give the same bytes
  // when joined, so a hash that ignored where one text ends would wrongly call the pair stored;
  // swapped halves catch a hash that ignores order.
  const Case cases[] = {
      {"nothing typed", data("000000", "k", "A", none, none), R"({})", 0},
      {"a manual correction the collection lacks", data("000000", "k", "A", none, "甲"), R"({})", 1},
      {"a manual correction stored", data("000000", "k", "A", none, "甲"), R"({"p": {"k": ["A", "甲"]}})", 0},
      {"another translation stored", data("000000", "k", "A", none, "甲"), R"({"p": {"k": ["A", "乙"]}})", 1},
      {"stored for an older English", data("000000", "k", "A", none, "甲"), R"({"p": {"k": ["Old", "甲"]}})", 1},
      {"an unchanged final cell", data("000000", "k", "A", "甲", none), R"({"p": {"k": ["A", "甲"]}})", 0},
      {"an edited final cell", data("000000", "k", "A", "甲改", none), R"({"p": {"k": ["A", "甲"]}})", 1},
      {"a final cell the collection lost", data("000000", "k", "A", "甲", none), R"({"p": {}})", 1},
      {"the manual correction wins over the final cell", data("000000", "k", "A", "甲", "乙"),
       R"({"p": {"k": ["A", "甲"]}})", 1},
      {"a pair that is not text", data("000000", "k", "A", "1", none), R"({"p": {"k": ["A", 1]}})", 1},
      {"a pair of three", data("000000", "k", "A", "甲", none), R"({"p": {"k": ["A", "甲", "x"]}})", 1},
      {"an emptied English is paired as None", data("000000", "k", none, "甲", none), R"({"p": {"k": ["None", "甲"]}})",
       0},
      {"an emptied verification number: finalizer ignores the row", data(none, "k", "A", none, "甲"), R"({})", 0},
      {"a short row", Row{"000000", "k", "A", none, none, "甲"}, R"({})", 1},
      {"stored under another key", data("000000", "k", "A", none, "甲"), R"({"p": {"k2": ["A", "甲"]}})", 1},
      {"stored under another package", data("000000", "k", "A", none, "甲"), R"({"q": {"k": ["A", "甲"]}})", 1},
      {"the halves stored the other way round", data("000000", "k", "甲", none, "A"), R"({"p": {"k": ["A", "甲"]}})",
       1},
      {"texts that run into each other", data("000000", "k", "AB", none, "甲"), R"({"p": {"k": ["A", "B甲"]}})", 1},
  };
  for (const Case& c : cases) {
    const auto result = unstored({bao_bao_2::review_header_row(), package("p"), c.row}, c.final_collection);
    // A count of 0 is expected as an empty list, not as an entry for "p" with zero, because
    // packages lacking nothing are left out.
    EXPECT_EQ(result, (c.count == 0 ? Counts{} : Counts{{"p", c.count}})) << c.what;
  }
}

// Packages are taken as finalizer takes them: not before the first
// package-header row, carried on into the next workbook, and the later row
// of a key is the one that counts.
TEST(TypedCorrections, RowsAreTakenAsFinalizerTakesThem) {
  // The row "lost" comes before any package header, so it belongs to no package and must vanish
  // from the counts.
  const Rows first = {
      bao_bao_2::review_header_row(),       data("000000", "lost", "L", none, "无包"), package("p"),
      data("000001", "a", "A", none, "甲"), data("000002", "b", "B", none, "乙"),
  };
  // The next workbook begins with data rows of the package cut at its end.
  const Rows second = {
      bao_bao_2::review_header_row(),       data("000003", "c", "C", none, "丙"),
      data("000002", "b", "B", "乙", none), package("q"),
      data("000004", "d", "D", none, "丁"), package("p"),
      data("000005", "e", "E", none, "戊"),
  };
  // Only "b" is stored. Package "p" therefore lacks "a", "c" and "e", which makes 3, and "q" lacks
  // "d", which makes 1. "c" counts for "p" only if the package carries on into the second
  // workbook.
  const Collection stored = parse_collection(R"({"p": {"b": ["B", "乙"]}})");
  bao_bao_2::TypedCorrections typed;
  bao_bao_2::take_typed_corrections(typed, first);
  bao_bao_2::take_typed_corrections(typed, second);
  const auto result = bao_bao_2::unstored_corrections(typed, stored);
  EXPECT_EQ(counts(result), (Counts{{"p", 3}, {"q", 1}}));
  EXPECT_EQ(bao_bao_2::count_of(result), 4u);
  // The dropped row must not leave a package with an empty name behind.
  EXPECT_EQ(typed.pairs.find(""), nullptr);

  bao_bao_2::CorrectionDigests taken;
  taken.take(first);
  taken.take(second);
  EXPECT_EQ(counts(taken.unstored(bao_bao_2::StoredPairs(stored))), counts(result));
}

// The later row of a key decides, both ways, and a package keeps the place
// of its first correction even when that one was stored.
TEST(TypedCorrections, TheLaterRowOfAKeyDecidesAlsoAsDigests) {
  // "stored-later" goes from an unstored text to the stored one and ends up not counted;
  // "unstored-later" goes the other way and is counted. Counting every row, or keeping the first
  // of a key, would give a wrong result for "p".
  const Rows rows = {
      bao_bao_2::review_header_row(),
      package("p"),
      data("000000", "stored-later", "A", none, "旧"),
      data("000001", "unstored-later", "B", none, "乙"),
      package("q"),
      data("000002", "k", "C", none, "丙"),
      package("p"),
      data("000003", "stored-later", "A", none, "甲"),
      data("000004", "unstored-later", "B", none, "新"),
  };
  const Collection stored =
      parse_collection(R"({"p": {"stored-later": ["A", "甲"], "unstored-later": ["B", "乙"]}, "q": {}})");
  bao_bao_2::TypedCorrections typed;
  bao_bao_2::take_typed_corrections(typed, rows);
  // "p" stands before "q" although its one missing correction is settled by a row after those of
  // "q".
  EXPECT_EQ(counts(bao_bao_2::unstored_corrections(typed, stored)), (Counts{{"p", 1}, {"q", 1}}));
  bao_bao_2::CorrectionDigests taken;
  taken.take(rows);
  EXPECT_EQ(counts(taken.unstored(bao_bao_2::StoredPairs(stored))), (Counts{{"p", 1}, {"q", 1}}));
}

}  // namespace
