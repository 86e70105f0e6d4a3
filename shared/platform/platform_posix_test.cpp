// The behaviour of the POSIX half that Windows has not, or has otherwise:
// permission bits, FIFOs, links made by anyone, and root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_test_fixture.h"
#include "texts/texts.h"

namespace fs = std::filesystem;

namespace {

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
  for (auto& e : fs::directory_iterator(dir_)) {
    (void)e;
    ++entries;
  }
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

// A write never puts a plain file in the place of a folder, FIFO, device or
// socket, nor of a link to one: what it wrote would go nowhere. Nothing
// there yet, a regular file or a link to one is written as always; the
// atomic write goes through a link to its file, a copy replaces the link.
TEST_F(PlatformTest, WritesReplaceOnlyRegularFiles) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "fifo", dir_ / "fifo_link");
  fs::create_symlink(dir_ / "fifo_link", dir_ / "link_to_fifo_link");
  fs::create_directory(dir_ / "dir");
  fs::create_directory_symlink(dir_ / "dir", dir_ / "dir_link");
  std::ofstream(path("source")) << "new";
  struct Case {
    const char* name;
    std::string reason;  // "" when written
  };
  const Case cases[] = {
      {"fifo", texts::not_regular_file()},
      {"fifo_link", texts::not_regular_file()},
      {"link_to_fifo_link", texts::not_regular_file()},
      {"dir", texts::system_reason(EISDIR)},
      {"dir_link", texts::system_reason(EISDIR)},
      {"new", ""},
      {"file", ""},
      {"file_link", ""},
  };
  struct Writer {
    const char* name;
    std::function<bool(const std::string& target, std::string& err)> write;
  };
  const Writer writers[] = {
      {"write_file_atomically",
       [](const std::string& t, std::string& e) { return platform::write_file_atomically(t, "new", e); }},
      {"AtomicFile",
       [](const std::string& t, std::string& e) {
         platform::AtomicFile file;
         return file.open(t, e) && file.write(std::string_view("new"), e) && file.commit(e);
       }},
      {"copy_file", [&](const std::string& t, std::string& e) { return platform::copy_file(path("source"), t, e); }},
  };
  for (const Writer& w : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + " onto " + c.name);
      fs::remove(dir_ / "new");
      fs::remove(dir_ / "file_link");
      std::ofstream(path("file")) << "old";
      fs::create_symlink(dir_ / "file", dir_ / "file_link");
      const auto kind = [&](const char* name) { return fs::symlink_status(dir_ / name).type(); };
      const std::map<std::string, fs::file_type> before = {{"fifo", kind("fifo")},
                                                           {"fifo_link", kind("fifo_link")},
                                                           {"link_to_fifo_link", kind("link_to_fifo_link")},
                                                           {"dir", kind("dir")},
                                                           {"dir_link", kind("dir_link")}};
      std::string err;
      const bool written = w.write(path(c.name), err);
      EXPECT_EQ(written, c.reason.empty()) << err;
      if (!written)
        EXPECT_EQ(err, texts::file_failure(texts::FileStep::write, path(c.name), c.reason));
      else
        EXPECT_EQ(slurp(path(c.name)), "new");
      for (const auto& [name, type] : before) EXPECT_EQ(kind(name.c_str()), type) << name;
      EXPECT_TRUE(fs::is_empty(dir_ / "dir"));
      // A link to a regular file: written through by the atomic write,
      // replaced by the copy; the file itself keeps its text then.
      if (std::string(c.name) == "file_link") {
        EXPECT_EQ(fs::is_symlink(dir_ / "file_link"), std::string(w.name) != "copy_file");
        EXPECT_EQ(slurp(path("file")), std::string(w.name) != "copy_file" ? "new" : "old");
      }
      for (auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().rfind(".sgtmp-", 0), std::string::npos) << e.path();
    }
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
  for (auto& e : fs::directory_iterator(dir_)) {
    (void)e;
    ++entries;
  }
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

  EXPECT_FALSE(platform::list_directory(
      path("nope"), [](std::string_view, platform::EntryType) {}, nullptr, err));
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

// Only regular files are read, without waiting on a FIFO (or taking a
// device's endless output), also at the end of a link; the same for the
// source of a copy.
TEST_F(PlatformTest, OnlyRegularFilesAreReadOrCopied) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "fifo", dir_ / "fifo_link");
  fs::create_directory(dir_ / "dir");
  std::ofstream(path("real")) << "text";
  fs::create_symlink(dir_ / "real", dir_ / "link");
  struct Case {
    const char* name;
    std::string reason;  // "" when it is read
  };
  const Case cases[] = {
      {"fifo", texts::not_regular_file()},
      {"fifo_link", texts::not_regular_file()},
      {"dir", texts::system_reason(EISDIR)},
      {"real", ""},
      {"link", ""},
  };
  for (const Case& c : cases) {
    for (auto access : {platform::ReadAccess::read, platform::ReadAccess::read_and_write}) {
      std::string out, err;
      const bool read = platform::read_whole_file(path(c.name), out, err, access);
      EXPECT_EQ(read, c.reason.empty()) << c.name;
      if (read)
        EXPECT_EQ(out, "text") << c.name;
      else {  // the opening or the reading names the file and ends with the reason
        EXPECT_NE(err.find("“" + path(c.name) + "”"), std::string::npos) << err;
        const std::string tail = "：" + c.reason;
        EXPECT_EQ(err.substr(err.size() - std::min(err.size(), tail.size())), tail) << err;
      }
    }
    std::string err;
    EXPECT_EQ(platform::copy_file(path(c.name), path("copy"), err), c.reason.empty()) << c.name;
  }
}

