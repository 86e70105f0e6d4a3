/*
 * Writes real workbooks with write_excel, reads them back through read_xlsx_to_array and
 * read_xlsx_each, and compares the rows, the reading order, the console text and the list of
 * unread workbooks. put_workbook gives each file one recognizable cell, and first_cells reduces
 * the rows to those labels, so an expected list of labels shows which files were read and in what
 * order. Damaged files, lock files and a refused folder cover the failure paths.
 */
#include "read_xlsx_to_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "tests/support/test_support.h"
#include "write_excel.h"

namespace {

using namespace bao_bao_2;
using test_support::TempDir;
using test_support::write_text;

namespace fs = std::filesystem;

// Writes a one-workbook set whose header row is {label} into `folder` under
// the name `name`.
void put_workbook(const std::string& folder, const std::string& name, const std::string& label) {
  // write_excel chooses the file name itself, so the workbook is made in a scratch folder and then
  // copied under the wanted name.
  TempDir scratch;
  std::string out;
  Console console(&out);
  write_excel({label}, {}, scratch.path(), console);
  fs::create_directories(folder);
  fs::copy_file(scratch / "翻译参照表01.xlsx", folder + "/" + name, fs::copy_options::overwrite_existing);
}

// An empty row gives an empty string, which keeps one entry per row.
std::vector<std::string> first_cells(const Rows& rows) {
  std::vector<std::string> cells;
  for (const Row& r : rows) cells.push_back(r.empty() ? "" : r[0]);
  return cells;
}

// The header and two data rows make three. Cells that were empty, or missing as in the one-cell
// "pkg" row, come back as "None" up to the full width of eight.
TEST(ReadXlsxToArray, ReadsTheSetWithItsConsoleText) {
  TempDir dir;
  std::string ignored;
  Console writer(&ignored);
  write_excel(review_header_row(), {{"pkg"}, {"000000", "k", "Text", "", "", "", "", ""}}, dir.path(), writer);
  std::string out;
  Console console(&out);
  const Rows rows = read_xlsx_to_array(dir.path(), console);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (Row{"pkg", "None", "None", "None", "None", "None", "None", "None"}));
  EXPECT_EQ(rows[2], (Row{"000000", "k", "Text", "None", "None", "None", "None", "None"}));
  // Compares the complete output, so the order of the messages counts as well. The opening line
  // still shows 0 rows because the count grows only after a workbook has been read.
  EXPECT_EQ(out,
            "正在获取xlsx，请耐心等候\n"
            "\r 搜索进度：1/2，匹配0个\r 搜索进度：2/2，匹配1个\n搜索完毕！\n"
            "正在转换xlsx内容，请耐心等候\n"
            "\r 已读取0行，第1个xlsx文件，打开中"
            "\r 已读取3行，第1个xlsx文件，读取中"
            "\nxlsx整理完毕！\n");
}

TEST(ReadXlsxToArray, EmptyFolderPathGivesNothing) {
  std::string out;
  Console console(&out);
  EXPECT_TRUE(read_xlsx_to_array("", console).empty());
  EXPECT_EQ(out, "");
}

// In plain text order "100" would come before "11" and "99". The files in "copy" follow those of
// the top folder because the search yields shallower paths first, even though their numbers are
// lower.
TEST(ReadXlsxToArray, ReadingOrderAcrossFoldersAndPastNinetyNine) {
  TempDir dir;
  // Created out of order, so the listing order is not the name order.
  for (int n : {100, 2, 11, 1, 99, 10}) {
    put_workbook(dir.path(), "翻译参照表" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".xlsx",
                 "top" + std::to_string(n));
  }
  put_workbook(dir / "copy", "翻译参照表02.xlsx", "copy2");
  put_workbook(dir / "copy", "翻译参照表01.xlsx", "copy1");
  std::string out;
  Console console(&out);
  const Rows rows = read_xlsx_to_array(dir.path(), console);
  const std::vector<std::string> expected = {"top1", "top2", "top10", "top11", "top99", "top100", "copy1", "copy2"};
  EXPECT_EQ(first_cells(rows), expected);
}

