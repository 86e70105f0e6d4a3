/*
 * Checks how old workbooks are renamed and moved into a stamped folder, using real files in
 * temporary folders. The stamp is passed in as a fixed string, so folder names can be compared
 * exactly, and snapshots of the whole folder show what moved and what stayed.
 */
#include "kept_aside.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

TEST(KeptAside, NamesWithoutTheFragment) {
  const std::map<std::string, std::string> cases = {
      {"翻译参照表01.xlsx", "旧表格01.xlsx"},
      {"翻译参照表100.xlsx", "旧表格100.xlsx"},
      {"翻译参照表01 - 副本.xlsx", "旧表格01 - 副本.xlsx"},
      {"翻译参照表翻译参照表.xlsx", "旧表格旧表格.xlsx"},
      {"我的翻译参照表.txt", "我的旧表格.txt"},
  };
  for (const auto& [name, kept] : cases) EXPECT_EQ(kept_file_name(name), kept) << name;
  // The clock's value cannot be foretold, so only the length is compared: 8 digits, a hyphen and 6
  // digits make 15.
  EXPECT_EQ(local_time_stamp().size(), std::string("20250101-093000").size());
}

TEST(KeptAside, MovesTheSetIntoAFreshFolder) {
  TempDir dir;
  write_text(dir / "翻译参照表01.xlsx", "one");
  write_text(dir / "翻译参照表02.xlsx", "two");
  // Occupies the plain folder name for this stamp, so the new folder must take "-2".
  write_text(dir / "被替换的表格-20250101-093000/旧表格01.xlsx", "an earlier run's");
  std::string kept, err;
  ASSERT_TRUE(keep_aside(dir.path(), {"翻译参照表01.xlsx", "翻译参照表02.xlsx"}, "20250101-093000", kept, err)) << err;
  EXPECT_EQ(kept, dir / "被替换的表格-20250101-093000-2");
  const std::map<std::string, std::string> expected = {
      {"被替换的表格-20250101-093000/旧表格01.xlsx", "an earlier run's"},
      {"被替换的表格-20250101-093000-2/旧表格01.xlsx", "one"},
      {"被替换的表格-20250101-093000-2/旧表格02.xlsx", "two"},
  };
  EXPECT_EQ(test_support::file_snapshot(dir.path()), expected);
}

TEST(KeptAside, AMoveThatFailsPutsEverythingBack) {
  TempDir dir;
  write_text(dir / "翻译参照表01.xlsx", "one");
  std::string kept, err;
  // The second file does not exist, so its move fails after the first has succeeded and must be
  // undone.
  EXPECT_FALSE(keep_aside(dir.path(), {"翻译参照表01.xlsx", "翻译参照表02.xlsx"}, "20250101-093000", kept, err));
  EXPECT_NE(err.find("无法把“" + dir / "翻译参照表02.xlsx”移到“"), std::string::npos) << err;
  EXPECT_EQ(test_support::file_snapshot(dir.path()),
            (std::map<std::string, std::string>{{"翻译参照表01.xlsx", "one"}}));
  EXPECT_FALSE(platform::exists(dir / "被替换的表格-20250101-093000"));
}

}  // namespace
