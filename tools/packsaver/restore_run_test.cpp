/*
 * Exercises the restore run with scripted dialog answers on small temporary trees, and the command
 * line parser on literal argument lists. Each run yields a status, a dialog log and the console
 * text, which the tests compare along with the files in the game folder. A line break inside a
 * dialog's text appears in the log as a backslash and an n, so the expected log strings double the
 * backslash where the console strings do not.
 */
#include "restore_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "restore_arguments.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "texts/texts.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// The two contents differ, so reading a game file back tells whether it was restored.
const std::string original = R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"K": "Hello"}}})";
const std::string patched = R"({"LocalisationPackage": {"Language": "zh-CN", "Strings": {"K": "你好"}}})";

// Three files exist on both sides: the two en-US files differ and the zh-CN file is identical.
// Restoring the unchanged trees therefore counts 2 restored, 1 unchanged, 0 missing and 0 not
// restorable.
struct Trees {
  // Declared first, because members are initialised in order of declaration and the two paths are
  // built from it.
  TempDir dir;
  std::string game = dir / "game", backup = dir / "bk";
  Trees() {
    for (const char* p : {"a/p1", "a/p2"}) {
      write_text(backup + "/" + p + "/en-US.locPak", original);
      write_text(game + "/" + p + "/en-US.locPak", patched);
    }
    write_text(backup + "/a/p1/zh-CN.locPak", original);
    write_text(game + "/a/p1/zh-CN.locPak", original);
  }
};

// The answers are used up in order by the folder pickers and the question; information boxes take
// none.
test_support::ScriptedRun restore(const RestoreRequest& request, const std::vector<std::string>& answers) {
  return test_support::run_scripted([&](Dialogs& d, Console& c) { return run_packsaver_restore(request, d, c); },
                                    answers);
}

// Returns the whole of a shorter text: the subtraction would otherwise wrap round and make substr
// throw instead of letting the comparison fail.
std::string tail_of(const std::string& text, std::size_t n) {
  return text.size() < n ? text : text.substr(text.size() - n);
}

