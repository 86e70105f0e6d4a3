#include "statusboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/write_excel.h"
#include "console/console.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "tests/support/json_fixture.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

std::string figure(const json::Value& report, const char* name) {
  const json::Value* total = report.members().find("total");
  const json::Value* v = total != nullptr ? total->members().find(name) : nullptr;
  return v != nullptr ? v->text() : "missing";
}

// The files of `dir` but the reports the run writes.
std::map<std::string, std::string> collections_of(const std::string& dir) {
  std::map<std::string, std::string> files = test_support::file_snapshot(dir);
  files.erase("翻译状态.json");
  files.erase("翻译状态.html");
  return files;
}

TEST(Statusboard, AMissingOrUnreadableCollectionIsReportedCountedAsEmptyAndNeverWritten) {
  TempDir dir;
  write_text(dir / "原文集.locPak", R"({"p": {"a": "Open the door", "b": "Close"}})");
  write_text(dir / "原译集.locPak", "not JSON");
  write_text(dir / "定稿集.locPak", R"({"p": {"a": ["Open the door", "开门"]}})");
  const auto before = collections_of(dir.path());

  const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {dir.path(), "no"});
  EXPECT_EQ(r.status, 0) << r.out << r.log;
  // The official collection is unreadable, the machine collection missing.
  std::size_t reports = 0;
  for (std::size_t at = r.out.find("------- error:"); at != std::string::npos;
       at = r.out.find("------- error:", at + 1)) {
    ++reports;
  }
  EXPECT_EQ(reports, 2u) << r.out;
  EXPECT_EQ(collections_of(dir.path()), before);

  const json::Value report = read_json(dir / "翻译状态.json");
  EXPECT_EQ(figure(report, "texts"), "2");
  EXPECT_EQ(figure(report, "official"), "0");
  EXPECT_EQ(figure(report, "machine_missing"), "2");
  EXPECT_EQ(figure(report, "final_current"), "1");
  EXPECT_NE(r.out.find("原文总数：2\n"), std::string::npos) << r.out;
}

TEST(Statusboard, WarnsOfOtherWorkbooksInTheReviewFolder) {
  TempDir dir;
  write_text(dir / "work/原文集.locPak", R"({"p": {"a": "Open the door"}})");
  write_text(dir / "review/翻译参照表02.xlsx", "left from a larger set");
  const test_support::ScriptedRun r =
      test_support::run_scripted(run_statusboard, {dir / "work", "yes", dir / "review"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.log.find("[warning] 注意 | 校对子集的文件夹中还有其他翻译参照表：翻译参照表02.xlsx\\n"),
            std::string::npos)
      << r.log;
  EXPECT_NE(read_text(dir / "review/翻译参照表01.xlsx"), "");
}

// Corrections typed into the working folder's workbooks and not yet in the
// final collection are counted as finalizer would take them: an edited
// "修正后定稿" as well as a "人工修正"; a workbook that cannot be read is named.
TEST(Statusboard, CountsTheTypedCorrectionsTheFinalCollectionLacks) {
  TempDir dir;
  write_text(dir / "原文集.locPak", R"({"p": {"a": "A", "b": "B", "c": "C"}})");
  write_text(dir / "定稿集.locPak", R"({"p": {"a": ["A", "甲"], "b": ["B", "乙"]}})");
  const std::string none = bao_bao_2::empty_cell_text;
  std::string ignored;
  Console quiet(&ignored);
  ASSERT_TRUE(bao_bao_2::write_excel(bao_bao_2::review_header_row(),
                                     {{"p"},
                                      {"000000", "a", "A", "", "", "甲", "", ""},
                                      {"000001", "b", "B", "", "", "乙改", "", ""},
                                      {"000002", "c", "C", "", "", "", "丙", ""}},
                                     dir.path(), quiet)
                  .empty());
  write_text(dir / "翻译参照表02.xlsx", "cut short");
  const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {dir.path(), "no"});
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(figure(read_json(dir / "翻译状态.json"), "corrections_not_stored"), "2");
  EXPECT_NE(r.out.find("有 1 个翻译参照表无法读取，其中的人工修正没有计入：\n" + dir / "翻译参照表02.xlsx\n"),
            std::string::npos)
      << r.out;
}

