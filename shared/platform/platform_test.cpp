// The behaviour of the platform layer that is the same on every system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform.h"
#include "platform_test_fixture.h"
#include "texts/texts.h"

namespace fs = std::filesystem;

namespace {

// Parts written in one go: more parts than one system call takes, empty
// parts among them, and parts large enough to be written in part.
TEST_F(PlatformTest, AtomicFileWritesPartsInOrder) {
  std::vector<std::string> texts;
  for (int i = 0; i < 2500; ++i) texts.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
  texts.push_back(std::string(40 << 20, 'x'));
  texts.push_back("end");
  const std::vector<std::string_view> parts(texts.begin(), texts.end());
  std::string expected;
  for (const std::string& t : texts) expected += t;
  std::string err;
  platform::AtomicFile file;
  ASSERT_TRUE(file.open(path("parts.txt"), err)) << err;
  ASSERT_TRUE(file.write(parts, err)) << err;
  ASSERT_TRUE(file.commit(err)) << err;
  EXPECT_TRUE(slurp(path("parts.txt")) == expected);
}

// A commit that keeps the replaced file: the new text is in place, the old
// one under a temporary name until removed; with nothing replaced, no name.
TEST_F(PlatformTest, CommitKeepingTheReplacedFile) {
  std::string err, replaced = "stale";
  const std::string f = path("kept.txt");
  platform::AtomicFile first;
  ASSERT_TRUE(first.open(f, err) && first.write(std::string_view("old"), err) && first.commit(err, replaced)) << err;
  EXPECT_EQ(replaced, "");
  platform::AtomicFile second;
  ASSERT_TRUE(second.open(f, err) && second.write(std::string_view("new"), err) && second.commit(err, replaced)) << err;
  EXPECT_EQ(slurp(f), "new");
  ASSERT_NE(replaced, "");
  EXPECT_EQ(slurp(replaced), "old");
  EXPECT_EQ(fs::path(replaced).filename().string().rfind(platform::temp_name_prefix("kept.txt"), 0), 0u) << replaced;
  platform::remove_replaced(replaced);
  EXPECT_FALSE(fs::exists(replaced));
}

TEST_F(PlatformTest, ReadWholeFileFailsOnMissingFileAndDirectory) {
  std::string out, err;
  EXPECT_FALSE(platform::read_whole_file(path("none"), out, err));
  EXPECT_FALSE(platform::read_whole_file(temp_.path(), out, err));
  EXPECT_FALSE(platform::read_whole_file("", out, err));
}

// A file larger than the cap is refused before anything is allocated for it.
TEST_F(PlatformTest, ReadWholeFileRefusesMoreThanTheCap) {
  const std::string big = path("big");
  { std::ofstream(fs::u8path(big)) << "x"; }
  fs::resize_file(fs::u8path(big), platform::max_read_size + 1);  // sparse: takes no disk
  std::string out, err;
  EXPECT_FALSE(platform::read_whole_file(big, out, err));
  EXPECT_EQ(err, texts::file_failure(texts::FileStep::read, big, texts::too_large_to_read(platform::max_read_size)));
  EXPECT_NE(err.find("256 MiB"), std::string::npos) << err;
  EXPECT_TRUE(out.empty());
}

// The temporary file of a write holds no part of the target's name and is as
// long for every target; leftovers of killed writes of the same target are
// removed by the next write, those of running processes stay.
TEST_F(PlatformTest, TemporaryNamesHoldNothingOfTheTargetsName) {
  const std::string names[] = {"en-US.locPak", "zh-CN.locPak", "原文集.locPak", std::string(240, 'n') + ".locPak"};
  for (const std::string& name : names) {
    platform::AtomicFile file;
    std::string err;
    ASSERT_TRUE(file.open(path(name), err)) << err;
    std::vector<std::string> temps;
    for (auto& e : fs::directory_iterator(dir_)) temps.push_back(e.path().filename().string());
    ASSERT_EQ(temps.size(), 1u) << name;
    EXPECT_EQ(temps[0].rfind(platform::temp_name_prefix(name), 0), 0u) << temps[0];
    EXPECT_EQ(temps[0].find(name.substr(0, 5)), std::string::npos) << temps[0];
    EXPECT_EQ(temps[0].find("locPak"), std::string::npos) << temps[0];
    EXPECT_LT(temps[0].size(), 40u) << temps[0];
    ASSERT_TRUE(file.write("x", err) && file.commit(err)) << err;
    fs::remove(fs::u8path(path(name)));
  }
}

// The hook makes exactly the named operation on the named path fail, with the
// message the refusal of a permission gives, and leaves everything else alone.
TEST_F(PlatformTest, FaultHookRefusesTheNamedOperationOnly) {
  std::string err;
  const std::string file = path("f.json");
  ASSERT_TRUE(platform::write_file_atomically(file, "x", err)) << err;
  const std::string denied = texts::system_reason(EACCES);
  struct Case {
    platform::Operation operation;
    std::function<bool(std::string&)> call;
    std::string message;
  };
  std::string out;
  const auto ignore = [](std::string_view, platform::EntryType) {};
  const Case cases[] = {
      {platform::Operation::open_for_reading, [&](std::string& e) { return platform::read_whole_file(file, out, e); },
       texts::file_failure(texts::FileStep::open, file, denied)},
      {platform::Operation::open_for_reading, [&](std::string& e) { return platform::copy_file(file, path("g"), e); },
       texts::file_failure(texts::FileStep::open, file, denied)},
      {platform::Operation::open_for_writing,
       [&](std::string& e) { return platform::read_whole_file(file, out, e, platform::ReadAccess::read_and_write); },
       texts::file_failure(texts::FileStep::open_for_writing, file, denied)},
      {platform::Operation::open_for_writing, [&](std::string& e) { return platform::can_open_for_writing(file, e); },
       texts::file_failure(texts::FileStep::open_for_writing, file, denied)},
      {platform::Operation::list_directory,
       [&](std::string& e) { return platform::list_directory(temp_.path(), ignore, nullptr, e); },
       texts::file_failure(texts::FileStep::list_folder, temp_.path(), denied)},
  };
  for (const Case& c : cases) {
    platform::set_fault_hook([&](platform::Operation op, const std::string& p) {
      return op == c.operation && (p == file || p == temp_.path());
    });
    std::string e;
    EXPECT_FALSE(c.call(e));
    EXPECT_EQ(e, c.message);
    platform::set_fault_hook([&](platform::Operation op, const std::string&) { return op != c.operation; });
    e.clear();
    EXPECT_TRUE(c.call(e)) << c.message << ": " << e;
  }
  platform::set_fault_hook(nullptr);
  EXPECT_EQ(slurp(file), "x");
}

// Text written to a file (or a pipe) arrives byte for byte: no line end is
// turned into CR LF, UTF-8 and invalid bytes alike stay as they are.
TEST_F(PlatformTest, WriteTextLeavesTheBytesOfAFileAlone) {
  const std::string f = path("输出.txt");
  const std::string text = std::string("中文\n\r done\r\n\xff\0end", 20);
#ifdef _WIN32
  // fopen takes the system's code page; the wide name is the file's own.
  std::FILE* out = _wfopen(fs::u8path(f).wstring().c_str(), L"wb");
#else
  std::FILE* out = std::fopen(f.c_str(), "wb");
#endif
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(platform::write_text(out, text));
  EXPECT_TRUE(platform::write_text(out, ""));
  std::fclose(out);
  EXPECT_EQ(slurp(f), text);
}

}  // namespace
