/*
 * Runs sheetgen inside the test process with scripted dialogs, and as a real program, then checks
 * the status, the dialog log, the console text and the files left behind. New workbooks are read
 * back as rows of texts, in which an empty cell shows as "None". Tests about an existing set first
 * write one with write_excel, then check whether the run replaced it, moved it aside or left it as
 * it was. Old workbooks are compared by their bytes or by folder snapshots.
 */
#include "sheetgen.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "bao_bao_1/collection.h"
#include "bao_bao_1/search_all_dir.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/review_rows.h"
#include "bao_bao_2/write_excel.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"

namespace {

using bao_bao_2::Column;
using bao_bao_2::Row;
using bao_bao_2::Rows;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// The console text up to the opening of the collections, one line per print call of the run; a
// change to the greeting there must be made here too.
const char* const notice =
    "MFS汉化工具之三：把原文、官中、百度翻译与定稿排进xlsx表格，供人工校对。\n"
    "------------\n"
    "本程序功能如下:\n"
    "根据原文、官中、百度、人工修订生成xlsx表格\n"
    "xlsx表格方便进行人工修正中文\n"
    "------------\n"
    "请选择原文集与原译集所在的文件夹\n";

// The reader's console writes into a local string that is dropped, so its messages neither reach
// the test output nor are checked.
Rows read_back(const std::string& folder) {
  std::string out;
  Console console(&out);
  return bao_bao_2::read_xlsx_to_array(folder, console);
}

TEST(Sheetgen, WholeRunWithTheConsoleTextOfEveryStep) {
  TempDir dir;
  const std::string work = dir.path();
  // Three texts in two packages. The line break inside k1 must survive the way into the workbook
  // and back.
  write_text(work + "/原文集.locPak", R"({"pa": {"k1": "One\r\nline", "k2": "Two"}, "pb": {"k3": "Three"}})");
  write_text(work + "/原译集.locPak", R"({"pa": {"k1": "一"}})");
  // The pair for k2 begins with the present English text and is used. The pair for k3 begins with
  // "Old" while the source says "Three", so its cell stays empty.
  write_text(work + "/百度集.locPak", R"({"pa": {"k2": ["Two", "二"]}, "pb": {"k3": ["Old", "旧"]}})");
  // No final collection yet.
  test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {work});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.log,
            "[info] 百度翻译与导出xlsx格式 | 请选择原文集与原译集所在的文件夹\n"
            "[folder]  |  -> " +
                work +
                "\n"
                "[info] 完成 | xlsx表格集合已经导出完成！\n");
  const std::string path = work + "/翻译参照表01.xlsx";
  // The read error of the missing final collection comes from the
  // collection reader; compare around it.
  const std::string before_error =
      std::string(notice) + "打开原文(1/7)\n打开译文(2/7)\n打开百度翻译(3/7)\n打开定稿(4/7)\n------- error:\n";
  ASSERT_EQ(r.out.substr(0, before_error.size()), before_error);
  // The row progress counts the 3 texts; the total of 5 adds the 2 package rows. The header row is
  // in neither count, nor in the count of rows written.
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
      "\n正在保存表格，路径为" +
      path +
      " 内容正在写入，可能需要几分钟，请勿终止程序...\n"
      "存储表格(7/7)！\n"
      "完成！\n";
  // Guards the subtraction below, which would wrap round on a shorter output and make substr
  // throw.
  ASSERT_GE(r.out.size(), after_error.size());
  EXPECT_EQ(r.out.substr(r.out.size() - after_error.size()), after_error) << r.out;
  // Of the error text between the two compared parts, only the name of the missing file is
  // checked.
  EXPECT_NE(r.out.find("定稿集.locPak"), std::string::npos);

  const Rows rows = read_back(work);
  // Verification numbers run on across packages and skip the package rows, so k3, the first text
  // of pb, gets 000002.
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
  // The folder holds no old set, so a missing source collection does not stop the run here; it
  // does when there are workbooks to lose.
  TempDir dir;
  test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {dir.path()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\n表格总行数：0/0\n"), std::string::npos);
  EXPECT_NE(r.log.find("[info] 完成 | xlsx表格集合已经导出完成！\n"), std::string::npos);
  EXPECT_EQ(read_back(dir.path()),
            (Rows{{"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"}}));
}

