/*
 * Runs the backup on a small game tree in a temporary folder and compares the mirrored files and
 * the captured console text with what is expected. Game builds a fresh tree for each run, a
 * Console writing into a string records the output, and files_below lists the result. The cases
 * cover the choice of languages, empty paths, read-only files, failures in the middle of a run,
 * and a backup folder inside the game folder, where later walks find earlier copies.
 */
#include "backup.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// Every file below `root`, as sorted relative paths.
std::vector<std::string> files_below(const std::string& root) {
  std::vector<std::string> files;
  // A backup that made no folder counts as an empty list; the directory iterator would throw on a
  // missing root.
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root).generic_string());
  // Directory iteration has no fixed order, so the list is sorted to be comparable with the
  // expected one.
  std::sort(files.begin(), files.end());
  return files;
}

// A game tree with two package folders at different depths, so that mirroring has to create nested
// folders. dir must stay declared before game, because members are initialized in that order and
// game is built from dir.
struct Game {
  TempDir dir;
  std::string game = dir / "game";
  Game() {
    for (const char* lang : {"en-US", "zh-CN", "fr-FR", "de-DE"}) {
      // The line end, the byte order mark in mid-text and the plain words would not survive a copy
      // that parsed or converted the content.
      write_text(game + "/a/p1/" + lang + ".locPak", std::string("bytes of ") + lang + "\r\n\xEF\xBB\xBF not parsed");
      write_text(game + "/b/c/p2/" + lang + ".locPak", lang);
    }
    // This name contains "en-US.locPak", so the English step copies it too: the search matches a
    // part of the name, not the whole. The readme below matches no language and must stay out of
    // the backup.
    write_text(game + "/a/p1/en-US.locPak.bak", "old copy");
    write_text(game + "/noise/readme.txt", "not a language file");
  }
};

TEST(BackupGameFiles, CopiesTheChosenLanguagesIntoAMirroredTree) {
  struct Case {
    bool french, german;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false,
       false,
       {"a/p1/en-US.locPak", "a/p1/en-US.locPak.bak", "a/p1/zh-CN.locPak", "b/c/p2/en-US.locPak",
        "b/c/p2/zh-CN.locPak"}},
      {true,
       true,
       {"a/p1/de-DE.locPak", "a/p1/en-US.locPak", "a/p1/en-US.locPak.bak", "a/p1/fr-FR.locPak", "a/p1/zh-CN.locPak",
        "b/c/p2/de-DE.locPak", "b/c/p2/en-US.locPak", "b/c/p2/fr-FR.locPak", "b/c/p2/zh-CN.locPak"}},
      {false,
       true,
       {"a/p1/de-DE.locPak", "a/p1/en-US.locPak", "a/p1/en-US.locPak.bak", "a/p1/zh-CN.locPak", "b/c/p2/de-DE.locPak",
        "b/c/p2/en-US.locPak", "b/c/p2/zh-CN.locPak"}},
  };
  for (const Case& c : cases) {
    Game g;
    const std::string backup = g.dir / "backup";
    std::string out;
    Console console(&out);
    EXPECT_TRUE(backup_game_files(g.game, backup, c.french, c.german, console));
    EXPECT_EQ(files_below(backup), c.expected) << c.french << c.german;
    for (const std::string& f : c.expected) EXPECT_EQ(read_text(backup + "/" + f), read_text(g.game + "/" + f)) << f;
    EXPECT_EQ(out.find("开始备份法语语言..."), c.french ? out.find("开始备份法语语言...") : std::string::npos);
  }
}

TEST(BackupGameFiles, ConsoleTextOfOneLanguage) {
  Game g;
  std::string out;
  Console console(&out);
  EXPECT_TRUE(copy_game_files(g.game, g.dir / "bk", "zh-CN.locPak", console));
  const std::string start = "检索文件中...\n\r 搜索进度：1/4，匹配0个";
  EXPECT_EQ(out.substr(0, start.size()), start);
  const std::string tail = out.substr(out.find("\n搜索完毕！\n"));
  // Two files match, one in each package folder. Progress steps begin with a carriage return and
  // so share one console line, which is why the closing text has to begin with a line end.
  EXPECT_EQ(tail, "\n搜索完毕！\n开始...\n\r 复制进度:1/2\r 复制进度:2/2\n完成，共复制2个文件！\n");

  out.clear();
  // The folder "empty-game" was never made. The search then finds nothing, and copying nothing
  // counts as success.
  EXPECT_TRUE(copy_game_files(g.dir / "empty-game", g.dir / "bk2", "zh-CN.locPak", console));
  EXPECT_NE(out.find("开始...\n\n完成，共复制0个文件！\n"), std::string::npos) << out;
}