TEST(ReadXlsxToArray, LockFileAndBrokenFileAreReportedAndSkipped) {
  TempDir dir;
  put_workbook(dir.path(), "翻译参照表01.xlsx", "one");
  put_workbook(dir.path(), "翻译参照表02.xlsx", "two");
  write_text(dir / ".~lock.翻译参照表01.xlsx#", ",reviewer,host,16.12.2026 04:20,file:///home/r;\n");
  // Begins like a zip archive but breaks off, so reading it as a workbook must fail.
  write_text(dir / "翻译参照表03.xlsx", "PK\x03\x04 truncated");
  std::string out;
  Console console(&out);
  std::vector<UnreadWorkbook> unread;
  const Rows rows = read_xlsx_to_array(dir.path(), console, &unread);
  EXPECT_EQ(first_cells(rows), (std::vector<std::string>{"one", "two"}));
  // The lock file loses nothing; the broken workbook is handed back.
  ASSERT_EQ(unread.size(), 1u);
  EXPECT_EQ(unread[0].path, dir / "翻译参照表03.xlsx");
  EXPECT_NE(unread[0].reason.find("翻译参照表03.xlsx"), std::string::npos) << unread[0].reason;
  // The lock file is first in reading order, and its error follows the opening line directly,
  // without a newline between them.
  EXPECT_NE(out.find("\r 已读取0行，第1个xlsx文件，打开中------- error:\n无法读取表格“" + dir.path() +
                     "/.~lock.翻译参照表01.xlsx#”"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("第4个xlsx文件，打开中------- error:\n无法读取表格“" + dir.path() + "/翻译参照表03.xlsx”"),
            std::string::npos)
      << out;
  // Skipped files keep their place in the file number but add no rows: the broken workbook is the
  // fourth file, with two rows read before it.
  EXPECT_NE(out.find("\r 已读取2行，第4个xlsx文件，打开中"), std::string::npos);
}

TEST(ReadXlsxToArray, LockFileNames) {
  EXPECT_TRUE(is_lock_file_name("~$翻译参照表01.xlsx"));
  EXPECT_TRUE(is_lock_file_name(".~lock.翻译参照表01.xlsx#"));
  // The ".~lock." prefix needs the closing '#' as well, while "~$" is enough alone but must stand
  // at the very start.
  EXPECT_FALSE(is_lock_file_name(".~lock.翻译参照表01.xlsx"));
  EXPECT_FALSE(is_lock_file_name("翻译参照表01.xlsx"));
  EXPECT_FALSE(is_lock_file_name("a~$翻译参照表01.xlsx"));
}

// Folder r/b stays ahead of r/a, since only names within one folder are sorted. r/b/x is a folder
// of its own although its path begins with r/b.
TEST(ReadXlsxToArray, OrderWithinEachFolderOnly) {
  std::vector<std::string> paths = {"r/b/翻译参照表10.xlsx", "r/b/翻译参照表9.xlsx", "r/a/翻译参照表2.xlsx",
                                    "r/a/翻译参照表1.xlsx", "r/b/x/翻译参照表1.xlsx"};
  order_workbooks(paths);
  EXPECT_EQ(paths, (std::vector<std::string>{"r/b/翻译参照表9.xlsx", "r/b/翻译参照表10.xlsx", "r/a/翻译参照表1.xlsx",
                                             "r/a/翻译参照表2.xlsx", "r/b/x/翻译参照表1.xlsx"}));
}

}  // namespace

namespace {

// Each workbook's rows come in a call of their own, in reading order, also
// with more workbooks than are read ahead; an unreadable one gives no call.
TEST(ReadXlsxEach, HandsOverOneWorkbookAtATimeInReadingOrder) {
  TempDir dir;
  std::vector<std::string> expected;
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "翻译参照表" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".xlsx";
    // The unreadable file sits in the middle, so the test also shows that the workbooks after it
    // are still delivered in order.
    if (n == 5) {
      write_text(dir / name, "not a workbook");
      continue;
    }
    put_workbook(dir.path(), name, "book" + std::to_string(n));
    expected.push_back("book" + std::to_string(n));
  }
  std::string out, whole_out;
  Console console(&out), whole_console(&whole_out);
  std::vector<std::string> calls;
  read_xlsx_each(dir.path(), console, [&](Rows& rows) {
    // A failed ASSERT returns from this lambda only; it guards the access to rows[0][0] below.
    ASSERT_EQ(rows.size(), 1u);
    calls.push_back(rows[0][0]);
  });
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(first_cells(read_xlsx_to_array(dir.path(), whole_console)), expected);
  // Both ways of reading must print the same text, including the error for the fifth file.
  EXPECT_EQ(out, whole_out);
}

}  // namespace

TEST(ReadXlsxToArray, AFolderThatCannotBeListedCountsAsUnread) {
  TempDir dir;
  put_workbook(dir.path(), "翻译参照表01.xlsx", "one");
  put_workbook(dir / "more", "翻译参照表02.xlsx", "two");
  // Only the listing of "more" is refused, so the workbook in the top folder is still read.
  test_support::Refused refused(platform::Operation::list_directory, {dir / "more"});
  std::string out;
  Console console(&out);
  std::vector<UnreadWorkbook> unread;
  const Rows rows = read_xlsx_to_array(dir.path(), console, &unread);
  EXPECT_EQ(first_cells(rows), (std::vector<std::string>{"one"}));
  ASSERT_EQ(unread.size(), 1u);
  // The entry's path is the folder the search started from, so the refused folder has to be looked
  // for in the reason.
  EXPECT_NE(unread[0].reason.find(dir / "more"), std::string::npos) << unread[0].reason;
}
