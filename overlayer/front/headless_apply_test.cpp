// The headless apply: the run context it builds, and the built program run
// end to end on a generated game tree without a display.
#include "headless_apply.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/language_file_fixture.h"
#include "overlayer_text.h"
#include "tests/support/test_support.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// A partly ticked node shows as '~', which is how the root of the rule tree appears when only some
// rules are ticked.
char mark(CheckState s) { return s == CheckState::checked ? 'x' : s == CheckState::partially_checked ? '~' : ' '; }

// "[tick]text" of the node and, indented, everything below it.
std::string render(const TreeNode& n, int depth = 0) {
  // Two spaces per level: a ticked "ui" at depth 1 becomes "  [x]ui" and its child starts four
  // spaces in.
  std::string out = std::string(2 * static_cast<std::size_t>(depth), ' ') + "[" + mark(n.state) + "]" + n.name + "\n";
  for (const TreeNode& c : n.children) out += render(c, depth + 1);
  return out;
}

// Calls apply_context directly, without the built program, and compares the three trees as text.
TEST(HeadlessApply, TicksEveryPackageAndOnlyTheNamedRules) {
  TempDir dir;
  write_text(dir / "cn/B/b/en-US.locPak", "{}");
  write_text(dir / "cn/A/a/en-US.locPak", "{}");
  write_text(dir / "game/a/en-US.locPak", "{}");
  // Category ui holds only a, so b ends up among the unclassified packages. Rule one covers ui
  // with a below it, while two has nothing below it and shows as a bare item.
  write_text(dir / "config.ini",
             "[classify]\nui = a\n[r1]\nname = one\nclassify = ui\nfiles = a\n[r2]\nname = two\nmatch = X\n");
  FilterConfig config;
  read_filter_config(dir / "config.ini", config);

  struct Case {
    std::vector<std::string> rules;
    const char* tree3;
  };
  // The root goes from empty over '~' to 'x' as none, one or both rules are named. The last case
  // names them against the tree's order, which must make no difference.
  const Case cases[] = {
      {{}, "[ ]不汉化过滤规则\n  [ ]one\n    [ ]ui\n      [ ]a\n  [ ]two\n"},
      {{"one"}, "[~]不汉化过滤规则\n  [x]one\n    [x]ui\n      [x]a\n  [ ]two\n"},
      {{"two", "one"}, "[x]不汉化过滤规则\n  [x]one\n    [x]ui\n      [x]a\n  [x]two\n"},
  };
  for (const Case& c : cases) {
    ApplyOptions options;
    options.cn = dir / "cn";
    options.game = dir / "game";
    // The reverse of the alphabetical order, so the paths checked below can only come from the
    // order option.
    options.order = std::vector<std::string>{"B", "A"};
    options.rules = c.rules;
    options.simple_filter = false;
    // A new context for each case, so no tick carries over from the one before.
    RunContext context;
    std::string err;
    ASSERT_TRUE(apply_context(options, config, context, err)) << err;
    EXPECT_EQ(context.treeWidget_3, (std::vector<std::string>{dir / "cn/B", dir / "cn/A"}));
    EXPECT_EQ(context.mfs_path, dir / "game");
    EXPECT_FALSE(context.checkBox1);
    EXPECT_EQ(render(*context.tree_items1), "[x]已识别\n  [x]ui\n    [x]a\n");
    EXPECT_EQ(render(*context.tree_items2), "[x]未归类\n  [x]b\n");
    EXPECT_EQ(render(*context.tree_items3), c.tree3);
  }
}

// The generated small game and its sample patches below `dir`.
void make_sample(const TempDir& dir) {
  // The single quotes keep a path with spaces as one word for the shell.
  const std::string gen = "'" + test_support::program_path("make_sample_game") + "' ";
  ASSERT_EQ(test_support::run_command(gen + "'" + dir / "game" + "' small", dir / "gen.out", dir / "gen.err"), 0);
  // The patches are made from the game, so the game has to be generated first.
  ASSERT_EQ(test_support::run_command(gen + "'" + dir / "patches" + "' patches --from '" + dir / "game" + "'",
                                      dir / "gen.out", dir / "gen.err"),
            0);
  // Serves as a folder with neither patches nor game files, and as a report path that names a
  // folder.
  fs::create_directories(fs::u8path(dir / "empty"));
}

