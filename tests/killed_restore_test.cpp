// `packsaver --restore` killed (SIGKILL) at varied moments: after every kill
// each game file is whole, either as it was or restored; a last run to the
// end leaves the game equal to the backup, with no file behind that a
// package search could take for a language file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::program_path;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// The comma goes before each entry but the first, so the JSON has no trailing comma. `text` is
// inserted without escaping and so must hold no quotes or backslashes.
std::string language_file(const std::string& language, const std::string& text, int repeat) {
  std::string strings;
  for (int i = 0; i < repeat; ++i)
    strings += (i == 0 ? "" : ",\r\n") + std::string("      \"KEY_") + std::to_string(i) + "\": \"" + text + "\"";
  return "{\r\n  \"LocalisationPackage\": {\r\n    \"Language\": \"" + language + "\",\r\n    \"Strings\": {\r\n" +
         strings + "\r\n    }\r\n  }\r\n}";
}

// Polls every 2 ms until the child is no longer running; status stays -1 unless child_running sets
// it.
int run_to_end(const std::vector<std::string>& args, const std::string& output) {
  const int pid = test_support::start_child(args, output);
  int status = -1;
  while (test_support::child_running(pid, status)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return status;
}

TEST(KilledRestore, LeavesEveryGameFileWholeAndEndsAsTheBackup) {
  TempDir dir;
  const std::string game = dir / "game", backup = dir / "backup";
  // Files large enough that a kill can land in the middle of a copy.
  for (int p = 0; p < 120; ++p) {
    // Spreads the files over seven folders: p = 9 gives pkg2/p9/en-US.locPak.
    const std::string rel = "pkg" + std::to_string(p % 7) + "/p" + std::to_string(p) + "/en-US.locPak";
    write_text(backup + "/" + rel, language_file("en-US", "Hello, world " + std::to_string(p), 3000));
    // The two sides share relative paths but differ in language, text and number of entries, so a
    // partly written or mixed file equals neither snapshot.
    write_text(game + "/" + rel, language_file("zh-CN", "你好，世界 " + std::to_string(p), 2000));
  }
  const auto before = test_support::file_snapshot(game);
  const auto wanted = test_support::file_snapshot(backup);
  const std::vector<std::string> args = {
      program_path("packsaver"), "--restore", "--backup", backup, "--game", game, "--yes"};

  const std::string reference = dir / "reference";
  fs::copy(game, reference, fs::copy_options::recursive);
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(run_to_end({args[0], "--restore", "--backup", backup, "--game", reference, "--yes"}, dir / "out"), 0)
      << read_text(dir / "out");
  const auto length = std::chrono::steady_clock::now() - begin;
  // Comparing whole snapshots also shows that an uninterrupted restore leaves no extra file.
  ASSERT_EQ(test_support::file_snapshot(reference), wanted);

  constexpr int kills = 30;
  for (int i = 0; i < kills; ++i) {
    // The game folder carries over from kill to kill, so later runs meet a mix of old and restored
    // files.
    const int pid = test_support::start_child(args, dir / "out");
    // If the reference run took 300 ms, the kills would fall at 0, 10, 20 and so on up to 290 ms.
    std::this_thread::sleep_for(length * i / kills);
    test_support::kill_child(pid);
    for (const auto& [name, content] : test_support::file_snapshot(game)) {
      // Other leftovers are allowed at this point, but a new file with locPak in its name fails
      // the check below.
      if (fs::path(name).filename().string().find("locPak") == std::string::npos) continue;
      const auto old = before.find(name);
      ASSERT_NE(old, before.end()) << "kill " << i << ": new file " << name;
      // Either content is accepted because a kill may come before or after this file's turn. The
      // lookup with at() finds every name in `before`, as backup and game were written with the
      // same paths.
      EXPECT_TRUE(content == old->second || content == wanted.at(name))
          << "kill " << i << ": " << name << " is not whole";
    }
  }
  // This run has to finish from the state the last kill left, not from a fresh copy.
  ASSERT_EQ(run_to_end(args, dir / "out"), 0) << read_text(dir / "out");

  const auto result = test_support::file_snapshot(game);
  for (const auto& [name, content] : wanted) {
    const auto found = result.find(name);
    // A missing file must stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(found, result.end()) << name;
    EXPECT_TRUE(found->second == content) << name << " differs from the backup";
  }
  const char* fragments[] = {"en-US", "zh-CN", "fr-FR", "de-DE", "locPak"};
  for (const auto& [name, content] : result) {
    if (wanted.count(name) != 0) continue;
    for (const char* fragment : fragments)
      EXPECT_EQ(fs::path(name).filename().string().find(fragment), std::string::npos) << "left behind: " << name;
  }
}

}  // namespace
