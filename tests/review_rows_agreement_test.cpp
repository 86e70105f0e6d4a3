// finalizer and statusboard read the same edited review rows: finalizer to
// store the final collection, statusboard to count the corrections typed into
// the workbooks that the final collection lacks. For every row sequence of
// finalizer's table, the count must hold exactly the pairs finalizer would
// store, so that a stored correction is never counted as not stored and an
// unstored one never missed.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/typed_corrections.h"
#include "tests/support/review_row_sequences.h"
#include "tools/finalizer/review_rows_interpret.h"
#include "tools/statusboard/typed_corrections.h"

namespace {

using bao_bao_2::Row;
using bao_bao_2::Rows;

// The rows taken as statusboard takes them: one workbook at a time, a
// workbook beginning at each header row.
bao_bao_2::TypedCorrections typed_by_workbook(const Rows& rows) {
  const Row header = bao_bao_2::review_header_row();
  bao_bao_2::TypedCorrections typed;
  Rows workbook;
  for (const Row& row : rows) {
    if (row == header && !workbook.empty()) {
      bao_bao_2::take_typed_corrections(typed, workbook);
      workbook.clear();
    }
    workbook.push_back(row);
  }
  bao_bao_2::take_typed_corrections(typed, workbook);
  return typed;
}

// statusboard's figures of corrections not stored against `final_collection`.
WorkStatus counted_against(const bao_bao_2::TypedCorrections& typed, const Collection& final_collection) {
  WorkStatus status;
  add_unstored_corrections(bao_bao_2::unstored_corrections(typed, final_collection), status);
  return status;
}

TEST(ReviewRowsAgreement, StatusboardCountsWhatFinalizerStores) {
  for (const test_support::ReviewRowSequence& s : test_support::review_row_sequences()) {
    SCOPED_TRACE(s.name);
    ReviewState state;
    Rows rows = s.rows;
    for (Row& row : rows) take_review_row(state, row, s.use_cn, s.use_bd);
    // A full run of finalizer stores its final-pair map as the final collection.
    const Collection& stored = state.maps.fix_fin_cn;

    const bao_bao_2::TypedCorrections typed = typed_by_workbook(s.rows);
    EXPECT_EQ(json::to_text(typed.pairs), json::to_text(stored));

    // Once finalizer has stored them, nothing is left to count ...
    const WorkStatus after = counted_against(typed, stored);
    EXPECT_EQ(after.total.corrections_not_stored, 0u);
    EXPECT_TRUE(after.packages.empty());

    // ... and before, every pair it would store is counted, in its package.
    const WorkStatus before = counted_against(typed, Collection());
    std::size_t pairs = 0;
    ASSERT_EQ(before.packages.size(), stored.size());
    for (const PackageStatus& p : before.packages) {
      const json::Value* inner = stored.find(p.package);
      ASSERT_NE(inner, nullptr) << p.package;
      EXPECT_EQ(p.counts.corrections_not_stored, inner->members().size()) << p.package;
      pairs += inner->members().size();
    }
    EXPECT_EQ(before.total.corrections_not_stored, pairs);
  }
}

}  // namespace
