/*
 * Runs write_excel into temporary folders, then reads the workbooks back and compares cells, file
 * names and console text with what is expected. The rows carry their own index as text, so a lost,
 * repeated or misplaced row shows up at the borders between workbooks. Failures are provoked by
 * folders standing where a workbook should go, or by a target folder that is missing.
 */
#include "write_excel.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "xlsx_package.h"
#include "xlsx_reader.h"

namespace {

using namespace bao_bao_2;
using test_support::TempDir;

// A failed read is recorded but does not stop the test, as a helper returning a value cannot use
// ASSERT; callers that index into the result mostly check its size first.
Rows read_back(const std::string& path) {
  Rows rows;
  std::string err;
  EXPECT_TRUE(read_workbook_file(path, rows, err)) << err;
  return rows;
}

// Cells without a value are read back as "None", up to the width of the header. So {"pkg"} is
// expected as "pkg" and seven times "None". A row longer than `width` would be cut.
Row padded(Row row, std::size_t width = 8) {
  row.resize(width, "None");
  return row;
}

// Rows "p0", "p1", … of one cell each.
Rows numbered_rows(std::size_t n) {
  Rows rows;
  for (std::size_t i = 0; i < n; ++i) rows.push_back({"p" + std::to_string(i)});
  return rows;
}

TEST(WriteExcel, SmallSetWithItsConsoleText) {
  TempDir dir;
  std::string out;
  Console console(&out);
  const Rows rows = {{"pkg"}, {"000000", "KEY", "English", "", "机器", "", "", ""}};
  EXPECT_TRUE(write_excel(review_header_row(), rows, dir.path(), console).empty());
  const std::string path = dir / "翻译参照表01.xlsx";
  // Progress lines start with "\r" and have no line end, so each overwrites the one before; the
  // save line therefore begins with "\n" to leave the last of them standing.
  EXPECT_EQ(out,
            "正在创建第1个表\n"
            "\r 该表写入： 1 行，总行文写入： 1"
            "\r 该表写入： 2 行，总行文写入： 2"
            "\n正在保存表格，路径为" +
                path +
                " 内容正在写入，可能需要几分钟，请勿终止程序...\n"
                "存储表格(7/7)！\n");
  const Rows back = read_back(path);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], review_header_row());
  EXPECT_EQ(back[1], padded({"pkg"}));
  // The empty fourth text was written as no cell, so it comes back as "None" just like the three
  // at the end.
  EXPECT_EQ(back[2], padded({"000000", "KEY", "English", "None", "机器"}));
  // Only the workbook, no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(WriteExcel, DataSheetFirstAndAnEmptySheetBehindIt) {
  TempDir dir;
  std::string out;
  Console console(&out);
  write_excel(review_header_row(), {{"pkg"}}, dir.path(), console);
  std::string bytes, err;
  ASSERT_TRUE(platform::read_whole_file(dir / "翻译参照表01.xlsx", bytes, err)) << err;
  XlsxPackage package;
  ASSERT_TRUE(package.open(bytes, err)) << err;
  std::string workbook;
  ASSERT_TRUE(package.read(
      "xl/workbook.xml", 1 << 20,
      [&](const char* d, std::size_t n, bool, std::string&) {
        // The part may arrive in several pieces, so they are joined before the search.
        workbook.append(d, n);
        return true;
      },
      err));
  // The order of the sheet elements is the order of the tabs, so one search covers both names and
  // their places.
  EXPECT_NE(workbook.find("<sheet name=\"翻译参照表\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Sheet1\""),
            std::string::npos)
      << workbook;
  std::string second;
  ASSERT_TRUE(package.read(
      "xl/worksheets/sheet2.xml", 1 << 20,
      [&](const char* d, std::size_t n, bool, std::string&) {
        second.append(d, n);
        return true;
      },
      err));
  EXPECT_NE(second.find("<sheetData/>"), std::string::npos) << second;
}

