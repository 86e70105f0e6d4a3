/*
 * Checks the merge with one package the status already lists and one it does not.
 */
#include "typed_corrections.h"

#include <gtest/gtest.h>

#include "tests/support/json_fixture.h"

namespace {

TEST(TypedCorrections, AddToTheirPackagesAndToTheTotal) {
  const Collection source = parse_collection(R"({"p": {"a": "A"}, "r": {"b": "B"}})");
  WorkStatus status = text_status(source, Collection(), Collection(), Collection());
  // "q" is in neither source package, so it lands at index 2 after "p" and "r", and the total
  // becomes 2 + 1 = 3.
  add_unstored_corrections({{"p", 2}, {"q", 1}}, status);
  ASSERT_EQ(status.packages.size(), 3u);
  EXPECT_EQ(status.packages[0].counts.corrections_not_stored, 2u);
  EXPECT_EQ(status.packages[1].package, "r");
  EXPECT_EQ(status.packages[1].counts.corrections_not_stored, 0u);
  EXPECT_EQ(status.packages[2].package, "q");
  EXPECT_EQ(status.packages[2].counts.corrections_not_stored, 1u);
  EXPECT_EQ(status.total.corrections_not_stored, 3u);
}

}  // namespace
