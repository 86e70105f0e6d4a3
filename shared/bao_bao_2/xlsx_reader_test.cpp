/*
 * Checks the workbook reader from two sides: stored workbooks are read by path through
 * read_workbook_file, and workbooks built in memory by the fixture helpers go to read_first_sheet.
 * Successful reads are compared as rows of text, in which an empty cell is "None" and short rows
 * are filled up to the width of the widest. Refused workbooks must give an error text that holds
 * the expected reason. The hostile workbooks come from one shared list, which two tests walk: one
 * reads them as built, the other reads their seeds from disk.
 */
#include "xlsx_reader.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/platform.h"
#include "xlsx_package.h"
#include "xlsx_reader_fixtures.h"

namespace {

using namespace bao_bao_2;
using fixtures::make_zip;
using fixtures::workbook_of;
using fixtures::workbook_with;

// The name is also that of the namespace bao_bao_2::fixtures. Before `::` C++ looks up only
// namespaces, types and templates, so `fixtures::make_zip` still finds the namespace, while a
// plain `fixtures` here is this string.
const std::string fixtures = BAO_BAO_2_FIXTURES;

// A failed read is recorded but does not end the test, as gtest's ASSERT macros need a function
// that returns void. The caller then goes on with whatever rows there are, so a test that indexes
// them must check their number first.
Rows read_fixture(const std::string& name) {
  Rows rows;
  std::string err;
  EXPECT_TRUE(read_workbook_file(fixtures + "/" + name, rows, err)) << err;
  return rows;
}

// Fills a row up to `width` with the reader's text for an empty cell: padded({"pkg.alpha"}, 9) is
// that text and eight times "None". A row longer than `width` would be cut.
Row padded(Row row, std::size_t width) {
  row.resize(width, "None");
  return row;
}

// The headings fill eight columns, but the last row has a styled empty cell in the ninth, so the
// whole sheet is nine wide and even the heading row ends in "None".
TEST(XlsxReader, WorkbookSavedByLibreOfficeAfterAnEdit) {
  const Rows rows = read_fixture("libreoffice_edit.xlsx");
  const Rows expected = {
      padded({"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"}, 9),
      padded({"pkg.alpha"}, 9),
      // Rich text joined; a styled empty cell in column 8.
      padded({"000000", "K_ONE", "Open the map", "打开地图", "None", "None", "打开航图", "None"}, 9),
      // Two paragraphs as a line end; typed numbers; a boolean, which
      // LibreOffice stores as the number 1.
      {"000001", "K_TWO", "Two lines\nsecond\ttab", "None", "42", "0.1", "人工：两行", "1", "None"},
      // Formulas as their text, an error formula too; styled empty cells to column 9.
      {"000002", "K_THREE", "  spaced  ", "=D3&\"!\"", "=1/0", "-2.5", "😀 非BMP", "None", "None"},
  };
  EXPECT_EQ(rows, expected);
}

// sheetgen's workbook of testdata/resave/原文集.locPak, saved again by
// LibreOffice: every text as written, but for the carriage returns, which
// LibreOffice itself turns into line feeds.
TEST(XlsxReader, OurWorkbookSavedAgainByLibreOffice) {
  const Rows rows = read_fixture("libreoffice_resave.xlsx");
  // Headings, the package row and seven texts make nine rows. This has to be an ASSERT: the checks
  // below index up to rows[8].
  ASSERT_EQ(rows.size(), 9u);
  // The text with a NUL needs its length given, or it would end at the NUL: "nul", the NUL, "in ",
  // and \x01 are 8 bytes. "ctl" is added apart because its c would otherwise be read as a further
  // hex digit of \x01. The literal _x000D_ and _x005F_ look like the escapes of the file format
  // and must still come back as plain text.
  const Row texts = {"cr\nlf\nend",
                     "tab\there",
                     "  spaced  ",
                     "😀 𠀀 non-BMP",
                     "literal _x000D_ and _x005F_",
                     std::string("nul\0in \x01", 8) + "ctl",
                     "\xEF\xBF\xBF end"};
  // Texts start in the third row: texts[0] is checked against rows[2] and texts[6] against
  // rows[8]. The column after each text has no value.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(rows[i + 2][2], texts[i]) << i;
    EXPECT_EQ(rows[i + 2][3], "None") << i;
  }
  // The two ends of the sheet fix the position of the rows between them: keys count from zero, so
  // the seventh text has 000006.
  EXPECT_EQ(rows[1][0], "pk");
  EXPECT_EQ(rows[8][0], "000006");
}