TEST_F(PlatformTest, WriteRemovesLeftoversOfEndedWritesOfTheSameTarget) {
  const std::string target = path("en-US.locPak");
  const std::string mine = platform::temp_name_prefix("en-US.locPak");
  const std::string other = platform::temp_name_prefix("zh-CN.locPak");
  const std::string ended = "999999999-0";  // a process that is not running
  const std::string running = std::to_string(::getppid()) + "-0";
  for (const std::string& n : {mine + ended, mine + ended + "7", mine + running, other + ended})
    std::ofstream(path(n)) << "left";
  std::string err;
  ASSERT_TRUE(platform::write_file_atomically(target, "new", err)) << err;
  EXPECT_FALSE(fs::exists(path(mine + ended)));
  EXPECT_FALSE(fs::exists(path(mine + ended + "7")));
  EXPECT_TRUE(fs::exists(path(mine + running)));
  EXPECT_TRUE(fs::exists(path(other + ended)));
  // A copy onto the target clears them the same way.
  std::ofstream(path(mine + ended)) << "left";
  ASSERT_TRUE(platform::copy_file(path(other + ended), target, err)) << err;
  EXPECT_FALSE(fs::exists(path(mine + ended)));
  EXPECT_EQ(slurp(target), "left");
}

TEST_F(PlatformTest, LiesWithinComparesWholeResolvedFolders) {
  fs::create_directories(dir_ / "game" / "pkg");
  fs::create_directories(dir_ / "gamebuild");
  fs::create_directory_symlink(dir_ / "game", dir_ / "link_to_game");
  struct Case {
    std::string inner, outer;
    bool within;
  } cases[] = {
      {path("game"), path("game"), true},
      {path("game/pkg"), path("game"), true},
      {path("game/build/not_made_yet"), path("game"), true},
      {path("game/"), path("game"), true},
      {path("game/pkg/.."), path("game"), true},
      {path("link_to_game/pkg"), path("game"), true},  // the link is followed
      {path("gamebuild"), path("game"), false},        // a longer name is no folder below
      {path("game"), path("game/pkg"), false},
      {"", path("game"), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::lies_within(c.inner, c.outer), c.within) << c.inner << " in " << c.outer;
}

// A link counts whatever it leads to, also nothing; what a link leads to
// does not make a link of the path.
TEST_F(PlatformTest, IsLinkLooksAtThePathItself) {
  fs::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "file.txt") << "x";
  fs::create_symlink(dir_ / "file.txt", dir_ / "file_link");
  fs::create_directory_symlink(dir_ / "sub", dir_ / "folder_link");
  fs::create_symlink(dir_ / "nothing", dir_ / "dangling_link");
  const struct {
    std::string path;
    bool link;
  } cases[] = {
      {path("file_link"), true},     {path("folder_link"), true},
      {path("dangling_link"), true}, {path("folder_link/"), false},
      {path("file.txt"), false},     {path("sub"), false},
      {path("nothing"), false},      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::is_link(c.path), c.link) << c.path;
}

// The size of a regular file, also through a link; nothing else has one.
TEST_F(PlatformTest, FileSizeOfRegularFilesOnly) {
  fs::create_directories(dir_ / "sub");
  std::ofstream(dir_ / "five.txt") << "12345";
  std::ofstream(dir_ / "empty.txt");
  fs::create_symlink(dir_ / "five.txt", dir_ / "file_link");
  fs::create_symlink(dir_ / "nothing", dir_ / "dangling_link");
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0) << std::strerror(errno);
  const struct {
    std::string path;
    bool known;
    std::uint64_t size;
  } cases[] = {
      {path("five.txt"), true, 5},  {path("empty.txt"), true, 0},
      {path("file_link"), true, 5}, {path("sub"), false, 0},
      {path("fifo"), false, 0},     {path("dangling_link"), false, 0},
      {path("nothing"), false, 0},  {"", false, 0},
  };
  for (const auto& c : cases) {
    std::uint64_t size = 99;
    EXPECT_EQ(platform::file_size(c.path, size), c.known) << c.path;
    EXPECT_EQ(size, c.known ? c.size : 99u) << c.path;
  }
}

// The arguments are those given, whatever bytes they hold.
TEST(PlatformPosix, ArgumentsAreTheGivenOnes) {
  char name[] = "tool";
  char flag[] = "--answers";
  char chinese[] = "游戏目录/应答.txt";
  char empty[] = "";
  char* argv[] = {name, flag, chinese, empty, nullptr};
  const std::vector<std::string> expected = {"tool", "--answers", "游戏目录/应答.txt", ""};
  EXPECT_EQ(platform::utf8_arguments(4, argv), expected);
  EXPECT_EQ(platform::utf8_arguments(0, argv), std::vector<std::string>{});
}

}  // namespace
