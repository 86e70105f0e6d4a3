/*
 * Runs the harvester from end to end on small game trees in temporary folders, with scripted
 * answers in place of the pickers. The tests compare the exit status, the log of the boxes, the
 * console text and the collections read back from disk. Because console texts are matched exactly,
 * they also pin the order of the steps. The last test starts the built program through a command
 * line instead and looks at its exit status and standard error.
 */
#include "harvester.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "texts/texts.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// Printed before the first picker, so the expected console text of a run begins with it.
const char* const notice =
    "MFS汉化工具之一：从游戏文件中导出英文原文与官方中文译文。\n"
    "------------\n"
    "本程序功能如下:\n"
    "导出游戏中的英文词汇\n"
    "导出游戏中的中文词汇\n"
    "生成英文和中文字典\n"
    "------------\n";

// Takes one answer for each picker in the order the run asks, game folder first and export folder
// second; an empty answer stands for a cancelled picker.
test_support::ScriptedRun run_with_answers(const std::vector<std::string>& answers) {
  return test_support::run_scripted(run_harvester, answers);
}

TEST(Harvester, ExportsBothCollectionsWithTheConsoleTextOfEveryStep) {
  TempDir dir;
  // The export folder lies beside the game folder, so run_harvester walks the game folder once but
  // must still print the progress of two walks.
  const std::string game = dir / "game";
  const std::string work = dir / "work";
  // The keys stand out of order and "a" holds a tab: the collection must come out with sorted keys
  // and the tab escaped again.
  write_text(game + "/pa/en-US.locPak",
             R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"b": "Two", "a": "One\t1"}}})");
  write_text(game + "/pa/zh-CN.locPak", R"({"LocalisationPackage": {"Language": "zh-CN", "Strings": {"a": "一"}}})");
  // An English file name whose Language says zh-CN. The search finds it by name, so it is one of
  // the 2 files, but its string is not taken in: hence 1/2 files and 2 strings in the console
  // text.
  write_text(game + "/x/pb/en-US.locPak",
             R"({"LocalisationPackage": {"Language": "zh-CN", "Strings": {"c": "已汉化"}}})");
  write_text(work + "/原文集.locPak", R"({"old": {"k": "replaced, not merged"}})");

  test_support::ScriptedRun r = run_with_answers({game, work});
  EXPECT_EQ(r.status, 0);
  // The collections are expected with CR LF line ends, two spaces a level and no line end after
  // the last brace.
  EXPECT_EQ(read_text(work + "/原文集.locPak"),
            "{\r\n  \"pa\": {\r\n    \"a\": \"One\\t1\",\r\n    \"b\": \"Two\"\r\n  }\r\n}");
  EXPECT_EQ(read_text(work + "/原译集.locPak"), "{\r\n  \"pa\": {\r\n    \"a\": \"一\"\r\n  }\r\n}");

  // A line break inside a box text is logged as a backslash and an n, so each box keeps to one log
  // line.
  EXPECT_EQ(
      r.log,
      "[info] 提示 | 请选择MSF的90G下载文件夹\\n本程序将把英文内容以及汉化以同导出\n"
      "[folder]  |  -> " +
          game +
          "\n"
          "[info] 提示 | 请选择导出目录\n"
          "[folder]  |  -> " +
          work +
          "\n"
          "[info] 完成 | 已收集原文到导出文件夹中的'原文集.locPak'\\n已收集原译到导出文件夹中的'原译集.locPak'\n");

  // game, pa, x, pa/en-US, pa/zh-CN, x/pb, x/pb/en-US
  const std::string walk_en =
      "\r 搜索进度：1/3，匹配0个\r 搜索进度：2/5，匹配0个\r 搜索进度：3/6，匹配0个\r 搜索进度：4/6，匹配1个"
      "\r 搜索进度：5/6，匹配1个\r 搜索进度：6/7，匹配1个\r 搜索进度：7/7，匹配2个\n搜索完毕！\n";
  // The same entries in the same order as walk_en, so just the matches differ: one at step 5 here,
  // against steps 4 and 7 there. The total grows as folders are opened: game brings it to 3, pa to
  // 5, x to 6 and x/pb to 7.
  const std::string walk_zh =
      "\r 搜索进度：1/3，匹配0个\r 搜索进度：2/5，匹配0个\r 搜索进度：3/6，匹配0个\r 搜索进度：4/6，匹配0个"
      "\r 搜索进度：5/6，匹配1个\r 搜索进度：6/7，匹配1个\r 搜索进度：7/7，匹配1个\n搜索完毕！\n";
  // The progress of the files ends without a line break, so the message after it brings its own in
  // front.
  const std::string expected = std::string(notice) +
                               "请选择MSF的90G下载文件夹\n"
                               "已选择的MSF的90G下载文件夹： " +
                               game +
                               "\n"
                               "请选择导出目录\n"
                               "已选择导出目录： " +
                               work +
                               "\n"
                               "----------\n原文检索(1/4)：开始收录...\n"
                               "查询en-US.locPak文件" +
                               walk_en +
                               "共有2个文件\n"
                               "\r 录入文件：1/2个，录入总数：2条"
                               "\n原文检索(1/4)：收录完成\n"
                               "原文导出(2/4)：正在导出...\n"
                               "原文导出(2/4)：导出完成\n"
                               "原译检索(3/4)：开始收录...\n"
                               "查询zh-CN.locPak文件" +
                               walk_zh +
                               "共有1个文件\n"
                               "\r 录入文件：1/1个，录入总数：1条"
                               "\n原译检索(3/4)：收录完成\n"
                               "原译导出(4/4)：正在导出...\n"
                               "原译导出(4/4)：导出完成\n";
  EXPECT_EQ(r.out, expected);
}