const std::string none = bao_bao_2::empty_cell_text;

// A working folder whose final collection holds the pair of "a", and an old
// set of workbooks in it.
struct WorkWithOldSet {
  // Must stay before `work`, which is initialised from it.
  TempDir dir;
  std::string work = dir.path();

  explicit WorkWithOldSet(const Rows& old_rows) {
    // The source has "a" and "b" but the final collection only "a", as "甲". An old row repeating
    // "甲" for "a" thus holds nothing new, while a correction for "b" is not stored yet.
    write_text(work + "/原文集.locPak", R"({"p": {"a": "A", "b": "B"}})");
    write_text(work + "/定稿集.locPak", R"({"p": {"a": ["A", "甲"]}})");
    std::string ignored;
    Console quiet(&ignored);
    // write_excel returns the workbooks it could not save, so empty means success. EXPECT is used
    // because googletest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(bao_bao_2::write_excel(bao_bao_2::review_header_row(), old_rows, work, quiet).empty());
  }
};

// The folders below `work` whose names begin with "被替换的表格-".
std::vector<std::string> kept_folders(const std::string& work) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(work))) {
    const std::string name = e.path().filename().u8string();
    // rfind starting at position 0 can only match at the very beginning, which makes this a prefix
    // test.
    if (e.is_directory() && name.rfind("被替换的表格-", 0) == 0) found.push_back(name);
  }
  return found;
}

// A set holding corrections that the final collection lacks is moved aside,
// under names finalizer's search never finds, before the new set is written.
TEST(Sheetgen, AnOldSetWithCorrectionsIsKeptAsideFirst) {
  // Two corrections: the sixth cell of "a" says "甲改" where "甲" is stored, and the seventh cell of
  // "b" holds a new "乙".
  WorkWithOldSet w({{"p"}, {"000000", "a", "A", "", "", "甲改", "", ""}, {"000001", "b", "B", "", "", "", "乙", ""}});
  // Read before the run, because the new set takes the same file name. Equal bytes later show that
  // the workbook was moved, not written anew.
  const std::string old_bytes = read_text(w.work + "/翻译参照表01.xlsx");
  const test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {w.work});
  EXPECT_EQ(r.status, 0) << r.log;

  const std::vector<std::string> kept = kept_folders(w.work);
  // Fatal on failure, since kept[0] is read next.
  ASSERT_EQ(kept.size(), 1u);
  const std::string kept_path = w.work + "/" + kept[0];
  EXPECT_EQ(read_text(kept_path + "/旧表格01.xlsx"), old_bytes);
  const std::string text =
      "现有的翻译参照表中有 2 处修正还没有被 finalizer 读回定稿集\\n为免丢失，已把现有的 1 个表格移到文件夹：\\n" +
      kept_path + "\\n文件名中的“翻译参照表”已改为“旧表格”，finalizer 不会读取它们。\\n";
  EXPECT_NE(r.log.find("[warning] 注意 | " + text), std::string::npos) << r.log;
  EXPECT_NE(
      r.out.find("检查现有的翻译参照表中是否有尚未读回定稿集的修正...\n\r 已检查1/1个表格\n现有的翻译参照表中有 2 处"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.log.find("[info] 完成 | xlsx表格集合已经导出完成！\n"), std::string::npos);

  // The new set alone is what finalizer finds.
  std::string ignored;
  Console quiet(&ignored);
  // The search goes below the folder too, so it would also return the kept workbook if its name
  // still held the fragment.
  EXPECT_EQ(search_all_dir(w.work, "翻译参照表", &quiet), std::vector<std::string>{w.work + "/翻译参照表01.xlsx"});
  // Row 2 follows the header and the package row. It shows the stored "甲", as "甲改" never reached
  // the final collection and remains in the kept workbook alone.
  EXPECT_EQ(read_back(w.work)[2], (Row{"000000", "a", "A", "None", "None", "甲", "None", "None"}));
}

