#include "statusboard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bao_bao_1/json_text.h"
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
  EXPECT_NE(r.log.find("[warning] 注意 | 校对子集的文件夹中还有其他翻译参照表：翻译参照表02.xlsx\\n"), std::string::npos)
      << r.log;
  EXPECT_NE(read_text(dir / "review/翻译参照表01.xlsx"), "");
}

TEST(Statusboard, ACancelledFolderPickerWritesNothing) {
  const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {""});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.log.find("[warning] 错误 | 没有选择文件夹，本次不生成任何文件"), std::string::npos) << r.log;
}

}  // namespace