TEST(PackSaverRestore, AsksForTheFoldersAndBeforeItWrites) {
  Trees t;
  // The empty request makes the run ask for both folders, the game folder first, although
  // RestoreRequest holds the backup folder first.
  test_support::ScriptedRun r = restore({}, {t.game, t.backup, "yes"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.log,
      "[info] 请选择MFS的90G下载文件夹 | 请选择要还原的MFS的90G下载文件夹\n[folder]  |  -> " + t.game +
          "\n[info] 请选择备份的文件夹 | 请选择备份的文件夹\\n其中备份的语言文件将复制回游戏文件夹\n[folder]  |  -> " +
          t.backup +
          "\n[question] 是否还原 | 将用备份覆盖2个游戏语言文件\\n其余文件保持不变\\n是否继续？ -> yes\n"
          "[info] 成功 | 还原成功！\\n还原2个，未变1个，游戏中缺少0个，不可还原0个\n");
  const std::string head = "还原游戏文件\n请选择MFS的90G下载文件夹\n所选择MFS的90G下载文件夹为 " + t.game +
                           "\n请选择备份的文件夹\n所选择备份的文件夹为 " + t.backup + "\n检查备份文件...\n";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  // The progress counts the files to be written, so it ends at 2/2 and leaves out the unchanged
  // third file.
  const std::string end =
      "备份中的语言文件3个：需还原2个，与游戏文件相同1个，游戏中缺少0个，不可还原0个\n正在还原文件...\n"
      "\r 还原进度:1/2\r 还原进度:2/2\n还原2个，未变1个，游戏中缺少0个，不可还原0个\n成功！\n";
  EXPECT_EQ(tail_of(r.out, end.size()), end);
  for (const char* f : {"a/p1/en-US.locPak", "a/p2/en-US.locPak", "a/p1/zh-CN.locPak"})
    EXPECT_EQ(read_text(t.game + "/" + f), original) << f;
}

TEST(PackSaverRestore, AnsweredNoWritesNothing) {
  Trees t;
  // Write times are kept because a file rewritten with equal content would pass a comparison of
  // contents.
  std::map<std::string, fs::file_time_type> times;
  for (const auto& e : fs::recursive_directory_iterator(t.game))
    times[e.path().string()] = fs::last_write_time(e.path());
  // Both folders are given, so the question is the one dialog here that takes an answer.
  test_support::ScriptedRun r = restore({t.backup, t.game, false}, {"no"});
  EXPECT_EQ(r.status, 0);
  const std::string end = "不可还原0个\n已取消，未写入任何文件。\n";
  EXPECT_EQ(tail_of(r.out, end.size()), end);
  EXPECT_EQ(r.log.substr(r.log.rfind('[')),
            "[question] 是否还原 | 将用备份覆盖2个游戏语言文件\\n其余文件保持不变\\n是否继续？ -> no\n");
  for (const auto& [path, time] : times) EXPECT_EQ(fs::last_write_time(path), time) << path;
  EXPECT_EQ(read_text(t.game + "/a/p1/en-US.locPak"), patched);
}

TEST(PackSaverRestore, OutcomesThatAreNotASimpleSuccess) {
  struct Case {
    const char* name;
    std::function<void(Trees&)> prepare;
    RestoreRequest request;  // folders filled in below
    std::vector<std::string> answers;
    int status;
    // Compared as a prefix, so a case can stop before a part that varies, such as the path of the
    // temporary game folder.
    std::string last_log_line;
    std::string out_end;
  };
  // Each summary accounts for the three backup files. With one of them broken it is 1 restored + 1
  // unchanged + 0 missing + 1 not restorable, so a bad file does not hold back the others. The
  // last case fails while planning and has no summary.
  const Case cases[] = {
      {"yes given: no question",
       [](Trees&) {},
       {"", "", true},
       {},
       0,
       "[info] 成功 | 还原成功！\\n还原2个，未变1个，游戏中缺少0个，不可还原0个\n",
       "成功！\n"},
      {"nothing to write: no question",
       [](Trees& t) { fs::copy(t.backup, t.game, fs::copy_options::overwrite_existing | fs::copy_options::recursive); },
       {},
       {},
       0,
       "[info] 成功 | 还原成功！\\n还原0个，未变3个，游戏中缺少0个，不可还原0个\n",
       "\n还原0个，未变3个，游戏中缺少0个，不可还原0个\n成功！\n"},
      {"broken backup file",
       [](Trees& t) { write_text(t.backup + "/a/p2/en-US.locPak", "{"); },
       {},
       {"yes"},
       3,
       "[error] 错误 | 部分文件未能还原，详见控制台\\n还原1个，未变1个，游戏中缺少0个，不可还原1个\n",
       "还原1个，未变1个，游戏中缺少0个，不可还原1个\n失败！\n"},
      {"game folder missing",
       [](Trees& t) { fs::remove_all(t.game); },
       {},
       {},
       3,
       "[error] 错误 | 无法还原：游戏文件夹不存在：",
       "检查备份文件...\n失败！\n"},
  };
  for (const Case& c : cases) {
    Trees t;
    c.prepare(t);
    RestoreRequest request = c.request;
    // Set per case, since each has its own temporary trees; of the table's request only `yes`
    // matters.
    request.backup_folder = t.backup;
    request.game_folder = t.game;
    test_support::ScriptedRun r = restore(request, c.answers);
    EXPECT_EQ(r.status, c.status) << c.name;
    const std::string last = r.log.substr(r.log.rfind('['));
    EXPECT_EQ(last.substr(0, c.last_log_line.size()), c.last_log_line) << c.name;
    EXPECT_EQ(tail_of(r.out, c.out_end.size()), c.out_end) << c.name << "\n" << r.out;
  }
}

TEST(PackSaverRestore, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::string err;  // "" when accepted
    RestoreRequest request;
    std::string answers;
    // True with an answers file, or with both folders and --yes. The case with --game and --yes
    // alone is false, as the backup folder is still to be picked.
    bool scripted;
  };
  const Case cases[] = {
      {{"--restore"}, "", {}, "", false},
      {{"--restore", "--backup", "B", "--game", "G"}, "", {"B", "G", false}, "", false},
      {{"--restore", "--game", "G", "--backup", "B", "--yes"}, "", {"B", "G", true}, "", true},
      {{"--restore", "--game", "G", "--yes"}, "", {"", "G", true}, "", false},
      {{"--restore", "--answers", "A"}, "", {}, "A", true},
      {{"--backup", "B", "--restore"}, texts::command_line::must_come_first("--restore"), {}, "", false},
      {{"--restore", "--backup"}, texts::command_line::needs_value("--backup"), {}, "", false},
      {{"--restore", "--game", ""}, texts::command_line::needs_value("--game"), {}, "", false},
      {{"--restore", "--yes", "--yes"}, texts::command_line::given_twice("--yes"), {}, "", false},
      {{"--restore", "--backup", "B", "--backup", "C"}, texts::command_line::given_twice("--backup"), {}, "", false},
      {{"--restore", "--force"}, texts::command_line::unknown_argument("--force"), {}, "", false},
  };
  for (const Case& c : cases) {
    RestoreArguments a;
    std::string err;
    const bool ok = parse_restore_arguments(c.args, a, err);
    // The second argument tells the cases apart, but the bare --restore case has none to read.
    const std::string shown = c.args.size() > 1 ? c.args[1] : c.args[0];
    EXPECT_EQ(ok, c.err.empty()) << shown << " " << err;
    if (!ok) {
      EXPECT_EQ(err, c.err);
      // After a refusal only the message is compared, not what the parser left in `a`.
      continue;
    }
    EXPECT_EQ(a.request.backup_folder, c.request.backup_folder);
    EXPECT_EQ(a.request.game_folder, c.request.game_folder);
    EXPECT_EQ(a.request.yes, c.request.yes);
    EXPECT_EQ(a.answers_file, c.answers);
    EXPECT_EQ(restore_is_scripted(a), c.scripted) << shown;
  }
}

}  // namespace
