// The behaviour of the Windows half where it differs from POSIX: attributes
// instead of permission bits, devices instead of FIFOs, the wide calls under
// Chinese names, and the wide command line.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_test_fixture.h"
#include "texts/texts.h"

namespace fs = std::filesystem;

namespace {

DWORD attributes(const std::string& path) { return GetFileAttributesW(fs::u8path(path).wstring().c_str()); }

bool read_only(const std::string& path) { return (attributes(path) & FILE_ATTRIBUTE_READONLY) != 0; }

void set_read_only(const std::string& path, bool on) {
  const DWORD a = attributes(path);
  SetFileAttributesW(fs::u8path(path).wstring().c_str(),
                     on ? (a | FILE_ATTRIBUTE_READONLY) : (a & ~DWORD(FILE_ATTRIBUTE_READONLY)));
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().u8string());
  return names;
}

void write(const std::string& path, const std::string& text) {
  std::string err;
  ASSERT_TRUE(platform::write_file_atomically(path, text, err)) << err;
}

// A copy keeps the source's read-only attribute, and a read-only file where
// the copy goes is replaced all the same, by a read-only or a writable copy.
TEST_F(PlatformTest, CopyKeepsTheReadOnlyAttribute) {
  write(path("plain"), "plain");
  write(path("locked"), "locked");
  set_read_only(path("locked"), true);
  struct Case {
    const char* from;
    bool copy_read_only;
  };
  const Case cases[] = {
      {"locked", true},  // onto nothing
      {"locked", true},  // onto the read-only copy
      {"plain", false},  // a writable copy onto the read-only one
      {"locked", true},  // and back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    std::string err;
    ASSERT_TRUE(platform::copy_file(path(c.from), path("copy"), err)) << err;
    EXPECT_EQ(slurp(path("copy")), c.from);
    EXPECT_EQ(read_only(path("copy")), c.copy_read_only);
  }
  EXPECT_TRUE(read_only(path("locked")));
  EXPECT_FALSE(read_only(path("plain")));
  set_read_only(path("locked"), false);
  set_read_only(path("copy"), false);
  EXPECT_EQ(names_in(dir_).size(), 3u);  // no temporary file left
}

// The atomic replace of an existing file keeps its other attributes; a
// read-only file cannot be opened for writing by anyone on Windows, so its
// replacement is refused and it stays as it was.
TEST_F(PlatformTest, AtomicReplaceOfAnExistingAndOfAReadOnlyFile) {
  const std::string f = path("原文集.locPak");
  write(f, "old");
  SetFileAttributesW(fs::u8path(f).wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);
  write(f, "new");
  EXPECT_EQ(slurp(f), "new");
  EXPECT_NE(attributes(f) & FILE_ATTRIBUTE_HIDDEN, 0u);
  SetFileAttributesW(fs::u8path(f).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);

  set_read_only(f, true);
  std::string err;
  EXPECT_FALSE(platform::can_open_for_writing(f, err));
  EXPECT_FALSE(platform::write_file_atomically(f, "newer", err));
  EXPECT_EQ(err, texts::file_failure(texts::FileStep::open_for_writing, f, EACCES));
  std::string text;
  EXPECT_FALSE(platform::read_whole_file(f, text, err, platform::ReadAccess::read_and_write));
  EXPECT_EQ(slurp(f), "new");
  EXPECT_TRUE(read_only(f));
  set_read_only(f, false);
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"原文集.locPak"});
}