TEST(WriteExcel, WorkbookCountAndRowSplit) {
  struct Case {
    std::size_t rows;
    std::vector<std::size_t> per_workbook;  // rows below the header
  };
  // With 10000 rows the third workbook is still made and holds the header alone.
  const Case cases[] = {{0, {0}}, {5000, {5000}}, {5001, {5000, 1}}, {10000, {5000, 5000, 0}}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string out;
    Console console(&out);
    write_excel(review_header_row(), numbered_rows(c.rows), dir.path(), console);
    // Index of the first row expected in the workbook at hand. For 5001 rows the first holds p0 to
    // p4999; `next` is then 5000, and the second begins and ends with p5000, as 5000 + 1 - 1 =
    // 5000.
    std::size_t next = 0;
    for (std::size_t k = 0; k < c.per_workbook.size(); ++k) {
      // The fixed "0" before the number suits sets of up to nine workbooks.
      const Rows back = read_back(dir.path() + "/翻译参照表0" + std::to_string(k + 1) + ".xlsx");
      ASSERT_EQ(back.size(), c.per_workbook[k] + 1) << c.rows << " rows, workbook " << k + 1;
      EXPECT_EQ(back[0], review_header_row());
      if (back.size() > 1) {
        EXPECT_EQ(back[1][0], "p" + std::to_string(next));
        EXPECT_EQ(back.back()[0], "p" + std::to_string(next + c.per_workbook[k] - 1));
      }
      next += c.per_workbook[k];
    }
    // One number past the end must be absent both on disk and in the console text, so no surplus
    // workbook goes unseen.
    EXPECT_FALSE(platform::exists(dir.path() + "/翻译参照表0" + std::to_string(c.per_workbook.size() + 1) + ".xlsx"));
    EXPECT_NE(out.find("正在创建第" + std::to_string(c.per_workbook.size()) + "个表\n"), std::string::npos);
    EXPECT_EQ(out.find("正在创建第" + std::to_string(c.per_workbook.size() + 1) + "个表\n"), std::string::npos);
  }
}

TEST(WriteExcel, TextsSurviveTheRoundTrip) {
  // The texts go in as the header with no rows below, so one workbook with one row holds them all.
  // The NUL case gives its length, 10, because a plain literal would end at the NUL.
  const Row texts = {
      "line\nend\r\nand\rcr",        "tab\there",
      "  leading and trailing  ",    "😀 outside the BMP 𠀀",
      "literal _x000D_ and _x005F_", std::string("nul\0inside", 10),
      "\x01\x07\x1b control",        "\xEF\xBF\xBF noncharacter",
  };
  TempDir dir;
  std::string out;
  Console console(&out);
  write_excel(texts, {}, dir.path(), console);
  const Rows back = read_back(dir / "翻译参照表01.xlsx");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], texts);

  // Malformed UTF-8, such as an encoded lone surrogate, becomes U+FFFD.
  write_excel({"a\xED\xB0\x80z", "b\xC3"}, {}, dir.path(), console);
  // The three bytes of the surrogate become one U+FFFD, and so does the lone lead byte at the end.
  // This write also replaces the workbook of the first one.
  EXPECT_EQ(read_back(dir / "翻译参照表01.xlsx")[0], (Row{"a\xEF\xBF\xBDz", "b\xEF\xBF\xBD"}));
}

