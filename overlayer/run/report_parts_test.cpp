#include "report_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

std::size_t entries_in(const std::string& folder) {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator(fs::u8path(folder))) {
    (void)e;
    ++n;
  }
  return n;
}

// Parts put, replaced (by a longer and by a shorter text) and taken back read
// the same in memory and in the temporary file, which lies beside the place
// given and goes with the store.
TEST(ReportParts, KeepsPartsInMemoryOrBesideThePlaceGiven) {
  for (const bool spooled : {false, true}) {
    SCOPED_TRACE(spooled ? "beside the place" : "in memory");
    TempDir dir;
    {
      ReportParts parts;
      std::string err, text;
      if (spooled) ASSERT_TRUE(parts.spool_beside(dir / "report.json", err)) << err;
      EXPECT_EQ(entries_in(dir.path()), spooled ? 1u : 0u);
      const std::size_t a = parts.put("{\r\n  \"甲\": 1\r\n}");
      const std::size_t b = parts.put("");
      const std::size_t c = parts.put(std::string(100000, 'x'));
      parts.replace(a, "{}");
      parts.replace(c, std::string(200000, 'y'));
      ASSERT_TRUE(parts.get(a, text, err)) << err;
      EXPECT_EQ(text, "{}");
      ASSERT_TRUE(parts.get(b, text, err)) << err;
      EXPECT_EQ(text, "");
      ASSERT_TRUE(parts.get(c, text, err)) << err;
      EXPECT_EQ(text, std::string(200000, 'y'));
      EXPECT_EQ(parts.size(c), 200000u);
      EXPECT_FALSE(fs::exists(fs::u8path(dir / "report.json")));
    }
    EXPECT_EQ(entries_in(dir.path()), 0u);
  }
}

TEST(ReportParts, APlaceInAFolderThatIsNotThereKeepsThePartsInMemory) {
  TempDir dir;
  ReportParts parts;
  std::string err, text;
  EXPECT_FALSE(parts.spool_beside(dir / "missing/report.json", err));
  EXPECT_FALSE(err.empty());
  const std::size_t a = parts.put("text");
  ASSERT_TRUE(parts.get(a, text, err)) << err;
  EXPECT_EQ(text, "text");
}

}  // namespace