// Unlike in the workbook saved again above, a carriage return before a line feed is kept here. The
// empty third row must hold its place, and the last row pins the text forms of a date with its
// midnight, a number with an exponent and an error value.
TEST(XlsxReader, WorkbookAssembledByAnotherWriter) {
  const Rows rows = read_fixture("minimal_inline.xlsx");
  const Rows expected = {
      padded({"pkg.beta"}, 10),
      padded({"rich runs", "a\r\nb _x000D_ \t", "5", "False"}, 10),
      padded({}, 10),
      {"=UPPER(A1)", "=C2*2", "0", "2024-01-31T00:00:00", "1e+20", "#N/A", "None", "None", "None", "None"},
  };
  EXPECT_EQ(rows, expected);
}

TEST(XlsxReader, SharedStringsAndCellKinds) {
  // Gaps are filled by cell reference: B1 leaves a "None" in A1, row 2 is not in the file yet
  // comes out as a full row, and D3 makes all rows four wide. D3 points to string 2, the empty
  // one, and so reads as "None". String 1 joins its runs "ri" and "ch" and leaves out the phonetic
  // text in rPh. The number 3.0000 loses its zeros.
  const std::string bytes = workbook_with(
      "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>0</v></c></row>"
      "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c><c r=\"B3\" t=\"e\"><v>#REF!</v></c>"
      "<c r=\"C3\"><v>3.0000</v></c><c r=\"D3\" t=\"s\"><v>2</v></c></row>"
      // One shared string in several cells.
      "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>0</v></c><c r=\"B4\" t=\"s\"><v>0</v></c><c r=\"C4\" "
      "t=\"s\"><v>0</v></c></row>",
      "<si><t>first</t></si><si><r><t>ri</t></r><r><t>ch</t></r><rPh><t>ignored</t></rPh></si><si><t/></si>");
  Rows rows;
  std::string err;
  ASSERT_TRUE(read_first_sheet(bytes, rows, err)) << err;
  const Rows expected = {
      {"None", "rich", "first", "None"},
      {"None", "None", "None", "None"},
      {"True", "#REF!", "3", "None"},
      {"first", "first", "first", "None"},
  };
  EXPECT_EQ(rows, expected);
}

// A <row> inside a cell, as only a hostile file has, moves the rows on but
// leaves the open cell where it began.
TEST(XlsxReader, RowInsideACell) {
  // The inner row starts while the cell of "a" is open at A1. When that cell closes, "a" still
  // goes to A1. The cell of "b" has no reference, so it takes the first column of the row now
  // current and lands in A2, though it is written inside the first row.
  const std::string bytes = workbook_with(
      "<row><c t=\"inlineStr\"><is><t>a</t></is><row/></c><c t=\"inlineStr\"><is><t>b</t></is></c></row>");
  Rows rows;
  std::string err;
  ASSERT_TRUE(read_first_sheet(bytes, rows, err)) << err;
  EXPECT_EQ(rows, (Rows{{"a"}, {"b"}}));
}

