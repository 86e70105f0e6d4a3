#include "report_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
// the same in memory and in the temporary files, which lie beside the place
// given and go with the store.
TEST(ReportParts, KeepsPartsInMemoryOrBesideThePlaceGiven) {
  for (const bool spooled : {false, true}) {
    SCOPED_TRACE(spooled ? "beside the place" : "in memory");
    TempDir dir;
    {
      ReportParts parts;
      std::string err, text;
      if (spooled) {
        ASSERT_TRUE(parts.spool_beside(dir / "report.json", err)) << err;
      }
      if (spooled) {
        EXPECT_GE(entries_in(dir.path()), 1u);
      } else {
        EXPECT_EQ(entries_in(dir.path()), 0u);
      }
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

// Threads put and take back their parts at once, each into its own
// temporary file or one it shares; every part reads back as it was put.
TEST(ReportParts, PartsOfManyThreadsReadBackAsPut) {
  TempDir dir;
  ReportParts parts;
  std::string err;
  ASSERT_TRUE(parts.spool_beside(dir / "report.json", err)) << err;
  constexpr int threads = 8, each = 50;
  std::vector<std::vector<std::size_t>> numbers(threads);
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      for (int i = 0; i < each; ++i) {
        const std::size_t n = parts.put(std::string(static_cast<std::size_t>(i + 1), static_cast<char>('a' + t)));
        if (i % 2 == 0) parts.replace(n, std::string(static_cast<std::size_t>(i + 2), static_cast<char>('A' + t)));
        numbers[t].push_back(n);
      }
    });
  }
  for (std::thread& r : running) r.join();
  std::string text;
  for (int t = 0; t < threads; ++t) {
    for (int i = 0; i < each; ++i) {
      ASSERT_TRUE(parts.get(numbers[t][i], text, err)) << err;
      const std::string expected = i % 2 == 0
                                       ? std::string(static_cast<std::size_t>(i + 2), static_cast<char>('A' + t))
                                       : std::string(static_cast<std::size_t>(i + 1), static_cast<char>('a' + t));
      EXPECT_EQ(text, expected) << t << " " << i;
    }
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
