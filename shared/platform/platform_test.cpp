#include "platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("platform_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

std::string slurp(const std::string& p) {
  std::string out, err;
  EXPECT_TRUE(platform::read_whole_file(p, out, err)) << err;
  return out;
}

TEST_F(PlatformTest, AtomicWriteCreatesReplacesAndKeepsPermissionBits) {
  std::string err;
  const std::string f = path("a.json");
  ASSERT_TRUE(platform::write_file_atomically(f, "first", err)) << err;
  EXPECT_EQ(slurp(f), "first");

  fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::write_file_atomically(f, std::string("se\0cond", 7), err)) << err;
  EXPECT_EQ(slurp(f), std::string("se\0cond", 7));
  EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Through a link the file it names is replaced, and the link stays.
  fs::create_symlink(f, dir_ / "link.json");
  ASSERT_TRUE(platform::write_file_atomically(path("link.json"), "third", err)) << err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  EXPECT_EQ(slurp(f), "third");
  fs::remove(dir_ / "link.json");

  // No temporary file is left behind.
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir_)) { (void)e; ++entries; }
  EXPECT_EQ(entries, 1);
}

TEST_F(PlatformTest, AtomicWriteFailuresLeaveTheTargetAlone) {
  std::string err;
  EXPECT_FALSE(platform::write_file_atomically(path("missing/a.json"), "x", err));
  EXPECT_NE(err.find("missing/a.json"), std::string::npos) << err;

  if (::geteuid() != 0) {  // root may write read-only files anyway
    const std::string ro = path("ro.json");
    ASSERT_TRUE(platform::write_file_atomically(ro, "old", err));
    fs::permissions(ro, fs::perms::owner_read);
    EXPECT_FALSE(platform::can_open_for_writing(ro, err));
    EXPECT_FALSE(platform::write_file_atomically(ro, "new", err));
    EXPECT_EQ(slurp(ro), "old");
  }
}

// A library that writes by file name fills the released temporary file.
TEST_F(PlatformTest, ReleasedTempFileWrittenByNameReplacesTheTarget) {
  std::string err;
  const std::string f = path("book.xlsx");
  ASSERT_TRUE(platform::write_file_atomically(f, "old", err)) << err;
  fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    platform::AtomicFile file;
    ASSERT_TRUE(file.open(f, err)) << err;
    const std::string temp = file.release_temp();
    EXPECT_EQ(fs::path(temp).parent_path(), dir_);
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << "new";
    EXPECT_EQ(slurp(f), "old");
    ASSERT_TRUE(file.commit(err)) << err;
  }
  EXPECT_EQ(slurp(f), "new");
  EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    // Dropped without commit: the target stays, the temporary file goes.
    platform::AtomicFile file;
    ASSERT_TRUE(file.open(f, err)) << err;
    std::ofstream(file.release_temp(), std::ios::binary | std::ios::trunc) << "lost";
  }
  EXPECT_EQ(slurp(f), "new");
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir_)) { (void)e; ++entries; }
  EXPECT_EQ(entries, 1);
}

TEST_F(PlatformTest, ListDirectoryGivesNamesAndTypes) {
  fs::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "file.txt") << "x";
  fs::create_directory_symlink(dir_ / "sub", dir_ / "link");
  std::map<std::string, platform::EntryType> seen;
  platform::DirectoryId id;
  std::string err;
  ASSERT_TRUE(platform::list_directory(
      dir_.string(), [&](std::string_view name, platform::EntryType t) { seen[std::string(name)] = t; }, &id, err));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen["sub"], platform::EntryType::directory);
  EXPECT_EQ(seen["file.txt"], platform::EntryType::file);
  EXPECT_EQ(seen["link"], platform::EntryType::link);
  EXPECT_NE(id.inode, 0u);

  EXPECT_FALSE(platform::list_directory(path("nope"), [](std::string_view, platform::EntryType) {}, nullptr, err));
  platform::DirectoryId via_link;
  EXPECT_TRUE(platform::directory_id(path("link"), via_link));
  platform::DirectoryId sub;
  EXPECT_TRUE(platform::directory_id(path("sub"), sub));
  EXPECT_EQ(via_link, sub);
  EXPECT_FALSE(platform::directory_id(path("file.txt"), sub));
  EXPECT_TRUE(platform::is_directory(path("link")));
  EXPECT_FALSE(platform::is_directory(path("file.txt")));
  EXPECT_FALSE(platform::is_directory(""));
}

TEST_F(PlatformTest, ReadWholeFileFailsOnMissingFileAndDirectory) {
  std::string out, err;
  EXPECT_FALSE(platform::read_whole_file(path("none"), out, err));
  EXPECT_FALSE(platform::read_whole_file(dir_.string(), out, err));
  EXPECT_FALSE(platform::read_whole_file("", out, err));
}

}  // namespace