// An export folder inside the game folder: the Chinese step walks the game
// folder again and meets the source collection written just before.
TEST(Harvester, ExportInsideTheGameFolderIsSeenByTheSecondWalk) {
  TempDir dir;
  const std::string game = dir / "game";
  write_text(game + "/p/en-US.locPak", R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"k": "v"}}})");
  write_text(game + "/p/zh-CN.locPak", R"({"LocalisationPackage": {"Language": "zh-CN", "Strings": {"k": "值"}}})");
  // Makes the export folder exist before the run, and is itself one of the six entries of the
  // first walk.
  write_text(game + "/out/.keep", "");
  test_support::ScriptedRun r = run_with_answers({game, game + "/out"});
  EXPECT_EQ(r.status, 0);
  // game, p, out, p/en-US, p/zh-CN, out/.keep, and then out/原文集.locPak
  EXPECT_NE(r.out.find("\r 搜索进度：6/6，匹配1个\n搜索完毕！\n共有1个文件"), std::string::npos) << r.out;
  // The seventh entry is not named zh-CN.locPak, so the matches stay at 1. A single shared walk
  // would show 6/6 for both languages.
  EXPECT_NE(r.out.find("\r 搜索进度：7/7，匹配1个\n搜索完毕！\n共有1个文件"), std::string::npos) << r.out;
  EXPECT_EQ(read_text(game + "/out/原译集.locPak"), "{\r\n  \"p\": {\r\n    \"k\": \"值\"\r\n  }\r\n}");
}

// Finding nothing is no failure: both collections are still written, as empty objects, and the
// closing box appears.
TEST(Harvester, GameFolderWithoutLanguageFilesGivesEmptyCollections) {
  TempDir dir;
  write_text(dir / "game/readme.txt", "nothing here");
  write_text(dir / "out/.keep", "");
  test_support::ScriptedRun r = run_with_answers({dir / "game", dir / "out"});
  EXPECT_EQ(read_text(dir / "out/原文集.locPak"), "{}");
  EXPECT_EQ(read_text(dir / "out/原译集.locPak"), "{}");
  EXPECT_NE(r.log.find("[info] 完成 |"), std::string::npos);
}

