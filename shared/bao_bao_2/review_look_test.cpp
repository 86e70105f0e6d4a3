#include "review_look.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "write_excel.h"
#include "xlsx_package.h"
#include "xlsx_reader.h"

namespace {

using namespace bao_bao_2;
using test_support::TempDir;

// The text of part `name` of the workbook at `path`.
std::string part_of(const std::string& path, const std::string& name) {
  std::string bytes, err, text;
  EXPECT_TRUE(platform::read_whole_file(path, bytes, err)) << err;
  XlsxPackage package;
  EXPECT_TRUE(package.open(bytes, err)) << err;
  EXPECT_TRUE(package.read(
      name, 1 << 24,
      [&](const char* d, std::size_t n, bool, std::string&) {
        text.append(d, n);
        return true;
      },
      err))
      << name << ": " << err;
  return text;
}

bool holds(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(ReviewLook, WrappedLines) {
  struct Case {
    std::string text;
    double width;
    std::size_t lines;
  };
  const Case cases[] = {
      {"", 10, 1},
      {"123456789", 10, 1},   // nine columns fit a cell of ten
      {"1234567890", 10, 2},  // ten do not: a column is kept for the margins
      {"a\nb\n", 10, 3},      // every line end begins a line, the last an empty one
      {"a\n\nb", 10, 3},
      {"中文字", 7, 1},  // three wide characters take six columns
      {"中文字", 6, 2},
      {"é", 2, 1},                                                 // an accented letter is one column
      {std::string(45, 'x') + "\n" + std::string(5, 'y'), 10, 6},  // 5 lines, then 1
      {"abc", 0.5, 3},  // a cell narrower than one column: a line per character
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped_lines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST(ReviewLook, RowHeightFollowsTheTallestCell) {
  EXPECT_EQ(row_height({"000000", "KEY", "Short", "", "短", "", "", ""}), 0);
  EXPECT_EQ(row_height({"pkg"}), 0);
  // Three lines in the English column, two in the final translation.
  EXPECT_EQ(row_height({"000001", "KEY", "a\nb\nc", "", "", "x\ny", "", ""}), 3 * line_height);
  // A long key wraps in its medium-wide column.
  EXPECT_EQ(row_height({"000002", std::string(60, 'K'), "a"}), 3 * line_height);
  // No row is taller than a spreadsheet allows.
  EXPECT_EQ(row_height({"000003", "KEY", std::string(1000, '\n')}), highest_row);
}

TEST(ReviewLook, TypedIntoColumns) {
  for (std::size_t i = 0; i < column_count; ++i) {
    const auto column = static_cast<Column>(i);
    EXPECT_EQ(typed_into(column), i >= index_of(Column::corrected)) << column_title(column);
  }
}

// The laid-out workbook, seen through its parts: what a spreadsheet program
// shows, and the same values as without the layout.
TEST(ReviewLook, DataSheetIsLaidOutAndReadsBackTheSame) {
  const Rows rows = {
      {"pkg"},
      {"000000", "KEY", "Line one\nline two", "官方", "", "定稿", "", ""},
      {"000001", "K2", "Short", "", "机器", "", "", ""},
  };
  TempDir laid, plain;
  std::string out;
  Console console(&out);
  ASSERT_TRUE(write_excel(review_header_row(), rows, laid.path(), console, SheetLook::for_review).empty());
  ASSERT_TRUE(write_excel(review_header_row(), rows, plain.path(), console, SheetLook::values_only).empty());
  const std::string laid_book = laid / "翻译参照表01.xlsx";
  const std::string plain_book = plain / "翻译参照表01.xlsx";

  Rows laid_back, plain_back;
  std::string err;
  ASSERT_TRUE(read_workbook_file(laid_book, laid_back, err)) << err;
  ASSERT_TRUE(read_workbook_file(plain_book, plain_back, err)) << err;
  EXPECT_EQ(laid_back, plain_back);
  ASSERT_EQ(laid_back.size(), 4u);
  EXPECT_EQ(laid_back[1], (Row{"pkg", "None", "None", "None", "None", "None", "None", "None"}));

  const std::string sheet = part_of(laid_book, "xl/worksheets/sheet1.xml");
  // Column widths, each column with its format.
  EXPECT_TRUE(holds(sheet, "<col min=\"1\" max=\"1\" width=\"9.7109375\" style=\"1\" customWidth=\"1\"/>")) << sheet;
  EXPECT_TRUE(holds(sheet, "<col min=\"3\" max=\"3\" width=\"40.7109375\" style=\"2\"")) << sheet;
  EXPECT_TRUE(holds(sheet, "<col min=\"6\" max=\"6\" width=\"30.7109375\" style=\"3\"")) << sheet;
  // The header row frozen, formatted as a row and cell by cell.
  EXPECT_TRUE(holds(sheet, "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
  EXPECT_TRUE(holds(sheet, "<row r=\"1\" spans=\"1:8\" s=\"4\" customFormat=\"1\"><c r=\"A1\" s=\"4\" t=\"s\">"));
  // The package-header row set apart across the row.
  EXPECT_TRUE(holds(sheet, "<row r=\"2\" spans=\"1:8\" s=\"5\" customFormat=\"1\"><c r=\"A2\" s=\"5\" t=\"s\">"));
  // A data row of two lines is two lines high; a one-line row keeps the default.
  EXPECT_TRUE(holds(sheet, "<row r=\"3\" spans=\"1:8\" ht=\"30\" customHeight=\"1\">")) << sheet;
  EXPECT_TRUE(holds(sheet, "<row r=\"4\" spans=\"1:8\">"));
  // Each cell in its column's format: the typed-into "修正后定稿" shaded.
  EXPECT_TRUE(holds(sheet, "<c r=\"A3\" s=\"1\" t=\"s\">"));
  EXPECT_TRUE(holds(sheet, "<c r=\"C3\" s=\"2\" t=\"s\">"));
  EXPECT_TRUE(holds(sheet, "<c r=\"F3\" s=\"3\" t=\"s\">"));
  // The filter over the header and the rows, the print setup.
  EXPECT_TRUE(holds(sheet, "<autoFilter ref=\"A1:H4\"/>")) << sheet;
  EXPECT_TRUE(holds(sheet, "<printOptions gridLines=\"1\"/>")) << sheet;
  EXPECT_TRUE(holds(sheet, "<pageSetup paperSize=\"9\" fitToHeight=\"0\" orientation=\"landscape\"")) << sheet;
  EXPECT_TRUE(holds(sheet, "<pageSetUpPr fitToPage=\"1\"/>"));
  const std::string workbook = part_of(laid_book, "xl/workbook.xml");
  EXPECT_TRUE(holds(workbook, "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">'翻译参照表'!$1:$1"))
      << workbook;

  const std::string styles = part_of(laid_book, "xl/styles.xml");
  EXPECT_TRUE(holds(styles, "<fgColor rgb=\"FFFFF2CC\"/>"));  // the typed-into columns
  EXPECT_TRUE(holds(styles, "<fgColor rgb=\"FFD9E1F2\"/>"));  // the header row
  EXPECT_TRUE(holds(styles, "<fgColor rgb=\"FFE2EFDA\"/>"));  // package-header rows
  EXPECT_TRUE(holds(styles, "<alignment vertical=\"top\" wrapText=\"1\"/>"));

  // Without the layout: the values alone.
  const std::string bare = part_of(plain_book, "xl/worksheets/sheet1.xml");
  for (const char* piece : {"<cols>", "<pane", "<autoFilter", "<pageSetup", " s=\""}) {
    EXPECT_FALSE(holds(bare, piece)) << piece;
  }
}

// A workbook of the header row alone still has its filter and print setup.
TEST(ReviewLook, HeaderAloneIsFiltered) {
  TempDir dir;
  std::string out;
  Console console(&out);
  ASSERT_TRUE(write_excel(review_header_row(), {}, dir.path(), console).empty());
  const std::string sheet = part_of(dir / "翻译参照表01.xlsx", "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(holds(sheet, "<autoFilter ref=\"A1:H1\"/>")) << sheet;
}

}  // namespace