// Runs the built program with `args` and no display; returns its status.
int overlayer(const TempDir& dir, const std::string& args) {
  // Both variables are removed from the environment, so the run cannot lean on a display or Qt
  // platform set up on the test machine. Each call is given the same two output files, so a test
  // comparing two runs reads the first output before it starts the second.
  const std::string command =
      "env -u QT_QPA_PLATFORM -u DISPLAY '" + test_support::program_path("overlayer") + "' " + args;
  return test_support::run_command(command, dir / "out.txt", dir / "err.txt");
}

TEST(OverlayerProgram, AppliesPatchFoldersWithoutADisplay) {
  TempDir dir;
  make_sample(dir);
  const auto before = test_support::file_snapshot(dir / "game");
  ASSERT_EQ(overlayer(dir, "--apply --cn '" + dir / "patches" + "' --game '" + dir / "game" +
                               "' --order patch-a,patch-b --config '" + dir / "patches/文件分类配置.ini" +
                               "' --rule 保留英文"),
            0)
      << read_text(dir / "err.txt");
  const std::string out = read_text(dir / "out.txt");
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(out.rfind(kStartLines, 0), 0u) << out;
  // 13 is the length of the expected ending: the newline before it, the 11 characters of "STATUS:
  // 999" and the newline after it.
  EXPECT_EQ(out.substr(out.size() - 13), "\nSTATUS: 999\n") << out;
  EXPECT_NE(out.find("\nSTATUS: 进度：0/0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n复制完成！\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("------- error:"), std::string::npos) << out;
  EXPECT_EQ(read_text(dir / "err.txt"), "");

  const auto after = test_support::file_snapshot(dir / "game");
  int changed = 0;
  for (const auto& [path, bytes] : before) {
    // at() throws for a path that is gone, so a file removed by the run fails the test too.
    if (after.at(path) == bytes) continue;
    ++changed;
    // Only English package files may change. For a path without '/', rfind gives npos and adding 1
    // wraps to 0, so the whole name is compared.
    EXPECT_EQ(path.substr(path.rfind('/') + 1, 12), "en-US.locPak") << path;
    EXPECT_EQ(package_summary(dir / "game/" + path).substr(0, 6), "zh-CN|") << path;
  }
  // Keeps the loop from passing on a run that changed nothing or next to nothing.
  EXPECT_GE(changed, 5);
}

// A closed output pipe once killed a run half way (SIGPIPE), leaving the game
// half patched: `overlayer --apply ... | head -1` must leave the game as a run
// whose output goes to a file does.
TEST(OverlayerProgram, AClosedOutputPipeDoesNotStopTheRun) {
  TempDir dir;
  make_sample(dir);
  const std::string gen = "'" + test_support::program_path("make_sample_game") + "' ";
  ASSERT_EQ(test_support::run_command(gen + "'" + dir / "game2" + "' small", dir / "gen.out", dir / "gen.err"), 0);
  // The comparison at the end means something only if both games start out equal, so the generator
  // has to give the same files twice.
  ASSERT_EQ(test_support::file_snapshot(dir / "game2"), test_support::file_snapshot(dir / "game"));
  const auto args = [&](const std::string& game) {
    return "--apply --cn '" + dir / "patches" + "' --game '" + dir / game + "' --order patch-a,patch-b --config '" +
           dir / "patches/文件分类配置.ini" + "' --rule 保留英文";
  };
  // The reference run, with its output going to a file.
  ASSERT_EQ(overlayer(dir, args("game")), 0) << read_text(dir / "err.txt");

  // The status is written inside the braces because the pipeline's own status would be that of
  // head. head leaves after one line, which closes the pipe while the program may still be
  // printing.
  const std::string piped = "{ env -u QT_QPA_PLATFORM -u DISPLAY '" + test_support::program_path("overlayer") + "' " +
                            args("game2") + "; echo $? >'" + dir / "status.txt" + "'; } | head -1";
  test_support::run_command(piped, dir / "head.txt", dir / "err2.txt");
  EXPECT_EQ(read_text(dir / "head.txt"), "overlayer: 汉化补丁覆盖工具\n");
  EXPECT_EQ(read_text(dir / "status.txt"), "0\n") << read_text(dir / "err2.txt");
  const auto piped_game = test_support::file_snapshot(dir / "game2");
  const auto filed_game = test_support::file_snapshot(dir / "game");
  // Collects every differing or absent path, so a failure names them all. Extra files in the piped
  // game would escape this loop; the size comparison catches those.
  std::string differing;
  for (const auto& [path, bytes] : filed_game)
    if (piped_game.count(path) == 0 || piped_game.at(path) != bytes) differing += path + "\n";
  EXPECT_EQ(differing, "");
  EXPECT_EQ(piped_game.size(), filed_game.size());
}

// Every case has to end with status 2 and its own reason, whichever stage refuses it.
TEST(OverlayerProgram, RefusesARunItCannotStart) {
  TempDir dir;
  make_sample(dir);
  const auto before = test_support::file_snapshot(dir / "game");
  const std::string cn = " --cn '" + dir / "patches" + "'";
  const std::string game = " --game '" + dir / "game" + "'";
  struct Case {
    std::string args;
    std::string message;  // part of standard error
  };
  // The first six fail while the arguments are read, so the usage text follows the message. The
  // next three fail the check of the folders, the others on a name in --order, a rule or the
  // configuration file.
  const Case cases[] = {
      {"--apply" + cn, texts::command_line::both_needed("--cn", "--game") + "\n" + kApplyUsage},
      {"--apply" + cn + game + " --frobnicate",
       texts::command_line::unknown_argument("--frobnicate") + "\n" + kApplyUsage},
      {"--apply" + cn + game + " --rule", texts::command_line::needs_value("--rule") + "\n" + kApplyUsage},
      {"--apply" + cn + game + " --cn x", texts::command_line::given_twice("--cn") + "\n" + kApplyUsage},
      {"--apply" + cn + game + " --report a --report b",
       texts::command_line::given_twice("--report") + "\n" + kApplyUsage},
      {"--apply" + cn + game + " --report", texts::command_line::needs_value("--report") + "\n" + kApplyUsage},
      {"--apply" + cn + " --game '" + dir / "nothing" + "'", "请先选择正确的游戏目录"},
      {"--apply --cn '" + dir / "empty" + "'" + game, "未找到汉化文件，请确认汉化目录中存在en-US文件"},
      {"--apply --cn '" + dir / "patches" + "' --game '" + dir / "empty" + "'", "未找到游戏语言文件"},
      {"--apply" + cn + game + " --order patch-b,patch-z", "未知的汉化补丁目录：patch-z"},
      {"--apply" + cn + game + " --order patch-a,patch-a", "汉化补丁目录重复：patch-a"},
      {"--apply" + cn + game + " --config '" + dir / "patches/文件分类配置.ini' --rule 无此规则",
       "未知的过滤规则：无此规则"},
      {"--apply" + cn + game + " --config '" + dir / "none.ini'", "配置文件不存在"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlayer(dir, c.args), 2) << c.args;
    // Searched for as a part, since the program puts its own prefix before the message.
    EXPECT_NE(read_text(dir / "err.txt").find(c.message), std::string::npos) << c.args << "\n"
                                                                             << read_text(dir / "err.txt");
  }
  // One comparison after the loop is enough: a change made by any of the cases would still show.
  EXPECT_EQ(test_support::file_snapshot(dir / "game"), before);
}

// The dry run goes first because the real one changes the game, and both must start from the same
// files to be comparable.
TEST(OverlayerProgram, ADryRunWritesTheReportAndNoGameFile) {
  TempDir dir;
  make_sample(dir);
  const auto before = test_support::file_snapshot(dir / "game");
  const std::string args = "--apply --cn '" + dir / "patches" + "' --game '" + dir / "game" +
                           "' --order patch-a,patch-b --config '" + dir / "patches/文件分类配置.ini" +
                           "' --rule 保留英文 --report '" + dir / "report.json" + "'";
  ASSERT_EQ(overlayer(dir, args + " --dry-run"), 0) << read_text(dir / "err.txt");
  EXPECT_EQ(test_support::file_snapshot(dir / "game"), before);
  // Output and report are kept now, as the second run writes to the same places.
  const std::string dry_out = read_text(dir / "out.txt");
  const std::string dry_report = read_text(dir / "report.json");

  ASSERT_EQ(overlayer(dir, args), 0) << read_text(dir / "err.txt");
  // Shows that the same arguments do change files, so the unchanged game after the dry run is no
  // accident.
  EXPECT_NE(test_support::file_snapshot(dir / "game"), before);
  // The same lines but for the polls while tasks run, which depend on timing.
  const auto steady_lines = [](const std::string& text) {
    // A multiset ignores the order of the lines but still counts repeats, so a line printed twice
    // in one run and once in the other is a difference.
    std::multiset<std::string> kept;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.find("翻译中") == std::string::npos) kept.insert(line);
    return kept;
  };
  EXPECT_EQ(steady_lines(dry_out), steady_lines(read_text(dir / "out.txt")));
  EXPECT_EQ(dry_out.substr(dry_out.size() - 13), "\nSTATUS: 999\n");
  // The two reports differ only in the flag of the dry run.
  const std::string flag = "\"dry_run\": true";
  // Has to stop the test on failure: replace() below would throw if the flag were not found.
  ASSERT_NE(dry_report.find(flag), std::string::npos) << dry_report.substr(0, 200);
  std::string as_real = dry_report;
  as_real.replace(as_real.find(flag), flag.size(), "\"dry_run\": false");
  EXPECT_EQ(as_real, read_text(dir / "report.json"));
  // Both kinds of entry must occur, so the equality above is not that of two reports with nothing
  // to tell.
  EXPECT_NE(dry_report.find("\"overridden\""), std::string::npos);
  EXPECT_NE(dry_report.find("\"held_back\""), std::string::npos);
}

// The parent folders do not exist. The check before the run and the write after it both return 1
// with the same opening text, so the test holds whichever of them stops the report.
TEST(OverlayerProgram, AReportThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  make_sample(dir);
  EXPECT_EQ(overlayer(dir, "--apply --dry-run --cn '" + dir / "patches" + "' --game '" + dir / "game" + "' --report '" +
                               dir / "no/such/folder/report.json" + "'"),
            1);
  EXPECT_NE(read_text(dir / "err.txt").find("无法写入报告"), std::string::npos) << read_text(dir / "err.txt");
}

// A report path that would put the report in the place of a game or patch
// file is a bad command line; one that names a folder, FIFO or a link to
// one could never take the report. Either way nothing runs: no game file
// changes, also without --dry-run, and what was at the path stays as it was.
TEST(OverlayerProgram, AReportPathThatWouldLoseAFileOrTheReportStopsTheRunFirst) {
  TempDir dir;
  make_sample(dir);
  std::string game_file;  // the first English file of the game
  // Takes the first match in the snapshot's order. 12 is the length of "en-US.locPak"; the size
  // test comes before substr so that the subtraction cannot wrap below zero.
  for (const auto& [path, bytes] : test_support::file_snapshot(dir / "game"))
    if (game_file.empty() && path.size() > 12 && path.substr(path.size() - 12) == "en-US.locPak") game_file = path;
  ASSERT_FALSE(game_file.empty());
  std::string patch_file;
  for (const auto& [path, bytes] : test_support::file_snapshot(dir / "patches/patch-b"))
    if (patch_file.empty() && path.size() > 12 && path.substr(path.size() - 12) == "en-US.locPak") patch_file = path;
  // With an empty name the case below would test the patch folder itself instead of a file in it.
  ASSERT_FALSE(patch_file.empty());
  // Nothing reads from this FIFO, so a program that opened it for writing in the usual blocking
  // way would hang; the path has to be judged without that.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(fs::u8path(dir / "fifo"), fs::u8path(dir / "fifo_link"));
  // The link lies outside the game folder but leads into it, so its case shows that the target
  // decides and not the spelling of the path.
  fs::create_symlink(fs::u8path(dir / "game/" + game_file), fs::u8path(dir / "game_file_link"));
  const auto game_before = test_support::file_snapshot(dir / "game");
  const auto patches_before = test_support::file_snapshot(dir / "patches");

  struct Case {
    std::string report;
    int status;
    std::string message;  // all of standard error
  };
  // Builds the two lines that refuse_report_path prints for a path of the wrong kind, without the
  // program's prefix.
  const auto not_a_file = [](const std::string& path, const std::string& reason) {
    return std::string(texts::overlayer::report_not_written) +
           texts::file_failure(texts::FileStep::write, path, reason) + "\n" + texts::overlayer::report_needs_a_file +
           "\n";
  };
  // patches/patch-a is a folder and also a patch folder; it expects 2 because the place is judged
  // before the kind. The plain folder "empty" gets the system's reason for EISDIR, the FIFO and
  // its link the text for a file that is not regular.
  const Case cases[] = {
      {dir / "game/" + game_file, 2, texts::overlayer::report_in_game_folder + dir / "game/" + game_file + "\n"},
      {dir / "game/new/report.json", 2, texts::overlayer::report_in_game_folder + dir / "game/new/report.json" + "\n"},
      {dir / "game_file_link", 2, texts::overlayer::report_in_game_folder + dir / "game_file_link" + "\n"},
      {dir / "patches/patch-b/" + patch_file, 2,
       texts::overlayer::report_in_patch_folder + dir / "patches/patch-b/" + patch_file + "\n"},
      {dir / "patches/patch-a", 2, texts::overlayer::report_in_patch_folder + dir / "patches/patch-a" + "\n"},
      {dir / "fifo", 1, not_a_file(dir / "fifo", texts::not_regular_file())},
      {dir / "fifo_link", 1, not_a_file(dir / "fifo_link", texts::not_regular_file())},
      {dir / "empty", 1, not_a_file(dir / "empty", texts::system_reason(EISDIR))},
  };
  for (const Case& c : cases) {
    // Run without the dry run as well, where a check that came too late would show as changed game
    // files.
    for (const char* dry_run : {" --dry-run", ""}) {
      SCOPED_TRACE(c.report + dry_run);
      EXPECT_EQ(overlayer(dir, "--apply" + std::string(dry_run) + " --cn '" + dir / "patches" + "' --game '" +
                                   dir / "game" + "' --report '" + c.report + "'"),
                c.status);
      // Compared whole, so no second message may appear beside the refusal.
      EXPECT_EQ(read_text(dir / "err.txt"), "overlayer: " + c.message);
      // The start lines come before the checks; anything after them would mean that the worker had
      // begun.
      EXPECT_EQ(read_text(dir / "out.txt"), kStartLines);
    }
  }
  EXPECT_EQ(test_support::file_snapshot(dir / "game"), game_before);
  EXPECT_EQ(test_support::file_snapshot(dir / "patches"), patches_before);
  // A refused path must not leave its parent folder behind either.
  EXPECT_FALSE(fs::exists(fs::u8path(dir / "game/new")));
  // symlink_status does not follow links, so a FIFO replaced by a regular file or a link would be
  // noticed.
  EXPECT_EQ(fs::symlink_status(fs::u8path(dir / "fifo")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(fs::u8path(dir / "fifo_link")));
  EXPECT_TRUE(fs::is_symlink(fs::u8path(dir / "game_file_link")));
  EXPECT_TRUE(fs::is_empty(fs::u8path(dir / "empty")));
}

}  // namespace