// A workbook with empty rows under a package-header row, as a reviewer leaves
// it after clearing rows: the empty rows change nothing (finalizer keeps the
// current package over them), so the stored correction of "a" is not counted
// and the unstored one of "b" is counted under "p", never under "None".
TEST(Statusboard, EmptyRowsKeepTheCurrentPackage) {
  TempDir dir;
  write_text(dir / "原文集.locPak", R"({"p": {"a": "A", "b": "B"}})");
  write_text(dir / "定稿集.locPak", R"({"p": {"a": ["A", "甲"]}})");
  std::string ignored;
  Console quiet(&ignored);
  ASSERT_TRUE(
      bao_bao_2::write_excel(
          bao_bao_2::review_header_row(),
          {{"p"}, {}, {"000000", "a", "A", "", "", "", "甲", ""}, {}, {"000001", "b", "B", "", "", "", "乙", ""}},
          dir.path(), quiet)
          .empty());
  const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {dir.path(), "no"});
  EXPECT_EQ(r.status, 0) << r.log;
  const json::Value report = read_json(dir / "翻译状态.json");
  EXPECT_EQ(figure(report, "corrections_not_stored"), "1");
  std::map<std::string, std::string> per_package;
  for (const json::Value& p : report.members().find("packages")->items())
    per_package[p.members().find("package")->text()] = p.members().find("corrections_not_stored")->text();
  EXPECT_EQ(per_package, (std::map<std::string, std::string>{{"p", "1"}}));
}

// A read-only working folder: neither report file can be written, so the
// run fails with a box that says so, and offers no review set.
TEST(Statusboard, NeitherReportWrittenIsAFailure) {
  TempDir dir;
  write_text(dir / "work/原文集.locPak", R"({"p": {"a": "Open the door"}})");
  test_support::open_to_everyone(dir.path());
  std::filesystem::permissions(std::filesystem::u8path(dir / "work"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const std::string out = test_support::run_unprivileged([&] {
    const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {dir / "work"});
    return std::to_string(r.status) + "|" + r.log;
  });
  if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
  EXPECT_EQ(out.substr(0, 2), "1|") << out;
  EXPECT_NE(out.find("[error] 错误 | 翻译状态网页和数据都无法写入工作文件夹，本次没有生成任何文件：\\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("翻译状态.json"), std::string::npos) << out;
  EXPECT_EQ(out.find("是否生成校对子集"), std::string::npos) << out;
  EXPECT_EQ(out.find("[info] 完成"), std::string::npos) << out;
  EXPECT_EQ(collections_of(dir / "work").size(), 1u);
}

// One report file or the review set not written: the rest is done, and the
// run still ends with a box that says what failed.
TEST(Statusboard, APartNotWrittenEndsTheRunAsFailed) {
  struct Case {
    const char* what;
    std::vector<std::string> refused;  // relative to the temporary folder, made before the run
    std::vector<std::string> answers;  // after the working folder; folders relative to the temporary folder
    const char* box;
  };
  const Case cases[] = {
      {"the page", {"work/翻译状态.html"}, {"no"}, "[error] 错误 | 有一个翻译状态文件无法写入：\\n无法打开文件"},
      {"the review set",
       {"review/翻译参照表01.xlsx"},
       {"yes", "review"},
       "[error] 错误 | 校对子集有 1 个表格没有保存成功，其中的行没有写入任何文件：\\n无法打开文件"},
      // A file where the review folder is to be made.
      {"the review folder",
       {"in-the-way"},
       {"yes", "in-the-way/review"},
       "[error] 错误 | 无法创建校对子集的文件夹，本次不生成校对子集：\\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_text(dir / "work/原文集.locPak", R"({"p": {"a": "Open the door"}})");
    std::vector<std::string> refused;
    for (const std::string& name : c.refused) {
      write_text(dir / name, "old");
      refused.push_back(dir / name);
    }
    std::vector<std::string> answers = {dir / "work"};
    for (const std::string& a : c.answers) answers.push_back(a == "yes" || a == "no" ? a : dir / a);
    test_support::ScriptedRun r;
    {
      test_support::Refused refuse(platform::Operation::open_for_writing, refused);
      r = test_support::run_scripted(run_statusboard, answers);
    }
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.log;
    EXPECT_NE(r.log.find(c.box), std::string::npos) << c.what << "\n" << r.log;
    EXPECT_EQ(r.log.find("[info] 完成"), std::string::npos) << c.what;
    for (const std::string& path : refused) EXPECT_EQ(read_text(path), "old") << c.what;
    // The report file not refused is written.
    EXPECT_NE(read_text(dir / "work/翻译状态.json"), "") << c.what;
  }
}

TEST(Statusboard, ACancelledFolderPickerWritesNothing) {
  const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {""});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.log.find("[warning] 错误 | 没有选择文件夹，本次不生成任何文件"), std::string::npos) << r.log;
}

}  // namespace
