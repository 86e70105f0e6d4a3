// overlayer's headless apply killed (SIGKILL) at varied moments, then run to
// the end once: the game folder must be byte for byte that of one
// uninterrupted run, and no file a package search could take for a language
// file may be left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::program_path;
using test_support::read_text;
using test_support::run_command;
using test_support::TempDir;

// The reference run, the killed runs and the last run all take this list, so only the game folder
// can make their results differ. Element 0 is the program path, which start() passes to execv both
// as the file to run and as argv[0].
std::vector<std::string> apply_arguments(const std::string& patches, const std::string& game) {
  return {program_path("overlayer"),
          "--apply",
          "--cn",
          patches,
          "--game",
          game,
          "--order",
          "patch-a,patch-b",
          "--config",
          patches + "/文件分类配置.ini",
          "--rule",
          "保留英文"};
}

// Starts the apply with output discarded; returns its process id.
pid_t start(const std::vector<std::string>& arguments) {
  const pid_t pid = ::fork();
  // The child leaves this block only through execv or _exit(127), so it never returns into the
  // test code.
  if (pid == 0) {
    // The pointers refer to the strings in `arguments`, which must stay alive until execv; the
    // closing null pointer ends the list.
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// Blocks until the child has ended and reaps it. A run ended by a signal gives -1, so it can't
// pass for exit status 0.
int finish(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KilledApply, EndsAsOneUninterruptedRunAndLeavesNothingSearchable) {
  TempDir dir;
  const std::string game = dir / "game", patches = dir / "patches";
  const std::string generator = "'" + program_path("make_sample_game") + "'";
  ASSERT_EQ(run_command(generator + " '" + game + "' small", dir / "gen.out", dir / "gen.err"), 0);
  ASSERT_EQ(
      run_command(generator + " '" + patches + "' patches --from '" + game + "'", dir / "gen.out", dir / "gen.err"), 0);
  const auto original = test_support::file_snapshot(game);

  // The uninterrupted run, timed to spread the kills over its length.
  const std::string reference = dir / "reference";
  fs::copy(game, reference, fs::copy_options::recursive);
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(finish(start(apply_arguments(patches, reference))), 0);
  const auto length = std::chrono::steady_clock::now() - begin;
  const auto expected = test_support::file_snapshot(reference);
  // Without a visible change, the comparisons below would hold even if apply did nothing.
  ASSERT_NE(expected, original) << "the apply changes nothing";

  const std::string work = dir / "work";
  fs::copy(game, work, fs::copy_options::recursive);
  constexpr int kills = 40;
  for (int i = 0; i < kills; ++i) {
    // `work` is not reset between rounds: each run starts from whatever the previous kill left
    // behind.
    const pid_t pid = start(apply_arguments(patches, work));
    // With a reference run of 400 ms the kills come after 0, 10, 20 and so on up to 390 ms.
    std::this_thread::sleep_for(length * i / kills);
    ::kill(pid, SIGKILL);
    // Waiting here keeps the next run from overlapping a dying one. The status is ignored, since a
    // run may end before its kill.
    finish(pid);
  }
  ASSERT_EQ(finish(start(apply_arguments(patches, work))), 0);

  const auto result = test_support::file_snapshot(work);
  for (const auto& [name, content] : expected) {
    const auto found = result.find(name);
    ASSERT_NE(found, result.end()) << name;
    EXPECT_TRUE(found->second == content) << name << " differs from the uninterrupted run";
  }
  const char* fragments[] = {"en-US", "zh-CN", "fr-FR", "de-DE", "locPak"};
  for (const auto& [name, content] : result) {
    // Extra files are tolerated unless their own name contains a fragment; folder names don't
    // count.
    if (expected.count(name) != 0) continue;
    for (const char* fragment : fragments)
      EXPECT_EQ(fs::path(name).filename().string().find(fragment), std::string::npos) << "left behind: " << name;
  }
}

}  // namespace
