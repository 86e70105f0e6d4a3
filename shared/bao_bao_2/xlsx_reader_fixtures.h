// Small workbooks for the tests of the workbook reader and of the programs
// that read review workbooks: zip archives assembled part by part, and the
// kinds of file that must never be read as a workbook.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bao_bao_2::fixtures {

// A zip archive of the given parts (name → content), deflated.
std::string make_zip(const std::map<std::string, std::string>& parts);

// A workbook whose only sheet has `sheet_data` inside <sheetData>, with the
// shared strings `sst` (the <si> elements) when not empty, and
// `sheet_prologue` in front of the sheet's root element.
std::string workbook_with(const std::string& sheet_data, const std::string& sst = "",
                          const std::string& sheet_prologue = "");

// The same with whole documents: the sheet part `sheet`, and the shared
// strings part `sst` when not empty.
std::string workbook_of(const std::string& sheet, const std::string& sst = "");

// A file that the reader must refuse, and a fragment of the reason it gives.
struct HostileWorkbook {
  std::string kind;  // also the base name of its seed in the reader's fuzz corpus
  std::string bytes;
  std::string reason;
};

// One small file per kind: cut short, not a zip archive, encrypted, a
// document type declaration, over the cell cap, a bad cell reference, a
// shared-string index out of range, a chart sheet as the first sheet.
std::vector<HostileWorkbook> hostile_workbooks();

}  // namespace bao_bao_2::fixtures