// Chinese names pass through listing, tests, reads, writes and folder making
// as UTF-8.
TEST_F(PlatformTest, ChineseNamesThroughTheWideCalls) {
  std::string err;
  ASSERT_TRUE(platform::make_folders(path("游戏目录/中文包/深层"), err)) << err;
  write(path("游戏目录/原译集.locPak"), "译文");
  std::map<std::string, platform::EntryType> seen;
  platform::DirectoryId id;
  ASSERT_TRUE(platform::list_directory(
      path("游戏目录"), [&](std::string_view name, platform::EntryType t) { seen[std::string(name)] = t; }, &id, err))
      << err;
  const std::map<std::string, platform::EntryType> expected = {{"中文包", platform::EntryType::directory},
                                                               {"原译集.locPak", platform::EntryType::file}};
  EXPECT_EQ(seen, expected);
  platform::DirectoryId again;
  ASSERT_TRUE(platform::directory_id(path("游戏目录/中文包/.."), again));
  EXPECT_EQ(again, id);
  EXPECT_TRUE(platform::is_directory(path("游戏目录/中文包/深层")));
  EXPECT_TRUE(platform::exists(path("游戏目录/原译集.locPak")));
  EXPECT_FALSE(platform::exists(path("游戏目录/原文集.locPak")));
  EXPECT_EQ(slurp(path("游戏目录/原译集.locPak")), "译文");
  ASSERT_TRUE(platform::copy_file(path("游戏目录/原译集.locPak"), path("游戏目录/中文包/副本.locPak"), err)) << err;
  std::uint64_t size = 0;
  EXPECT_TRUE(platform::file_size(path("游戏目录/中文包/副本.locPak"), size));
  EXPECT_EQ(size, std::string("译文").size());
  EXPECT_TRUE(platform::lies_within(path("游戏目录/中文包"), path("游戏目录")));
  EXPECT_FALSE(platform::lies_within(path("游戏目录"), path("游戏目录/中文包")));
}

// Only disk files are read or copied: a folder and a device are refused at
// once, as folders and FIFOs are on POSIX.
TEST_F(PlatformTest, OnlyDiskFilesAreReadOrCopied) {
  fs::create_directory(dir_ / "dir");
  write(path("real"), "text");
  struct Case {
    std::string path;
    std::string reason;  // "" when it is read
  };
  const Case cases[] = {
      {"NUL", texts::not_regular_file()},
      {path("dir"), texts::system_reason(EISDIR)},
      {path("real"), ""},
  };
  for (const Case& c : cases) {
    for (auto access : {platform::ReadAccess::read, platform::ReadAccess::read_and_write}) {
      std::string out, err;
      const bool read = platform::read_whole_file(c.path, out, err, access);
      EXPECT_EQ(read, c.reason.empty()) << c.path;
      if (read)
        EXPECT_EQ(out, "text");
      else {  // the opening or the reading names the file and ends with the reason
        EXPECT_NE(err.find("“" + c.path + "”"), std::string::npos) << err;
        const std::string tail = "：" + c.reason;
        EXPECT_EQ(err.substr(err.size() - std::min(err.size(), tail.size())), tail) << err;
      }
    }
    std::string err;
    EXPECT_EQ(platform::copy_file(c.path, path("copy"), err), c.reason.empty()) << c.path << ": " << err;
  }
  std::string out, err;
  EXPECT_FALSE(platform::read_whole_file(path("none"), out, err));
  EXPECT_EQ(err, texts::file_failure(texts::FileStep::open, path("none"), ENOENT));
}

// Leftovers of ended writes of the same target go with the next write; those
// of a running process (this one) stay.
TEST_F(PlatformTest, WriteRemovesLeftoversOfEndedWritesOfTheSameTarget) {
  const std::string target = path("en-US.locPak");
  const std::string mine = platform::temp_name_prefix("en-US.locPak");
  const std::string other = platform::temp_name_prefix("zh-CN.locPak");
  const std::string ended = "4294967291-0";  // no process has this id
  const std::string running = std::to_string(GetCurrentProcessId()) + "-0";
  for (const std::string& n : {mine + ended, mine + running, other + ended}) write(path(n), "left");
  write(target, "new");
  EXPECT_FALSE(platform::exists(path(mine + ended)));
  EXPECT_TRUE(platform::exists(path(mine + running)));
  EXPECT_TRUE(platform::exists(path(other + ended)));
}

// The arguments come from the wide command line: the program's name first.
TEST(PlatformWindows, ArgumentsFromTheWideCommandLine) {
  char name[] = "ignored";
  char* argv[] = {name, nullptr};
  const std::vector<std::string> args = platform::utf8_arguments(1, argv);
  ASSERT_FALSE(args.empty());
  EXPECT_NE(args[0], "ignored");
  EXPECT_NE(args[0].find("platform_test"), std::string::npos) << args[0];
}

}  // namespace