TEST(BackupGameFiles, EmptyPathGivesFalseBeforeAnythingIsSearched) {
  Game g;
  std::string out;
  Console console(&out);
  EXPECT_FALSE(copy_game_files("", g.dir / "bk", "en-US.locPak", console));
  EXPECT_FALSE(copy_game_files(g.game, "", "en-US.locPak", console));
  EXPECT_EQ(out, "");
  // Here the heading does appear: an empty path sends backup_game_files down the branch with a
  // walk per language, which prints the heading before copy_game_files refuses the path. Called
  // directly, as above, copy_game_files refuses before it prints.
  EXPECT_FALSE(backup_game_files(g.game, "", true, true, console));
  EXPECT_EQ(out, "开始备份官英语言...\n");
}

TEST(BackupGameFiles, CopiesKeepReadOnlyAndAreReplacedByTheNextBackup) {
  Game g;
  const std::string file = g.game + "/a/p1/en-US.locPak";
  // Without write permission on the source, the copy has to end up read-only as well.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  std::string out;
  Console console(&out);
  const std::string backup = g.dir / "backup";
  ASSERT_TRUE(copy_game_files(g.game, backup, "en-US.locPak", console));
#ifdef _WIN32
  // Windows has the read-only attribute alone.
  EXPECT_EQ(fs::status(fs::u8path(backup + "/a/p1/en-US.locPak")).permissions() & fs::perms::owner_write,
            fs::perms::none);
#else
  EXPECT_EQ(fs::status(backup + "/a/p1/en-US.locPak").permissions(), fs::perms::owner_read | fs::perms::group_read);
#endif

  // The source needs its write permission back before the test can change it. The copy in the
  // backup is still read-only, so the next run must replace a file that cannot simply be opened
  // for writing.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  write_text(file, "changed");
  ASSERT_TRUE(copy_game_files(g.game, backup, "en-US.locPak", console)) << out;
  EXPECT_EQ(read_text(backup + "/a/p1/en-US.locPak"), "changed");
}

TEST(BackupGameFiles, BackupInsideTheGameFolderCopiesEarlierCopiesAgain) {
  Game g;
  std::string out;
  Console console(&out);
  const std::string backup = g.game + "/bk";
  ASSERT_TRUE(copy_game_files(g.game, backup, "de-DE.locPak", console));
  EXPECT_EQ(files_below(backup), (std::vector<std::string>{"a/p1/de-DE.locPak", "b/c/p2/de-DE.locPak"}));
  // The first run searched before it copied and found two files. This one also finds those two
  // copies below "bk" and mirrors them by their path from the game folder, which gives bk/bk/a/p1
  // and bk/bk/b/c/p2.
  ASSERT_TRUE(copy_game_files(g.game, backup, "de-DE.locPak", console));
  EXPECT_EQ(files_below(backup), (std::vector<std::string>{"a/p1/de-DE.locPak", "b/c/p2/de-DE.locPak",
                                                           "bk/a/p1/de-DE.locPak", "bk/b/c/p2/de-DE.locPak"}));
}

TEST(BackupGameFiles, FailureStopsTheBackupAndKeepsEarlierCopies) {
  Game g;
  // A file where the backup needs a folder.
  write_text(g.dir / "backup/b", "in the way");
  std::string out;
  Console console(&out);
  EXPECT_FALSE(backup_game_files(g.game, g.dir / "backup", true, true, console));
  // "b" is a file in the backup, so the folder b/c/p2 cannot be made, and the report names the
  // folder that was asked for.
  EXPECT_NE(out.find("------- error:\n" + texts::file_step(texts::FileStep::make_folder, g.dir / "backup/b/c/p2")),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("开始备份官中语言..."), std::string::npos);  // stopped at the first language
  EXPECT_EQ(out.find("完成，共复制"), std::string::npos);
  // There is no rollback: the copy from a/p1 stays although the run failed.
  EXPECT_TRUE(fs::exists(g.dir / "backup/a/p1/en-US.locPak"));
}

