/*
 * Decides from the bytes of a saved workbook whether its XML parts are complete, and words the
 * failure when a save went wrong. workbook_parts_whole opens the package, unpacks the XML parts
 * one by one and stops at the first that xml_part_whole rejects. That test compares the root's
 * start tag with the end of the text; it does not parse what lies between.
 */
#include "write_excel_check.h"

#include <xlsxwriter.h>

#include <system_error>

#include "xlsx_package.h"
#include "xlsx_reader.h"
#include "texts/texts.h"

namespace bao_bao_2 {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// `end`.
bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool is_xml_part(std::string_view name) { return ends_with(name, ".xml") || ends_with(name, ".rels"); }

// True for the failures of the library that come from a file operation,
// which leaves the system's reason in errno.
bool is_file_failure(int e) {
  switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return true;
    default:
      return false;
  }
}

}  // namespace

// errno can hold a value unrelated to the library's error, so it counts only for file failures; a
// failed allocation with ENOSPC set still gets the library's text.
std::string save_failure(const std::string& path, int library_error, int system_error) {
  const std::string reason = is_file_failure(library_error) && system_error != 0
                                 ? texts::system_reason(std::error_code(system_error, std::system_category()))
                                 : std::string(lxw_strerror(static_cast<lxw_error>(library_error)));
  return texts::workbook_not_saved(path, reason);
}

bool xml_part_whole(std::string_view xml) {
  // The root element: the first tag that is no declaration, processing
  // instruction or comment.
  std::size_t at = 0;
  for (;;) {
    at = xml.find('<', at);
    // A '<' as the last character has no character after it to judge, so the part counts as cut
    // short before at + 1 is read.
    if (at == std::string_view::npos || at + 1 >= xml.size()) return false;
    if (xml[at + 1] != '?' && xml[at + 1] != '!') break;
    ++at;
  }
  std::size_t name_end = at + 1;
  while (name_end < xml.size() && !is_blank(xml[name_end]) && xml[name_end] != '/' && xml[name_end] != '>') ++name_end;
  const std::string_view name = xml.substr(at + 1, name_end - at - 1);
  if (name.empty()) return false;

  std::size_t end = xml.size();
  while (end > 0 && is_blank(xml[end - 1])) --end;
  const std::string_view body = xml.substr(0, end);
  // Searching from name_end, which is at least at + 2, keeps the look back at start_tag_end - 1
  // inside the text.
  const std::size_t start_tag_end = xml.find('>', name_end);
  if (start_tag_end == std::string_view::npos) return false;
  // Nothing but blanks may follow such a root: in "<Types/>" the '>' is at 7 and end is 8, so it
  // is whole.
  if (xml[start_tag_end - 1] == '/') return start_tag_end + 1 == end;  // a root without content
  return ends_with(body, "</" + std::string(name) + ">");
}

bool workbook_parts_whole(std::string_view bytes, std::string& err) {
  XlsxPackage package;
  if (!package.open(bytes, err, true)) {
    err = texts::workbook_saved_unreadable(err);
    return false;
  }
  std::string part;
  for (const std::string& name : package.part_names()) {
    if (!is_xml_part(name)) continue;
    // The callback appends piece after piece, so text left from the part before would spoil this
    // check.
    part.clear();
    const bool read = package.read(
        name, ReadLimits().part_bytes,
        [&part](const char* data, std::size_t size, bool, std::string&) {
          part.append(data, size);
          return true;
        },
        err);
    if (!read) {
      err = texts::workbook_saved_unreadable(err);
      return false;
    }
    if (!xml_part_whole(part)) {
      err = texts::workbook_part_cut_short(name);
      return false;
    }
  }
  return true;
}

}  // namespace bao_bao_2
