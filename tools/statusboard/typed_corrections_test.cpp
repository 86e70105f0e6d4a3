#include "typed_corrections.h"

#include <gtest/gtest.h>

#include "tests/support/json_fixture.h"

namespace {

using bao_bao_2::Row;

TEST(TypedCorrections, CountsTheCorrectionsTheFinalCollectionLacks) {
  const Collection source = parse_collection(R"({"p": {"a": "A", "b": "B", "c": "C", "d": "D"}})");
  const Collection final_collection =
      parse_collection(R"({"p": {"a": ["A", "甲"], "b": ["B", "旧乙"], "c": ["Old C", "丙"]}})");
  WorkStatus status = text_status(source, Collection(), Collection(), final_collection);
  const std::string none = bao_bao_2::empty_cell_text;
  const bao_bao_2::Rows rows = {
      bao_bao_2::review_header_row(),
      {"p", none, none, none, none, none, none, none},
      {"000000", "a", "A", none, none, "甲", "甲", none},      // stored
      {"000001", "b", "B", none, none, "旧乙", "新乙", none},  // another translation stored
      {"000002", "c", "C", none, none, none, "丙", none},      // stored for an older English
      {"000003", "d", "D", none, none, none, none, none},      // nothing typed
      {"q", none, none, none, none, none, none, none},
      {"000004", "k", "K", none, none, none, "钾", none},      // a package the collections lack
  };
  count_unstored_corrections(rows, final_collection, status);
  ASSERT_EQ(status.packages.size(), 2u);
  EXPECT_EQ(status.packages[0].counts.corrections_not_stored, 2u);
  EXPECT_EQ(status.packages[1].package, "q");
  EXPECT_EQ(status.packages[1].counts.corrections_not_stored, 1u);
  EXPECT_EQ(status.total.corrections_not_stored, 3u);
}

}  // namespace