// Which old sets go aside: only those holding work the final collection
// lacks, or workbooks that cannot be read.
TEST(Sheetgen, AnOldSetGoesAsideOnlyWhenItHoldsWorkNotReadBack) {
  struct Case {
    const char* what;
    Rows rows;
    std::map<std::string, std::string> beside;  // further files of the working folder
    const char* box;                            // the start of the notice, null when the set is replaced
  };
  // The second case differs from the fourth in its empty first cell: without a verification number
  // the typed "乙" does not count. A lock file taken for a workbook would be unreadable and send
  // the set aside, so the third case shows that it is passed over. The last case moves the set
  // with 0 corrections found, because the unreadable workbook may hold some.
  const Case cases[] = {
      {"the set as sheetgen wrote it", {{"p"}, {"000000", "a", "A", "", "", "甲", "", ""}}, {}, nullptr},
      {"a correction finalizer would not read", {{"p"}, {"", "b", "B", "", "", "", "乙", ""}}, {}, nullptr},
      {"a lock file beside the set", {{"p"}}, {{"~$翻译参照表01.xlsx", "lock"}}, nullptr},
      {"a manual correction", {{"p"}, {"000001", "b", "B", "", "", "", "乙", ""}}, {}, "现有的翻译参照表中有 1 处修正"},
      {"a workbook that cannot be read",
       {{"p"}},
       {{"翻译参照表02.xlsx", "cut short"}},
       "现有的翻译参照表中有 0 处修正还没有被 finalizer 读回定稿集，另有 1 个表格无法读取，其中也可能有修正：\\n"},
  };
  for (const Case& c : cases) {
    WorkWithOldSet w(c.rows);
    for (const auto& [name, content] : c.beside) write_text(w.work + "/" + name, content);
    const test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {w.work});
    EXPECT_EQ(r.status, 0) << c.what << r.log;
    if (c.box == nullptr) {
      EXPECT_TRUE(kept_folders(w.work).empty()) << c.what;
      // The whole log is compared, so an additional box of whatever kind fails the case.
      EXPECT_EQ(r.log,
                "[info] 百度翻译与导出xlsx格式 | 请选择原文集与原译集所在的文件夹\n"
                "[folder]  |  -> " +
                    w.work +
                    "\n"
                    "[info] 完成 | xlsx表格集合已经导出完成！\n")
          << c.what;
    } else {
      ASSERT_EQ(kept_folders(w.work).size(), 1u) << c.what;
      EXPECT_NE(r.log.find(std::string("[warning] 注意 | ") + c.box), std::string::npos) << c.what << r.log;
      // The unreadable workbook must have left the folder as well: the whole old set moves, not
      // just the workbooks that hold work.
      for (const auto& [name, content] : c.beside) EXPECT_FALSE(platform::exists(w.work + "/" + name)) << c.what;
    }
    for (const auto& [name, content] : c.beside) {
      // Picks out the lock file by its first character; it must remain with its content unchanged.
      if (name[0] == '~') {
        EXPECT_EQ(read_text(w.work + "/" + name), content) << c.what;
      }
    }
  }
}

// Without a source collection that can be read, an existing set is never
// turned into workbooks of header rows alone.
TEST(Sheetgen, NoSourceCollectionLeavesAnExistingSetAsItIs) {
  for (const char* source : {"", "not JSON"}) {
    WorkWithOldSet w({{"p"}, {"000000", "a", "A", "", "", "甲", "", ""}});
    std::filesystem::remove(std::filesystem::u8path(w.work + "/原文集.locPak"));
    // Without text the file stays missing; with text it is there but cannot be parsed. Both must
    // be refused, whereas a file that reads as an empty collection would let the run go on.
    if (*source != '\0') write_text(w.work + "/原文集.locPak", source);
    // Taken after the source file was changed, so that a difference can come from the run alone.
    const auto before = test_support::file_snapshot(w.work);
    const test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {w.work});
    EXPECT_EQ(r.status, 1) << source;
    EXPECT_NE(r.log.find(
                  "[error] 错误 | 工作文件夹中没有可以读取的原文集.locPak，本次不生成表格，现有的翻译参照表保持原样。"),
              std::string::npos)
        << r.log;
    EXPECT_EQ(r.log.find("[info] 完成"), std::string::npos);
    EXPECT_EQ(test_support::file_snapshot(w.work), before) << source;
  }
}

