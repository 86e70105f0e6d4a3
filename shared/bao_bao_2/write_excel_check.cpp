#include "write_excel_check.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <memory>
#include <system_error>

namespace bao_bao_2 {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool is_xml_part(std::string_view name) { return ends_with(name, ".xml") || ends_with(name, ".rels"); }

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The part at `index`, whole, into `out`. False when it cannot be read.
bool read_part(zip_t* archive, zip_uint64_t index, std::string& out) {
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) return false;
  out.clear();
  char buffer[1 << 16];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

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

std::string save_failure(const std::string& path, int library_error, int system_error) {
  const std::string reason = is_file_failure(library_error) && system_error != 0
                                 ? std::system_category().message(system_error)
                                 : std::string(lxw_strerror(static_cast<lxw_error>(library_error)));
  return "cannot save workbook '" + path + "': " + reason;
}

bool xml_part_whole(std::string_view xml) {
  // The root element: the first tag that is no declaration, processing
  // instruction or comment.
  std::size_t at = 0;
  for (;;) {
    at = xml.find('<', at);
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
  const std::size_t start_tag_end = xml.find('>', name_end);
  if (start_tag_end == std::string_view::npos) return false;
  if (xml[start_tag_end - 1] == '/') return start_tag_end + 1 == end;  // a root without content
  return ends_with(body, "</" + std::string(name) + ">");
}

bool workbook_parts_whole(std::string_view bytes, std::string& err) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    err = std::string("cannot read the saved package: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return false;
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_source_free(source);
    err = std::string("cannot read the saved package: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return false;
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::string part;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr || !is_xml_part(name)) continue;
    if (!read_part(archive.get(), static_cast<zip_uint64_t>(i), part)) {
      err = std::string("cannot read part '") + name + "' of the saved package: " + zip_strerror(archive.get());
      return false;
    }
    if (!xml_part_whole(part)) {
      err = std::string("part '") + name + "' was cut short while the workbook was put together";
      return false;
    }
  }
  return true;
}

}  // namespace bao_bao_2
