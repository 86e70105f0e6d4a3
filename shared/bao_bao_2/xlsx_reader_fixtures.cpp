/*
 * Assembles small workbooks in memory as zip bytes, some readable and some that the reader must
 * refuse. The XML parts are collected in a map from part name to content, which make_zip turns
 * into one archive. workbook_with wraps row markup in a worksheet and passes it to workbook_of,
 * which adds the relationships that lead a reader to the sheet. The refused files are built the
 * same way, or from raw bytes where the zip layer itself must not open.
 */
#include "xlsx_reader_fixtures.h"

#include <zip.h>

#include <cstdio>

namespace bao_bao_2::fixtures {
namespace {

// Serves both as the namespace bound to the r prefix and as the front of each relationship Type.
// The reader matches only the ends, such as "relationships|id" and "/worksheet".
const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string package_relationships() {
  return "<Relationships><Relationship Id=\"r\" Type=\"" + relationships +
         "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// A workbook whose first sheet is a chart sheet and whose second sheet
// holds the rows: a spreadsheet program saves this when a chart was moved
// to a sheet of its own in front of the data.
std::string chart_sheet_first() {
  // The order of the <sheet> elements decides: rC comes first and its Type ends in "/chartsheet",
  // so the reader refuses the workbook before it opens either sheet part.
  return make_zip({
      {"_rels/.rels", package_relationships()},
      {"xl/workbook.xml", "<workbook xmlns:r=\"" + relationships +
                              "\"><sheets><sheet name=\"图表\" r:id=\"rC\"/><sheet name=\"s\" r:id=\"rS\"/></sheets>"
                              "</workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rC\" Type=\"" + relationships +
           "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/><Relationship Id=\"rS\" Type=\"" + relationships +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/chartsheets/sheet1.xml", "<chartsheet><sheetViews/><drawing/></chartsheet>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>校验编号</t></is></c></row>"
       "</sheetData></worksheet>"},
  });
}

}  // namespace

std::string make_zip(const std::map<std::string, std::string>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // The archive takes over the buffer source and drops its reference when closed. This extra
  // reference keeps the written bytes readable afterwards; zip_source_free below gives it up.
  zip_source_keep(buffer);
  for (const auto& [name, content] : parts) {
    // The last argument 0 leaves the memory with the caller. libzip reads it only in zip_close, so
    // `parts` must stay unchanged until then.
    zip_source_t* s = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_int64_t i = zip_file_add(archive, name.c_str(), s, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
    // A fixed time keeps the bytes independent of when the archive is made.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(i), 0, 0);
  }
  // Compresses the parts and writes the archive into the buffer, so its size can be taken only
  // after this.
  zip_close(archive);
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

std::string workbook_with(const std::string& sheet_data, const std::string& sst, const std::string& sheet_prologue) {
  return workbook_of(sheet_prologue + "<worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>",
                     sst.empty() ? "" : "<sst>" + sst + "</sst>");
}

std::string workbook_of(const std::string& sheet, const std::string& sst) {
  std::map<std::string, std::string> parts = {
      {"_rels/.rels", package_relationships()},
      {"xl/workbook.xml",
       "<workbook xmlns:r=\"" + relationships + "\"><sheets><sheet name=\"s\" r:id=\"rS\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rS\" Type=\"" + relationships +
                                         "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                         "<Relationship Id=\"rT\" Type=\"" +
                                         relationships +
                                         "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                                         "</Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  // The rT relationship stays even without this part; the reader then takes the workbook as having
  // no shared strings.
  if (!sst.empty()) parts["xl/sharedStrings.xml"] = sst;
  return make_zip(parts);
}

std::vector<HostileWorkbook> hostile_workbooks() {
  const std::string good = workbook_with(
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>校验编号</t></is></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>package</t></is></c></row>");
  // A compound file: the signature, then what would be the encrypted package.
  const std::string compound =
      std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(56, '\0') + "EncryptionInfo EncryptedPackage";
  // For over_cell_cap, XFD is column 24*676 + 6*26 + 4 = 16384, so both references are in range,
  // but 1048576 rows times 16384 columns far exceeds 4000000. In "1A" the digit ends the letters,
  // leaving "A" unread. Index 3 fails against a single shared string.
  return {
      {"cut_short", good.substr(0, good.size() / 2), "Not a zip archive"},
      {"not_a_zip", "校验编号,关键字,原文\n000000,K,Text\n", "Not a zip archive"},
      {"encrypted", compound, "加密的表格"},
      {"doctype", workbook_with("<row><c><v>&e;</v></c></row>", "", "<!DOCTYPE worksheet [<!ENTITY e \"x\">]>"),
       "document type declarations are not allowed"},
      {"over_cell_cap", workbook_with("<row r=\"1\"><c r=\"XFD1\"/></row><row r=\"1048576\"><c r=\"A1048576\"/></row>"),
       "超过4000000个单元格"},
      {"bad_cell_reference", workbook_with("<row><c r=\"1A\"><v>1</v></c></row>"), "bad cell reference '1A'"},
      {"shared_string_out_of_range", workbook_with("<row><c t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>"),
       "index '3' out of range"},
      {"chart_sheet_first", chart_sheet_first(), "第一个工作表是“chartsheet”，不是普通工作表"},
  };
}

}  // namespace bao_bao_2::fixtures