// A workbook that cannot be saved (open in a spreadsheet program) ends the
// run as failed, and the workbook there stays as it was.
TEST(Sheetgen, AWorkbookNotSavedIsAFailure) {
  // A package row alone holds no corrections, so the set is not moved aside and the run gets as
  // far as saving over it.
  WorkWithOldSet w({{"p"}});
  const std::string path = w.work + "/翻译参照表01.xlsx";
  const std::string old_bytes = read_text(path);
  test_support::ScriptedRun r;
  {
    // The inner block limits the refusal to the run itself; `r` is declared outside so that it
    // outlives the block.
    test_support::Refused refuse(platform::Operation::open_for_writing, {path});
    r = test_support::run_scripted(run_sheetgen, {w.work});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.log.find("[error] 错误 | 有 1 个表格没有保存成功，其中的行没有写入任何文件：\\n" +
                       texts::file_failure(texts::FileStep::open_for_writing, path, EACCES) + "\\n"),
            std::string::npos)
      << r.log;
  EXPECT_EQ(r.log.find("[info] 完成"), std::string::npos);
  // The console's closing line must be missing too, not just the closing box.
  EXPECT_EQ(r.out.find("完成！"), std::string::npos);
  EXPECT_EQ(read_text(path), old_bytes);
}

#ifndef _WIN32
// An old set with corrections in a folder where it cannot be moved aside is
// not replaced.
TEST(Sheetgen, AnOldSetThatCannotBeMovedAsideIsNotReplaced) {
  WorkWithOldSet w({{"p"}, {"000001", "b", "B", "", "", "", "乙", ""}});
  test_support::open_to_everyone(w.work);
  namespace fs = std::filesystem;
  // Without write permission on the folder, no folder can be made in it and no file moved out of
  // it, while reading the workbooks still works.
  fs::permissions(fs::u8path(w.work),
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  const auto before = test_support::file_snapshot(w.work);
  // Permissions do not hold back root, so the run takes place without privileges. Its result comes
  // back as one string: the status, "|" and the log.
  const std::string out = test_support::run_unprivileged([&] {
    const test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {w.work});
    return std::to_string(r.status) + "|" + r.log;
  });
  // Given back before the skip and the checks, so that the folder can be changed again however the
  // test ends.
  fs::permissions(fs::u8path(w.work), fs::perms::owner_all);
  // A skip rather than a pass, as nothing was shown about the restricted folder.
  if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
  EXPECT_EQ(out.substr(0, 2), "1|") << out;
  EXPECT_NE(out.find("[error] 错误 | 现有的翻译参照表中有尚未读回定稿集的修正，但无法把它们移到一旁：\\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(test_support::file_snapshot(w.work), before);
}
#endif

TEST(Sheetgen, CancelledPickerEndsTheRunWithoutWritingAnything) {
  // An empty answer from the picker counts as cancelling: a warning, but status 0.
  test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {""});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.log.substr(r.log.rfind('[')), "[warning] 错误 | 没有选择文件夹，本次不导出任何文件\n");
  // This is the first line printed when the collections are opened, so its absence shows that the
  // run stopped before reading them.
  EXPECT_EQ(r.out.find("打开原文"), std::string::npos);
}

