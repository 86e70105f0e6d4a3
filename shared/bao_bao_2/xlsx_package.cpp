/*
 * Gives access to the parts of a zip package held in memory, by way of libzip. A successful open
 * stores the archive that the other methods use; with a null archive they behave as for a package
 * without parts. The archive reads from the caller's bytes without copying them, so these must
 * stay unchanged in memory as long as the package is in use.
 */
#include "xlsx_package.h"

#include <zip.h>

#include <vector>
#include "texts/texts.h"

namespace bao_bao_2 {
XlsxPackage::~XlsxPackage() {
  // zip_discard closes the archive without writing and frees its source too.
  if (archive_ != nullptr) zip_discard(static_cast<zip_t*>(archive_));
}

bool XlsxPackage::open(std::string_view bytes, std::string& err, bool check_consistency) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    // The message belongs to `error`, so it is used before zip_error_fini releases it.
    err = texts::workbook_not_zip(zip_error_strerror(&error));
    zip_error_fini(&error);
    return false;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | (check_consistency ? ZIP_CHECKCONS : 0), &error);
  if (archive == nullptr) {
    err = texts::workbook_not_zip(zip_error_strerror(&error));
    zip_error_fini(&error);
    // The archive takes over the source only when opening succeeds; after a failure it must be
    // freed here.
    zip_source_free(source);
    return false;
  }
  zip_error_fini(&error);
  archive_ = archive;
  return true;
}

std::vector<std::string> XlsxPackage::part_names() const {
  std::vector<std::string> names;
  zip_t* archive = static_cast<zip_t*>(archive_);
  const zip_int64_t count = archive != nullptr ? zip_get_num_entries(archive, 0) : 0;
  for (zip_int64_t i = 0; i < count; ++i)
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  return names;
}

bool XlsxPackage::has(const std::string& name) const {
  return archive_ != nullptr && zip_name_locate(static_cast<zip_t*>(archive_), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

bool XlsxPackage::read(const std::string& name, std::uint64_t max_bytes,
                       const std::function<bool(const char*, std::size_t, bool, std::string&)>& piece,
                       std::string& err) const {
  zip_t* archive = static_cast<zip_t*>(archive_);
  zip_int64_t index = archive != nullptr ? zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE) : -1;
  if (index < 0) {
    err = texts::workbook_part_missing(name);
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    err = texts::workbook_part_unreadable(name, zip_strerror(archive));
    return false;
  }
  std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  bool ok = true;
  for (;;) {
    zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
    if (n < 0) {
      err = texts::workbook_part_unreadable(name, zip_file_strerror(file));
      ok = false;
      break;
    }
    // The limit counts unpacked bytes and is tested before the piece is handed on. With a limit of
    // 100000, a full first piece of 65536 passes and a full second one, making 131072, is refused.
    total += static_cast<std::uint64_t>(n);
    if (total > max_bytes) {
      err = texts::workbook_part_too_large(name, max_bytes);
      ok = false;
      break;
    }
    // The end is reported by an extra call with size 0 and `last` true, so even an empty part
    // gives the receiver one call to finish on.
    const bool last = n == 0;
    if (!piece(buffer.data(), static_cast<std::size_t>(n), last, err)) {
      // The receiver's own reason in `err` is wrapped with the part's name.
      err = texts::workbook_xml_fault(name, err);
      ok = false;
      break;
    }
    if (last) break;
  }
  zip_fclose(file);
  return ok;
}

}  // namespace bao_bao_2