TEST(BackupGameFiles, RefusedReadEndsTheBackupWithFalse) {
  Game g;
  const std::string file = g.game + "/b/c/p2/en-US.locPak";
  // Refuses the opening of this one file for reading, so the failure path is tried without
  // changing any permissions.
  const test_support::Refused refused(platform::Operation::open_for_reading, {file});
  std::string out;
  Console console(&out);
  EXPECT_FALSE(backup_game_files(g.game, g.dir / "backup", false, false, console));
  EXPECT_NE(out.find("------- error:\n" + texts::file_failure(texts::FileStep::open, file, EACCES)), std::string::npos)
      << out;
}

#ifndef _WIN32
// The same failure as above, but from real file permissions. It has to run without privileges, as
// a superuser may read a file whatever its permission bits say.
TEST(BackupGameFiles, UnreadableFileEndsTheBackupWithFalse) {
  Game g;
  // The unprivileged run must still be able to reach the temporary folder; otherwise it would fail
  // for another reason than the unreadable file.
  test_support::open_to_everyone(g.dir.path());
  fs::permissions(g.game + "/b/c/p2/en-US.locPak", fs::perms::none);
  std::string out = test_support::run_unprivileged([&] {
    std::string text;
    Console console(&text);
    bool ok = backup_game_files(g.game, g.dir / "backup", false, false, console);
    // Result and console text travel back in one string, split again below at the first six
    // characters.
    return std::string(ok ? "true|" : "false|") + text;
  });
  if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
  EXPECT_EQ(out.substr(0, 6), "false|") << out;
  EXPECT_NE(out.find("------- error:\n" +
                     texts::file_failure(texts::FileStep::open, g.game + "/b/c/p2/en-US.locPak", EACCES)),
            std::string::npos)
      << out;
}
#endif

}  // namespace

namespace {

// A backup of every language walks the game folder once, and prints what a
// walk of its own for each language prints.
TEST(BackupGameFiles, ConsoleTextAndCopiesAsWithAWalkPerLanguage) {
  Game g;
  // The name contains both the English and the Chinese file name, so it belongs to two languages
  // and must be counted and copied in both steps of the single walk.
  write_text(g.game + "/b/en-US.locPak.zh-CN.locPak", "both names");
  const char* const steps[][2] = {{"开始备份官英语言...", "en-US.locPak"},
                                  {"开始备份官中语言...", "zh-CN.locPak"},
                                  {"开始备份法语语言...", "fr-FR.locPak"},
                                  {"开始备份德语语言...", "de-DE.locPak"}};
  std::string expected;
  Console expected_console(&expected);
  for (const auto& [heading, file_name] : steps) {
    expected_console.print(heading);
    ASSERT_TRUE(copy_game_files(g.game, g.dir / "backup", file_name, expected_console));
  }
  // Both backup folders lie beside the game folder, not in it, so the copies made above do not
  // change what this walk finds.
  std::string out;
  Console console(&out);
  ASSERT_TRUE(backup_game_files(g.game, g.dir / "once", true, true, console));
  auto named = [&](std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "BACKUP");
    return text;
  };
  EXPECT_EQ(out, named(expected, g.dir / "backup"));
  EXPECT_EQ(files_below(g.dir / "once"), files_below(g.dir / "backup"));
}

// Inside the game folder each language's walk finds the copies made before
// it: the English copy of a file named for both languages is copied again
// with the Chinese files.
TEST(BackupGameFiles, BackupInsideTheGameFolderWalksAgainForEachLanguage) {
  Game g;
  write_text(g.game + "/b/en-US.locPak.zh-CN.locPak", "both names");
  std::string out;
  Console console(&out);
  ASSERT_TRUE(backup_game_files(g.game, g.game + "/bk", false, false, console));
  const std::vector<std::string> copies = files_below(g.game + "/bk");
  // The English step puts the file in bk/b. The Chinese walk then finds that copy and mirrors it
  // to bk/bk/b, which a single walk made before any copying could not do.
  EXPECT_NE(std::find(copies.begin(), copies.end(), "bk/b/en-US.locPak.zh-CN.locPak"), copies.end()) << out;
}

}  // namespace
