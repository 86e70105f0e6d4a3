/*
 * Turns a list of paths into a Collection by splitting the work between threads. The constructor
 * starts a ReadAhead whose job makes one PackageRead from one path, and `finish` takes those
 * results by index, printing and storing as it goes. Faults travel back as text in the
 * PackageRead, so the reading functions print nothing themselves.
 */
#include "package_collecting.h"

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "collection.h"
#include "console/console.h"
#include "json_text.h"
#include "language_package.h"
#include "platform/platform.h"
#include "texts/texts.h"
#include "threads/read_ahead.h"
#include "utf8/utf8.h"

namespace {

// What reading one found file gave.
struct PackageRead {
  bool opened = false;  // the file could be read
  bool stored = false;  // `strings` is to be stored
  std::string failure;  // not empty: to be reported, the file left out
  std::string key;      // the package key
  json::Value strings;
};

PackageRead read_package(const std::string& path, const std::string& language) {
  PackageRead r;
  r.key = package_key_of(path);
  if (!is_valid_utf8(r.key)) {
    r.failure = texts::package_folder_not_utf8(printable_utf8(path));
    return r;
  }
  std::string text, err;
  if (!platform::read_whole_file(path, text, err)) {
    r.failure = err;
    return r;
  }
  // Set before parsing, so a malformed file still counts as opened in the progress line.
  r.opened = true;
  json::Value document;
  if (!json::parse(text, document, err)) {
    r.failure = texts::json_file_fault(path, err);
    return r;
  }
  json::Value* strings = nullptr;
  if (!take_package_strings(document, language, strings, err)) {
    r.failure = texts::json_file_fault(path, err);
    return r;
  }
  // No strings is no fault: `failure` stays empty and `finish` passes over the file silently.
  if (strings == nullptr) return r;
  r.strings = std::move(*strings);
  r.stored = true;
  return r;
}

// On a worker thread nothing may escape: a file too large for memory is
// reported like any other file that cannot be read.
PackageRead read_package_caught(const std::string& path, const std::string& language) {
  // bad_alloc derives from std::exception, so its handler must come first. Both handlers return a
  // fresh PackageRead, with `opened` false even if the parsing failed.
  try {
    return read_package(path, language);
  } catch (const std::bad_alloc&) {
    PackageRead r;
    r.failure = texts::out_of_memory_reading(path);
    return r;
  } catch (const std::exception& e) {
    PackageRead r;
    r.failure = texts::file_work_failed(path, e.what());
    return r;
  }
}

}  // namespace

std::string collecting_search_text(const std::string& fragment) { return "查询" + fragment + "文件"; }

struct PackageCollecting::Reads {
  threads::ReadAhead<PackageRead> ahead;
  // `found` is captured by reference and must outlive the workers; `language` is copied, as the
  // caller's string may be gone by then.
  Reads(const std::vector<std::string>& found, const std::string& language)
      : ahead(found.size(), threads::ReadAhead<PackageRead>::workers_beside_one(8), found.size(),
              [&found, language](std::size_t i) { return read_package_caught(found[i], language); }) {}
};

// `found_` is declared before `reads_`, so it is filled before the workers start and destroyed
// after them.
PackageCollecting::PackageCollecting(std::vector<std::string> found, const std::string& language)
    : found_(std::move(found)), reads_(std::make_unique<Reads>(found_, language)) {}

PackageCollecting::~PackageCollecting() = default;

Collection PackageCollecting::finish(Console& console) {
  const std::string found = std::to_string(found_.size());
  console.print("共有" + found + "个文件");

  Collection result;
  std::size_t opened = 0, stored = 0;
  for (std::size_t i = 0; i < found_.size(); ++i) {
    PackageRead r = reads_->ahead.take(i);
    if (r.opened) ++opened;
    if (!r.failure.empty()) {
      console.error_report(r.failure);
      continue;
    }
    if (!r.stored) continue;
    // Counted before the move below. With files of 10 strings, malformed, and 5 strings, the lines
    // show 1/3 with 10, then 3/3 with 15.
    stored += r.strings.members().size();
    result.set(r.key, std::move(r.strings));
    console.progress("录入文件：" + std::to_string(opened) + "/" + found + "个，录入总数：" + std::to_string(stored) +
                     "条");
  }
  // Leaves `reads_` null, hence the single call.
  reads_.reset();
  return result;
}