// Elements and attributes count by their local names, whatever prefix they
// have; a name whose prefix is not declared where it stands, or a namespace
// declaration that XML forbids, makes the part unreadable.
TEST(XlsxReader, NamespacePrefixes) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string cell = "<c r=\"B1\" t=\"inlineStr\"><is><t>k</t></is></c>";
  // `root_attributes` is joined straight to the tag name, so it must be empty or begin with a
  // space.
  auto sheet = [](const std::string& root_attributes, const std::string& data) {
    return "<worksheet" + root_attributes + "><sheetData>" + data + "</sheetData></worksheet>";
  };
  // An empty `reason` marks a case that must be read and give `rows`. Otherwise `reason` need only
  // occur somewhere in the error, as the parser's message goes on after it, with a line number for
  // instance.
  struct Case {
    const char* what;
    std::string sheet;
    std::string sst;
    Rows rows;           // when read
    std::string reason;  // else
  };
  // In the case with declarations beside the cell reference, xmlns:r must not pass for the cell's
  // own r, or B1 would be lost. The two prefixes of the duplicate case both stand for urn:a, so
  // p:x and q:x are one name. The bar is refused because it separates namespace and local name in
  // the names expat gives.
  const Case cases[] = {
      {"a spreadsheet program's declarations and prefixed attributes",
       sheet(" xmlns=\"" + main +
                 "\" xmlns:r=\"urn:r\" xmlns:mc=\"urn:mc\" mc:Ignorable=\"x14ac\" xmlns:x14ac=\"urn:x14ac\"",
             "<row r=\"1\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
             "t=\"s\"><v>1</v></c></row>"),
       "<sst xmlns=\"" + main + "\"><si><t xml:space=\"preserve\"> a </t></si><si><r><t>b</t></r></si></sst>",
       {{" a ", "b"}},
       ""},
      {"prefixed elements",
       "<x:worksheet xmlns:x=\"" + main +
           "\"><x:sheetData><x:row><x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>k</x:t></x:is></x:c></x:row>"
           "</x:sheetData></x:worksheet>",
       "",
       {{"None", "k"}},
       ""},
      {"declarations beside the cell reference",
       sheet("", "<row><c xmlns=\"urn:m\" xmlns:r=\"urn:r\" r=\"B1\" t=\"inlineStr\"><is><t>k</t></is></c></row>"),
       "",
       {{"None", "k"}},
       ""},
      {"a prefix that is not declared",
       sheet("", "<row x14ac:dyDescent=\"1\">" + cell + "</row>"),
       "",
       {},
       "unbound prefix"},
      {"an element prefix that is not declared", sheet("", "<row><x:c/></row>"), "", {}, "unbound prefix"},
      {"a prefix used after its element ended",
       sheet("", "<row r=\"1\" xmlns:p=\"urn:p\"><c p:a=\"1\"/></row><row r=\"2\"><c p:a=\"1\"/></row>"),
       "",
       {},
       "unbound prefix"},
      {"a prefix not declared in the shared strings",
       sheet("", cell),
       "<sst><si><t p:a=\"1\">a</t></si></sst>",
       {},
       "unbound prefix"},
      {"a prefix declared empty", sheet(" xmlns:p=\"\"", cell), "", {}, "must not undeclare prefix"},
      {"one attribute twice through two prefixes",
       sheet(" xmlns:p=\"urn:a\" xmlns:q=\"urn:a\"", "<row p:x=\"1\" q:x=\"2\">" + cell + "</row>"),
       "",
       {},
       "duplicate attribute"},
      {"a name of two colons",
       sheet(" xmlns:a=\"urn:a\"", "<row a:b:c=\"1\">" + cell + "</row>"),
       "",
       {},
       "not well-formed"},
      {"the xml prefix bound elsewhere", sheet(" xmlns:xml=\"urn:x\"", cell), "", {}, "reserved prefix (xml)"},
      {"the xmlns prefix declared", sheet(" xmlns:xmlns=\"urn:x\"", cell), "", {}, "reserved prefix (xmlns)"},
      {"the xml namespace as the default",
       sheet(" xmlns=\"http://www.w3.org/XML/1998/namespace\"", cell),
       "",
       {},
       "reserved namespace"},
      {"a namespace name with a bar", sheet(" xmlns:p=\"urn:a|b\"", cell), "", {}, "syntax error"},
      {"a processing instruction with a prefix", sheet("", "<?p:i x?>" + cell), "", {}, "not well-formed"},
  };
  for (const Case& c : cases) {
    Rows rows;
    std::string err;
    const bool read = read_first_sheet(workbook_of(c.sheet, c.sst), rows, err);
    if (c.reason.empty()) {
      EXPECT_TRUE(read) << c.what << ": " << err;
      EXPECT_EQ(rows, c.rows) << c.what;
    } else {
      EXPECT_FALSE(read) << c.what;
      EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    }
  }
}