// The real program on a working folder made by the sample generator and
// harvester: every text of the source collection comes back in order.
TEST(SheetgenProgram, ScriptedRunOnAGeneratedWorkingFolder) {
  TempDir dir;
  const std::string game = dir / "game";
  const std::string work = dir / "work";
  // DISPLAY is unset, so the programs cannot reach an X display; the two tools take their dialog
  // answers from the files given with --answers.
  auto run = [&](const std::string& command) {
    return test_support::run_command("env -u DISPLAY QT_QPA_PLATFORM=none " + command, dir / "out.txt",
                                     dir / "err.txt");
  };
  ASSERT_EQ(run("'" + test_support::program_path("make_sample_game") + "' '" + game + "' small"), 0)
      << read_text(dir / "err.txt");
  // Written for the sake of the work folder, which write_text creates along with the file.
  write_text(work + "/.keep", "");
  // One answer per line in the order of harvester's pickers: the game folder, then the working
  // folder.
  write_text(dir / "harvester.txt", game + "\n" + work + "\n");
  ASSERT_EQ(run("'" + test_support::program_path("harvester") + "' --answers '" + dir / "harvester.txt" + "'"), 0);
  write_text(dir / "sheetgen.txt", work + "\n");
  ASSERT_EQ(run("'" + test_support::program_path("sheetgen") + "' --answers '" + dir / "sheetgen.txt" + "'"), 0)
      << read_text(dir / "err.txt");
  // The real program writes its dialog log to the standard error output.
  EXPECT_NE(read_text(dir / "err.txt").find("[info] 完成 | xlsx表格集合已经导出完成！"), std::string::npos);

  std::string ignored;
  Console quiet(&ignored);
  // The expected rows come from the collection that harvester wrote, so the test does not depend
  // on what the sample game contains.
  const Collection source = read_include_dictionary(work + "/原文集.locPak", quiet);
  const Rows rows = read_back(work);
  ASSERT_FALSE(rows.empty());
  std::size_t i = 1;  // after the header row
  std::size_t number = 0;
  // Walks the collection and the rows in step: `i` advances on every row, `number` on text rows
  // alone. A package with 3 texts thus takes 4 rows and 3 numbers.
  for (const json::Member& package : source) {
    ASSERT_LT(i, rows.size());
    EXPECT_EQ(cell(rows[i], Column::number), package.key);
    EXPECT_EQ(cell(rows[i], Column::key), "None");
    ++i;
    for (const json::Member& text : package.value.members()) {
      ASSERT_LT(i, rows.size());
      ASSERT_EQ(rows[i].size(), bao_bao_2::column_count);
      EXPECT_EQ(cell(rows[i], Column::number), verification_number(number++));
      EXPECT_EQ(cell(rows[i], Column::key), text.key);
      // An empty English text is written as an empty cell and so reads back as "None".
      EXPECT_EQ(cell(rows[i], Column::source), text.value.text().empty() ? "None" : text.value.text()) << text.key;
      ++i;
    }
  }
  // Fails when rows are left over after the last text; the ASSERT_LT checks cover too few rows.
  EXPECT_EQ(i, rows.size());
}

// The real program on a full disk (a file size limit in the child: writes
// past it fail with "File too large"): an error box that names the workbook
// and the system's reason, status 1, and the old workbook as it was.
TEST(SheetgenProgram, AFullDiskEndsTheRunAsFailedAndKeepsTheOldWorkbook) {
  TempDir dir;
  const std::string work = dir / "work";
  std::string source = R"({"p": {)";
  // Forty texts of 200 letters, 8000 characters in all, give the new workbook far more content
  // than the old one. The letters repeat after 26, so k26 is made of "a" again, like k0.
  for (int i = 0; i < 40; ++i)
    source += (i == 0 ? "" : ", ") + std::string("\"k") + std::to_string(i) + "\": \"" +
              std::string(200, static_cast<char>('a' + i % 26)) + "\"";
  write_text(work + "/原文集.locPak", source + "}}");
  std::string ignored;
  Console quiet(&ignored);
  // The old set is a header row alone. It holds no corrections, so it is not moved aside and the
  // run reaches the save that fails.
  ASSERT_TRUE(bao_bao_2::write_excel(bao_bao_2::review_header_row(), {}, work, quiet).empty());
  const std::string path = work + "/翻译参照表01.xlsx";
  const std::string old_bytes = read_text(path);
  write_text(dir / "answers.txt", work + "\n");
  // 8 blocks of 512 bytes: far below the new workbook, above the dialog log.
  const int status =
      test_support::run_command("(ulimit -f 8; trap '' XFSZ; exec env -u DISPLAY QT_QPA_PLATFORM=none " +
                                    test_support::shell_quoted(test_support::program_path("sheetgen")) + " --answers " +
                                    test_support::shell_quoted(dir / "answers.txt") + ")",
                                dir / "out.txt", dir / "err.txt");
  // The trap in the command ignores SIGXFSZ, whose default action would end the program at the
  // limit. With it ignored, the write fails with EFBIG, which the run can report.
  const std::string log = read_text(dir / "err.txt");
  EXPECT_EQ(status, 1) << log;
  EXPECT_NE(log.find("[error] 错误 | 有 1 个表格没有保存成功，其中的行没有写入任何文件：\\n" +
                     texts::workbook_not_saved(path, texts::system_reason(EFBIG)) + "\\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("[info] 完成"), std::string::npos);
  EXPECT_EQ(read_text(path), old_bytes);
  // The two files are the source collection and the old workbook.
  EXPECT_EQ(test_support::file_snapshot(work).size(), 2u);  // no temporary file left
}

}  // namespace