// A collection that cannot be written ends the run at once: the write's
// error report, an error box naming the file, status 1, no closing box.
TEST(Harvester, AFailedWriteEndsTheRunAsFailed) {
  TempDir dir;
  write_text(dir / "game/p/en-US.locPak", R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"k": "v"}}})");
  write_text(dir / "game/p/zh-CN.locPak", R"({"LocalisationPackage": {"Language": "zh-CN", "Strings": {"k": "值"}}})");
  // An earlier collection that must keep its content when opening it for writing is refused.
  write_text(dir / "kept/原译集.locPak", "{}");
  // One case fails at the source collection and one at the official collection, so both choices of
  // the path in the error box are run.
  const struct {
    std::string export_folder;
    std::string failing;  // the collection that cannot be written
    std::string refused;  // a file the platform layer refuses to open for writing, or ""
    std::string written;  // the step that was still done, or ""
  } cases[] = {
      {dir / "no-such-folder", "原文集.locPak", "", ""},
      {dir / "kept", "原译集.locPak", dir / "kept/原译集.locPak", "原文导出(2/4)：导出完成\n"},
  };
  for (const auto& c : cases) {
    // Named, so that it lives until the end of this pass; a temporary would be gone before the run
    // starts.
    const test_support::Refused refused(platform::Operation::open_for_writing, {c.refused});
    test_support::ScriptedRun r = run_with_answers({dir / "game", c.export_folder});
    EXPECT_EQ(r.status, 1) << c.failing;
    const std::string target = c.export_folder + "/" + c.failing;
    // The last '[' opens the last box of the log, so just that box is compared. This counts on
    // target holding no '['.
    EXPECT_EQ(r.log.substr(r.log.rfind('[')),
              "[error] 错误 | 无法写入导出文件：\\n" + target +
                  "\\n原因见控制台上的错误信息。请确认导出目录存在并且可以写入、磁盘空间足够，然后重新运行。\n");
    EXPECT_EQ(r.log.find("[info] 完成 |"), std::string::npos);
    EXPECT_NE(r.out.find("：正在导出...\n------- error:\n"), std::string::npos) << r.out;
    // The report, naming the file, is the last thing printed.
    const std::string report = r.out.substr(r.out.rfind("------- error:\n"));
    EXPECT_NE(report.find(target), std::string::npos) << report;
    // The search starts behind the heading, so the first line break found ends the message. It
    // must also be the last character, which means the report has a single line under its heading.
    EXPECT_EQ(report.find('\n', std::string("------- error:\n").size()), report.size() - 1) << report;
    if (!c.written.empty()) {
      EXPECT_NE(r.out.find(c.written), std::string::npos) << r.out;
    }
  }
  // A failed write must not create the missing folder.
  EXPECT_FALSE(platform::exists(dir / "no-such-folder"));
  // The source collection was written before the second step failed, and it is not taken back.
  EXPECT_EQ(read_text(dir / "kept/原文集.locPak"), "{\r\n  \"p\": {\r\n    \"k\": \"v\"\r\n  }\r\n}");
  EXPECT_EQ(read_text(dir / "kept/原译集.locPak"), "{}");
}

TEST(Harvester, CancelledPickerEndsTheRunWithoutWritingAnything) {
  TempDir dir;
  write_text(dir / "game/p/en-US.locPak", R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"k": "v"}}})");
  // The first list cancels the game folder, the second the export folder. Both runs end with
  // status 0, as a cancelled choice is no failure.
  for (const std::vector<std::string>& answers :
       {std::vector<std::string>{""}, std::vector<std::string>{dir / "game", ""}}) {
    test_support::ScriptedRun r = run_with_answers(answers);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.log.substr(r.log.rfind('[')), "[warning] 错误 | 没有选择文件夹，本次不导出任何文件\n");
    // The run prints this right after the second choice, so its absence shows that no collecting
    // began.
    EXPECT_EQ(r.out.find("开始收录"), std::string::npos);
  }
}

// The real program, as scripts run it.
TEST(HarvesterProgram, ScriptedRunAndItsErrors) {
  TempDir dir;
  write_text(dir / "game/p/en-US.locPak", R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"k": "v"}}})");
  write_text(dir / "work/.keep", "");
  // Answers stand one to a line. This file ends its lines with CR LF and the others with LF, and
  // both forms must be read.
  write_text(dir / "full.txt", dir / "game" + "\r\n" + dir / "work" + "\r\n");
  write_text(dir / "short.txt", dir / "game" + "\n");
  write_text(dir / "no-export.txt", dir / "game" + "\n" + dir / "no-such-folder" + "\n");
  const std::string program = test_support::program_path("harvester");
  struct Case {
    std::string args;
    int status;
    std::string stderr_part;
  };
  // Status 1 is a run whose write failed, 2 one that lacks usable arguments or answers: short.txt
  // has no line for the second picker, and missing.txt does not exist.
  const Case cases[] = {
      {"--answers '" + dir / "full.txt" + "'", 0, "[info] 完成 |"},
      {"--answers '" + dir / "no-export.txt" + "'", 1, "[error] 错误 | 无法写入导出文件："},
      {"--answers '" + dir / "short.txt" + "'", 2, "folder"},
      {"--answers '" + dir / "missing.txt" + "'", 2, "missing.txt"},
      {"--bogus", 2, texts::tool_io::usage("harvester")},
  };
  for (const Case& c : cases) {
    // Without DISPLAY the program has no X display to lean on, as when a script runs it. The
    // single quotes keep a path with spaces in one piece.
    int status = test_support::run_command("env -u DISPLAY QT_QPA_PLATFORM=none '" + program + "' " + c.args,
                                           dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(status, c.status) << c.args;
    EXPECT_NE(read_text(dir / "err.txt").find(c.stderr_part), std::string::npos) << c.args << "\n"
                                                                                 << read_text(dir / "err.txt");
  }
  // Of the cases above, just full.txt names this folder.
  EXPECT_EQ(read_text(dir / "work/原文集.locPak"), "{\r\n  \"p\": {\r\n    \"k\": \"v\"\r\n  }\r\n}");
}

}  // namespace
