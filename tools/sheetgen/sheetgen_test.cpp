#include "sheetgen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "bao_bao_1/collection.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/review_rows.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"

namespace {

using bao_bao_2::Row;
using bao_bao_2::Rows;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

const char* const notice =
    "MFS汉化工具之三：把原文、官中、百度翻译与定稿排进xlsx表格，供人工校对。\n"
    "------------\n"
    "本程序功能如下:\n"
    "根据原文、官中、百度、人工修订生成xlsx表格\n"
    "xlsx表格方便进行人工修正中文\n"
    "------------\n"
    "请选择原文集与原译集所在的文件夹\n";

Rows read_back(const std::string& folder) {
  std::string out;
  Console console(&out);
  return bao_bao_2::read_xlsx_to_array(folder, console);
}

TEST(Sheetgen, WholeRunWithTheConsoleTextOfEveryStep) {
  TempDir dir;
  const std::string work = dir.path();
  write_text(work + "/原文集.locPak", R"({"pa": {"k1": "One\r\nline", "k2": "Two"}, "pb": {"k3": "Three"}})");
  write_text(work + "/原译集.locPak", R"({"pa": {"k1": "一"}})");
  write_text(work + "/百度集.locPak", R"({"pa": {"k2": ["Two", "二"]}, "pb": {"k3": ["Old", "旧"]}})");
  // No final collection yet.
  test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {work});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.log,
            "[info] 百度翻译与导出xlsx格式 | 请选择原文集与原译集所在的文件夹\n"
            "[folder]  |  -> " + work + "\n"
            "[info] 完成 | xlsx表格集合已经导出完成！\n");
  const std::string path = work + "/翻译参照表01.xlsx";
  // The read error of the missing final collection comes from the
  // collection reader; compare around it.
  const std::string before_error = std::string(notice) + "打开原文(1/7)\n打开译文(2/7)\n打开百度翻译(3/7)\n打开定稿(4/7)\n------- error:\n";
  ASSERT_EQ(r.out.substr(0, before_error.size()), before_error);
  const std::string after_error =
      "\n组织头文(5/7)...\n"
      "组织行文(6/7)...\n"
      "------\n建立数据模型...\n"
      "堆建xlsx表...\n"
      "\r 文件数：1/2 行文总数：1/3\r 文件数：1/2 行文总数：2/3\r 文件数：2/2 行文总数：3/3"
      "\n表格总行数：5/5\n"
      "写入表格(6/7)...\n"
      "正在创建第1个表\n"
      "\r 该表写入： 1 行，总行文写入： 1\r 该表写入： 2 行，总行文写入： 2\r 该表写入： 3 行，总行文写入： 3"
      "\r 该表写入： 4 行，总行文写入： 4\r 该表写入： 5 行，总行文写入： 5"
      "\n正在保存表格，路径为" + path + " 内容正在写入，可能需要几分钟，请勿终止程序...\n"
      "存储表格(7/7)！\n"
      "完成！\n";
  ASSERT_GE(r.out.size(), after_error.size());
  EXPECT_EQ(r.out.substr(r.out.size() - after_error.size()), after_error) << r.out;
  EXPECT_NE(r.out.find("定稿集.locPak"), std::string::npos);

  const Rows rows = read_back(work);
  const Rows expected_rows = {
      {"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"},
      {"pa", "None", "None", "None", "None", "None", "None", "None"},
      {"000000", "k1", "One\r\nline", "一", "None", "None", "None", "None"},
      {"000001", "k2", "Two", "None", "二", "None", "None", "None"},
      {"pb", "None", "None", "None", "None", "None", "None", "None"},
      {"000002", "k3", "Three", "None", "None", "None", "None", "None"},
  };
  EXPECT_EQ(rows, expected_rows);
}

TEST(Sheetgen, WithoutCollectionsTheSetIsTheHeaderAlone) {
  TempDir dir;
  test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {dir.path()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\n表格总行数：0/0\n"), std::string::npos);
  EXPECT_NE(r.log.find("[info] 完成 | xlsx表格集合已经导出完成！\n"), std::string::npos);
  EXPECT_EQ(read_back(dir.path()),
            (Rows{{"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"}}));
}

TEST(Sheetgen, CancelledPickerEndsTheRunWithoutWritingAnything) {
  test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {""});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.log.substr(r.log.rfind('[')), "[warning] 错误 | 没有选择文件夹，本次不导出任何文件\n");
  EXPECT_EQ(r.out.find("打开原文"), std::string::npos);
}

// The real program on a working folder made by the sample generator and
// harvester: every text of the source collection comes back in order.
TEST(SheetgenProgram, ScriptedRunOnAGeneratedWorkingFolder) {
  TempDir dir;
  const std::string game = dir / "game";
  const std::string work = dir / "work";
  auto run = [&](const std::string& command) {
    return test_support::run_command("env -u DISPLAY QT_QPA_PLATFORM=none " + command, dir / "out.txt",
                                     dir / "err.txt");
  };
  ASSERT_EQ(run("'" + test_support::program_path("make_sample_game") + "' '" + game + "' small"), 0)
      << read_text(dir / "err.txt");
  write_text(work + "/.keep", "");
  write_text(dir / "harvester.txt", game + "\n" + work + "\n");
  ASSERT_EQ(run("'" + test_support::program_path("harvester") + "' --answers '" + dir / "harvester.txt" + "'"), 0);
  write_text(dir / "sheetgen.txt", work + "\n");
  ASSERT_EQ(run("'" + test_support::program_path("sheetgen") + "' --answers '" + dir / "sheetgen.txt" + "'"), 0)
      << read_text(dir / "err.txt");
  EXPECT_NE(read_text(dir / "err.txt").find("[info] 完成 | xlsx表格集合已经导出完成！"), std::string::npos);

  std::string ignored;
  Console quiet(&ignored);
  const Collection source = read_include_dictionary(work + "/原文集.locPak", quiet);
  const Rows rows = read_back(work);
  ASSERT_FALSE(rows.empty());
  std::size_t i = 1;  // after the header row
  std::size_t number = 0;
  for (const json::Member& package : source) {
    ASSERT_LT(i, rows.size());
    EXPECT_EQ(rows[i][0], package.key);
    EXPECT_EQ(rows[i][1], "None");
    ++i;
    for (const json::Member& text : package.value.members()) {
      ASSERT_LT(i, rows.size());
      ASSERT_EQ(rows[i].size(), 8u);
      EXPECT_EQ(rows[i][0], verification_number(number++));
      EXPECT_EQ(rows[i][1], text.key);
      EXPECT_EQ(rows[i][2], text.value.text().empty() ? "None" : text.value.text()) << text.key;
      ++i;
    }
  }
  EXPECT_EQ(i, rows.size());
}

}  // namespace
