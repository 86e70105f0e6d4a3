/*
 * Merges a folder of language files into the final collection while holding only a few parsed
 * files at once. Workers run read_file on the paths ahead; the calling thread takes the results in
 * path order and does the reporting, counting and merging itself. A package key with one file is
 * merged as soon as that file is taken, while one with several waits until the folder is read, so
 * that its last stored file wins. The paths, keys and validity flags are complete before the
 * workers start and only read after that.
 */
#include "merge_folder.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/language_package.h"
#include "bao_bao_1/search_all_dir.h"
#include "console/console.h"
#include "platform/platform.h"
#include "texts/texts.h"
#include "threads/read_ahead.h"
#include "utf8/utf8.h"

namespace {

// Files read ahead of the one being merged.
constexpr std::size_t kAhead = 8;

// One file of the merge folder as a worker read it.
struct FileRead {
  enum class Outcome { bad_key, unreadable, malformed, skipped, stored };
  Outcome outcome = Outcome::skipped;
  std::string err;
  json::Value strings;  // stored: the file's Strings
};

// Runs on a worker, so a fault goes into the outcome and `err` for the caller to print in its
// turn. A file that parses but yields no Strings keeps the default outcome, skipped.
FileRead read_file(const std::string& path, bool valid_key, const std::string& language) {
  FileRead r;
  if (!valid_key) {
    r.outcome = FileRead::Outcome::bad_key;
    return r;
  }
  std::string text;
  if (!platform::read_whole_file(path, text, r.err)) {
    r.outcome = FileRead::Outcome::unreadable;
    return r;
  }
  json::Value document;
  json::Value* strings = nullptr;
  if (!json::parse(text, document, r.err) || !take_package_strings(document, language, strings, r.err)) {
    r.err = texts::json_file_fault(path, r.err);
    r.outcome = FileRead::Outcome::malformed;
    return r;
  }
  if (strings == nullptr) return r;
  r.strings = std::move(*strings);
  r.outcome = FileRead::Outcome::stored;
  return r;
}

}  // namespace

MergedFolder read_and_merge(const std::string& folder, const std::string& fragment, const std::string& language,
                            const std::function<MergeTarget()>& target, bool simple_filter, Console& console) {
  console.write("查询" + fragment + "文件");
  const std::vector<std::string> paths = search_all_dir(folder, fragment, &console);
  const std::string found = std::to_string(paths.size());
  console.print("共有" + found + "个文件");

  std::vector<std::string> keys;
  std::vector<bool> valid;
  std::unordered_map<std::string, std::size_t> files_of_key;
  keys.reserve(paths.size());
  valid.reserve(paths.size());
  for (const std::string& path : paths) {
    keys.push_back(package_key_of(path));
    valid.push_back(is_valid_utf8(keys.back()));
    // Counts paths before any is read: a key with two files, one of them malformed, still counts
    // 2, and its good file is held for the closing loop.
    ++files_of_key[keys.back()];
  }

  threads::ReadAhead<FileRead> reading(paths.size(), threads::ReadAhead<FileRead>::workers_beside_one(2), kAhead,
                                       [&](std::size_t i) { return read_file(paths[i], valid[i], language); });
  const MergeTarget into = target();
  const bool merging = into.source != nullptr && into.final_collection != nullptr;

  MergedFolder done;
  std::vector<std::size_t> texts;                // per package: texts of the file that holds its place
  std::vector<std::optional<json::Value>> held;  // per package met more than once: its last stored Strings
  std::unordered_map<std::string, std::size_t> place;
  std::size_t opened = 0, stored = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    FileRead r = reading.take(i);
    switch (r.outcome) {
      case FileRead::Outcome::bad_key:
        console.error_report(texts::package_folder_not_utf8(printable_utf8(paths[i])));
        continue;
      case FileRead::Outcome::unreadable:
        console.error_report(r.err);
        continue;
      case FileRead::Outcome::malformed:
        ++opened;
        console.error_report(r.err);
        continue;
      case FileRead::Outcome::skipped:
        ++opened;
        continue;
      case FileRead::Outcome::stored:
        ++opened;
        break;
    }
    const std::size_t size = r.strings.members().size();
    stored += size;
    // A package keeps the place its first stored file gave it; later files of the key find that
    // slot again.
    const auto [at, fresh] = place.emplace(keys[i], done.merges.size());
    if (fresh) {
      done.merges.emplace_back();
      texts.push_back(0);
      held.emplace_back();
    }
    // Replaced, not added: files of one key with 3 and then 5 texts leave 5 here, while `stored`
    // grows by 8.
    texts[at->second] = size;
    if (files_of_key[keys[i]] > 1) {
      held[at->second] = std::move(r.strings);
    } else if (merging) {
      done.merges[at->second] = merge_package(keys[i], r.strings, *into.source, *into.final_collection, simple_filter);
    }
    console.progress("录入文件：" + std::to_string(opened) + "/" + found + "个，录入总数：" + std::to_string(stored) +
                     "条");
  }
  // The map's order does not matter, since each result goes to its own place in `merges`.
  for (const auto& [key, at] : place) {
    done.total += texts[at];
    if (merging && held[at])
      done.merges[at] = merge_package(key, *held[at], *into.source, *into.final_collection, simple_filter);
  }
  return done;
}
