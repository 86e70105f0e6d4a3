// The sample game backed up by packsaver, patched by overlayer's headless
// apply, then restored by `packsaver --restore`: its language files must be
// byte for byte those of the backup again, with nothing else in the game
// folder changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::program_path;
using test_support::read_text;
using test_support::run_command;
using test_support::shell_quoted;
using test_support::TempDir;
using test_support::write_text;

// The steps depend on each other's files: the patches are built from the generated game, the
// backup must exist before the apply, and the restore reads only what these steps left on disk.
TEST(SampleRestore, AfterAnApplyTheGameIsTheBackupAgain) {
  TempDir dir;
  const std::string game = dir / "game", backup = dir / "backup", patches = dir / "patches";
  const std::string out = dir / "out", err = dir / "err";
  const std::string generator = shell_quoted(program_path("make_sample_game"));
  ASSERT_EQ(run_command(generator + " " + shell_quoted(game) + " small", out, err), 0);
  ASSERT_EQ(run_command(generator + " " + shell_quoted(patches) + " patches --from " + shell_quoted(game), out, err),
            0);
  // One answer a line, in the order the program asks: game folder, backup folder, then two
  // confirmations.
  write_text(dir / "backup.answers", game + "\n" + backup + "\nyes\nyes\n");
  ASSERT_EQ(run_command(shell_quoted(program_path("packsaver")) + " --answers " + shell_quoted(dir / "backup.answers"),
                        out, err),
            0);
  // Taken after the backup and before the apply, so both later comparisons measure against the
  // game as it was backed up.
  const auto original = test_support::file_snapshot(game);

  // Both display variables are removed so that the apply cannot lean on a screen or a Qt platform
  // set in the caller's shell.
  ASSERT_EQ(
      run_command("env -u DISPLAY -u QT_QPA_PLATFORM " + shell_quoted(program_path("overlayer")) + " --apply --cn " +
                      shell_quoted(patches) + " --game " + shell_quoted(game) + " --order patch-a,patch-b --config " +
                      shell_quoted(patches + "/文件分类配置.ini") + " --rule 保留英文",
                  out, err),
      0)
      << read_text(err);
  // Without a real change here, the comparison after the restore would pass even if nothing was
  // restored.
  ASSERT_NE(test_support::file_snapshot(game), original);

  ASSERT_EQ(run_command(shell_quoted(program_path("packsaver")) + " --restore --backup " + shell_quoted(backup) +
                            " --game " + shell_quoted(game) + " --yes",
                        out, err),
            0)
      << read_text(out) << read_text(err);
  EXPECT_EQ(test_support::file_snapshot(game), original);
  const std::string printed = read_text(out);
  EXPECT_NE(printed.find("，未变"), std::string::npos) << printed;
  EXPECT_NE(printed.find("，游戏中缺少0个，不可还原0个\n成功！\n"), std::string::npos) << printed;
  // Searching from the end, line break included, finds the last line that begins with this word.
  const std::size_t summary = printed.rfind("\n还原");  // "还原{restored}个，..."
  ASSERT_NE(summary, std::string::npos) << printed;
  // In UTF-8 the line break takes 1 byte and the two characters 3 each, hence 7; "0个" is 1 + 3 = 4
  // bytes. A count of 10 gives "10" and half a character, which differs as it should.
  EXPECT_NE(printed.substr(summary + 7, 4), "0个") << printed;
}

}  // namespace