TEST(WriteExcel, UnsavableWorkbookIsReportedAndTheSetGoesOn) {
  TempDir dir;
  // A folder in the way of the first workbook.
  std::filesystem::create_directories(dir.path() + "/翻译参照表01.xlsx");
  std::string out;
  Console console(&out);
  const std::vector<UnsavedWorkbook> unsaved =
      write_excel(review_header_row(), numbered_rows(5001), dir.path(), console);
  ASSERT_EQ(unsaved.size(), 1u);
  EXPECT_EQ(unsaved[0].path, dir / "翻译参照表01.xlsx");
  const std::string in_the_way = texts::file_failure(texts::FileStep::write, dir / "翻译参照表01.xlsx", EISDIR);
  EXPECT_EQ(unsaved[0].reason, in_the_way);
  const std::string save_line = "\n正在保存表格，路径为" + dir.path() +
                                "/翻译参照表01.xlsx 内容正在写入，可能需要几分钟，请勿终止程序...\n------- error:\n";
  EXPECT_NE(out.find(save_line), std::string::npos) << out.substr(out.size() - 400);
  // The second workbook's text is held back until the first save has ended, so the report stands
  // before "正在创建第2个表" although the two overlap in time.
  EXPECT_NE(out.find("------- error:\n" + in_the_way + "\n正在创建第2个表\n"), std::string::npos)
      << out.substr(out.size() - 400);
  const Rows second = read_back(dir / "翻译参照表02.xlsx");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1][0], "p5000");  // the first workbook's rows are not moved on
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/翻译参照表01.xlsx"));

  // Saves run beside the building of the next workbook; the reports still
  // come right after their own save lines.
  for (const char* blocked : {"翻译参照表02.xlsx", "翻译参照表03.xlsx"}) {
    TempDir three;
    std::filesystem::create_directories(three.path() + "/" + blocked);
    std::string text;
    Console c(&text);
    // 10000 rows make three workbooks, so blocking 02 tests a failure in the middle and blocking
    // 03 one that is only collected after the loop.
    const std::vector<UnsavedWorkbook> failed = write_excel(review_header_row(), numbered_rows(10000), three.path(), c);
    ASSERT_EQ(failed.size(), 1u) << blocked;
    EXPECT_EQ(failed[0].path, three.path() + "/" + blocked);
    const std::string report = std::string(" 内容正在写入，可能需要几分钟，请勿终止程序...\n------- error:\n") +
                               texts::file_failure(texts::FileStep::write, three.path() + "/" + blocked, EISDIR) + "\n";
    // What must follow the report directly: the third workbook's first line, or the closing line
    // when the last workbook failed.
    const std::string after = blocked == std::string("翻译参照表02.xlsx") ? "正在创建第3个表\n" : "存储表格(7/7)！\n";
    EXPECT_NE(text.find(report + after), std::string::npos) << blocked;
    // First and last occurrence being the same means the failure was reported exactly once.
    EXPECT_EQ(text.find("------- error:"), text.rfind("------- error:")) << blocked;
    const std::string last = "存储表格(7/7)！\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
  }

  // A missing folder: every workbook is reported, nothing is created.
  std::string out2;
  Console console2(&out2);
  // Even an empty list makes one workbook, hence one failure.
  EXPECT_EQ(write_excel(review_header_row(), {}, dir / "missing", console2).size(), 1u);
  EXPECT_NE(out2.find("------- error:\n"), std::string::npos);
  EXPECT_NE(out2.find("存储表格(7/7)！\n"), std::string::npos);
}

// Rows handed over one at a time make the same set as the list, each row
// taken once, in order.
TEST(WriteExcel, RowsTakenOneAtATime) {
  const Rows rows = numbered_rows(5001);
  TempDir listed, taken;
  std::string listed_text, taken_text;
  Console listed_console(&listed_text), taken_console(&taken_text);
  write_excel(review_header_row(), rows, listed.path(), listed_console);
  std::size_t next = 0;
  // A single row is overwritten on each call, which the contract of NextRow allows; a writer that
  // kept the previous reference would produce wrong cells here.
  Row row;
  write_excel(
      review_header_row(), rows.size(),
      [&]() -> const Row& {
        // at() throws if more rows are asked for than were announced, and the check of `next`
        // below catches too few.
        row = rows.at(next++);
        return row;
      },
      taken.path(), taken_console);
  EXPECT_EQ(next, rows.size());
  for (const char* name : {"翻译参照表01.xlsx", "翻译参照表02.xlsx"}) {
    EXPECT_EQ(read_back(taken / name), read_back(listed / name)) << name;
  }
  EXPECT_FALSE(platform::exists(taken / "翻译参照表03.xlsx"));
  std::size_t at = 0;
  // The save lines name the folder, which differs between the two runs, so the paths are made
  // equal before the texts are compared.
  while ((at = listed_text.find(listed.path(), at)) != std::string::npos)
    listed_text.replace(at, listed.path().size(), taken.path());
  EXPECT_EQ(taken_text, listed_text);
}

}  // namespace
