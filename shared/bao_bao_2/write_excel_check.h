// Telling whether, and why, the save of a workbook failed.
//
// libxlsxwriter writes every part of a workbook into a temporary file first
// and does not notice when such a write fails (a full disk), so a part can
// go into the package cut short and a workbook that no spreadsheet program
// opens is saved as if all went well. So a workbook just saved is checked:
// each XML part must end with the end tag of its root element.
#pragma once

#include <string>
#include <string_view>

namespace bao_bao_2 {

// Why the workbook at `path` was not saved, when the library's save ended
// with the error `library_error` (an lxw_error) and the system had last
// reported `system_error` (an errno value, 0 for none): "cannot save
// workbook '<path>': " and the system's reason for a failed file operation
// ("No space left on device"), else the library's own text.
std::string save_failure(const std::string& path, int library_error, int system_error);

// True when the XML part `xml` ends, after trailing blanks, with the end of
// its root element ("</worksheet>", or "/>" of a root without content).
bool xml_part_whole(std::string_view xml);

// True when every XML part (".xml", ".rels") of the zip package in `bytes`
// is whole. False, with `err` naming the first part that is not, or saying
// why the package cannot be read.
bool workbook_parts_whole(std::string_view bytes, std::string& err);

}  // namespace bao_bao_2