TEST(XlsxReader, FilesThatAreNotReadableWorkbooksFail) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  // The cases fail at successive stages: the archive, the workbook part, the sheet's XML, the list
  // of sheets and the root element of the sheet. An empty file counts as an archive without parts,
  // so its error names the missing workbook part and not a bad archive.
  const Case cases[] = {
      {"a spreadsheet program's lock file", ",reviewer,host,16.12.2026 04:20,file:///home/r/.config;\n",
       "Not a zip archive"},
      {"empty file", "", texts::workbook_part_missing("xl/workbook.xml")},
      {"malformed sheet XML", workbook_with("<row><c><v>1</v></row>"), "mismatched tag"},
      {"workbook without sheets", make_zip({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
       texts::workbook_no_sheet()},
      {"a worksheet's part that holds a chart sheet",
       make_zip(
           {{"xl/workbook.xml", "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet r:id=\"rS\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rS\" Type=\"" + rel +
                                               "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml", "<chartsheet><sheetData/></chartsheet>"}}),
       texts::workbook_first_sheet_not_worksheet("chartsheet")},
  };
  // The hostile kinds that the programs' tests and the fuzz corpus share.
  const std::vector<fixtures::HostileWorkbook> hostile = fixtures::hostile_workbooks();
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // `what` only points into the text of `kind`, so `hostile` must outlive `all`. The bytes and the
  // reason are copied.
  for (const fixtures::HostileWorkbook& h : hostile) all.push_back({h.kind.c_str(), h.bytes, h.reason});
  for (const Case& c : all) {
    // A failed read must leave the caller's rows as they were. Starting from a filled row shows a
    // reader that clears or fills them before it fails.
    Rows rows = {{"kept"}};
    std::string err;
    EXPECT_FALSE(read_first_sheet(c.bytes, rows, err)) << c.what;
    // An empty reason would be found in any text, even an empty one, so the error is checked on
    // its own.
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(rows, Rows{{"kept"}}) << c.what;
  }
}

TEST(XlsxReader, CapsStopHostileWorkbooks) {
  // A small file that inflates far past the part cap.
  std::string padding(std::size_t(1) << 20, ' ');
  // The spaces alone are 1048576 bytes, exactly the cap used below, and the markup around them
  // takes the part over it.
  const std::string bomb = workbook_with("<row><c><v>1</v></c></row>" + padding);
  // Under 20000 bytes for more than a mebibyte unpacked is a ratio above 50, so the size of the
  // file itself gives no warning.
  EXPECT_LT(bomb.size(), std::size_t(20000));
  const std::string many_cells =
      workbook_with("<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row><row><c><v>4</v></c></row>");
  // The file has one cell, but C3 spans three rows of three columns. Those 9 cells pass the cap of
  // 8, which shows that the cap counts the filled grid and not the cells written in the file.
  const std::string far_cell = workbook_with("<row r=\"3\"><c r=\"C3\"><v>1</v></c></row>");
  // Only string 0 is used by a cell. The cap of 2 must still stop the table of three.
  const std::string many_strings =
      workbook_with("<row><c t=\"s\"><v>0</v></c></row>", "<si><t>a</t></si><si><t>b</t></si><si><t>c</t></si>");
  struct Case {
    const char* what;
    const std::string& bytes;
    ReadLimits limits;
    std::string reason;
  };
  // The first limit bounds the unpacked bytes of a part, the second both the cells and the shared
  // strings. Each case leaves the other limit roomy, so only the one under test can stop the read.
  const Case cases[] = {
      {"zip bomb", bomb, {std::uint64_t(1) << 20, 100}, "解压后大于1048576字节"},
      {"too many cells", many_cells, {std::uint64_t(1) << 20, 3}, texts::workbook_too_many_cells(3)},
      {"one far cell", far_cell, {std::uint64_t(1) << 20, 8}, texts::workbook_too_many_cells(8)},
      {"too many shared strings", many_strings, {std::uint64_t(1) << 20, 2}, texts::workbook_too_many_strings(2)},
  };
  for (const Case& c : cases) {
    Rows rows;
    std::string err;
    EXPECT_TRUE(read_first_sheet(c.bytes, rows, err)) << c.what << ": " << err;  // within the default caps
    // The first read has filled `rows`, and a failed read leaves them alone, so without this the
    // check for empty rows would fail.
    rows.clear();
    EXPECT_FALSE(read_first_sheet(c.bytes, rows, err, c.limits)) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_TRUE(rows.empty()) << c.what;
  }
}

// The fuzz corpus holds a seed of every hostile kind, and each still fails
// for its reason (xlsx_reader_seeds writes them).
TEST(XlsxReader, FuzzCorpusHoldsEveryHostileKind) {
  // A kind added to the shared list fails here until its seed is written into the corpus. Seeds
  // are judged by the reason they fail for, not by equal bytes.
  for (const fixtures::HostileWorkbook& h : fixtures::hostile_workbooks()) {
    const std::string path = std::string(XLSX_READER_FUZZ_CORPUS) + "/" + h.kind + ".xlsx";
    std::string bytes, err;
    ASSERT_TRUE(platform::read_whole_file(path, bytes, err)) << err;
    EXPECT_LT(bytes.size(), std::size_t(4096)) << h.kind;
    Rows rows;
    EXPECT_FALSE(read_first_sheet(bytes, rows, err)) << h.kind;
    EXPECT_NE(err.find(h.reason), std::string::npos) << h.kind << ": " << err;
  }
}

TEST(XlsxReader, MissingFileFails) {
  Rows rows;
  std::string err;
  EXPECT_FALSE(read_workbook_file(fixtures + "/no-such.xlsx", rows, err));
  // The error must name the file, so that a user who gave several can tell which one is meant.
  EXPECT_NE(err.find("no-such.xlsx"), std::string::npos);
}

}  // namespace
