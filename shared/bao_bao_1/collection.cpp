/*
 * Builds, reads, merges and writes collections, and turns failures into console reports.
 * include_dictionary makes a collection out of game packages by handing the search results to
 * PackageCollecting. Stored collections are loaded by read_collection, which leaves the reporting
 * to its caller; read_include_dictionary reports a failure and returns an empty collection. As
 * that result looks the same as a file with no packages, write_addon_include_dictionary calls
 * read_collection itself, so that it never writes over a file it could not read.
 */
#include "collection.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "json_text.h"
#include "language_package.h"
#include "package_collecting.h"
#include "platform/platform.h"
#include "search_all_dir.h"
#include "texts/texts.h"

// Three outcomes: false with err for a malformed document, true with strings set for a package of
// the wanted language, and true with strings null when there is nothing to take. Callers must
// therefore test strings even after true.
bool take_package_strings(json::Value& document, const std::string& language, json::Value*& strings, std::string& err) {
  strings = nullptr;
  json::Value* package = nullptr;
  if (!find_localisation_package(document, package, err)) return false;
  if (package == nullptr) return true;
  const json::Value* tag = nullptr;
  if (!find_package_language(*package, tag, err)) return false;
  // A language tag that is not a string counts as another language, so the package is passed over
  // without an error.
  if (!tag->is_string() || tag->text() != language) return true;
  return find_package_strings(*package, strings, err);
}

Collection include_dictionary(const std::string& start, const std::string& fragment, const std::string& language,
                              Console& console) {
  console.write(collecting_search_text(fragment));
  PackageCollecting collecting(search_all_dir(start, fragment, &console), language);
  return collecting.finish(console);
}

bool read_collection(const std::string& path, Collection& out, std::string& err) {
  json::Value document;
  if (!json::read_file(path, document, err)) return false;
  if (!document.is_object()) {
    err = texts::json_file_fault(path, texts::top_level_not_object());
    return false;
  }
  // document is local and not used again, so its members are moved out instead of being copied.
  out = std::move(document.members());
  return true;
}

Collection read_include_dictionary(const std::string& path, Console& console) {
  Collection collection;
  std::string err;
  if (!read_collection(path, collection, err)) {
    console.error_report(err);
    return Collection();
  }
  return collection;
}

namespace {

// A collection that a later tool makes: its absence is reported as normal.
Collection read_made_later(const std::string& path, const char* made_by, Console& console) {
  // Absence gets its own message, naming the tool that makes the collection; a file that exists
  // but is unreadable still gets the ordinary error report.
  if (platform::exists(path)) return read_include_dictionary(path, console);
  console.error_report(texts::collection_not_made_yet(path, made_by));
  return Collection();
}

}  // namespace

// n must be from 1 to 4, as it indexes both tables unchecked. With n = 3 and steps = 5 the line is
// "打开百度翻译(3/5)", and the machine collection is read.
Collection read_working_collection(const std::string& folder, int n, int steps, Console& console) {
  static const char* const labels[] = {"打开原文(", "打开译文(", "打开百度翻译(", "打开定稿("};
  static const char* const names[] = {source_collection_name, official_collection_name, machine_collection_name,
                                      final_collection_name};
  console.print(labels[n - 1] + std::to_string(n) + "/" + std::to_string(steps) + ")");
  const std::string path = folder + "/" + names[n - 1];
  if (n == 3) return read_made_later(path, "autotrans", console);
  if (n == 4) return read_made_later(path, "finalizer", console);
  return read_include_dictionary(path, console);
}

WorkingCollections read_working_collections(const std::string& folder, int steps, Console& console) {
  WorkingCollections c;
  c.source = read_working_collection(folder, 1, steps, console);
  c.official = read_working_collection(folder, 2, steps, console);
  c.machine = read_working_collection(folder, 3, steps, console);
  c.final_collection = read_working_collection(folder, 4, steps, console);
  return c;
}

bool write_include_dictionary(const std::string& path, const Collection& collection, Console& console) {
  std::string err;
  if (json::write_file(path, collection, err)) return true;
  console.error_report(err);
  return false;
}

bool write_include_dictionary(const std::string& path, const Collection& collection, json::MemberTexts& kept,
                              Console& console) {
  std::string err;
  if (json::write_file(path, collection, kept, err)) return true;
  console.error_report(err);
  return false;
}

// The merge happens in memory and the file is written once at the end, so a false return halfway
// through leaves the stored file as it was.
bool write_addon_include_dictionary(const std::string& path, const Collection& new_data, Console& console) {
  Collection stored;
  std::string err;
  if (!read_collection(path, stored, err)) {
    console.error_report(err);
    // Only a missing file counts as an empty collection; anything else that
    // is there but unreadable stays untouched.
    if (platform::exists(path)) return false;
    stored = Collection();
  }

  for (const json::Member& package : new_data) {
    // An empty package adds nothing, so it is skipped before the type check and is not taken for a
    // malformed one.
    if (package.value.is_empty()) continue;
    if (!package.value.is_object()) {
      console.error_report(texts::package_not_object(package.key));
      return false;
    }
    json::Value* stored_package = stored.find(package.key);
    // There is nothing to merge with, so the package is taken whole, including any empty values in
    // it. It is cloned because new_data is const and stays with the caller.
    if (stored_package == nullptr || stored_package->is_empty()) {
      stored.set(package.key, package.value.clone());
      continue;
    }
    if (!stored_package->is_object()) {
      console.error_report(texts::stored_package_not_object(path, package.key));
      return false;
    }
    json::Object& texts = stored_package->members();
    for (const json::Member& text : package.value.members()) {
      // Empty new values never erase stored ones: {"a":"old"} merged with {"a":"","b":"x"} gives
      // {"a":"old","b":"x"}.
      if (!text.value.is_empty()) texts.set(text.key, text.value.clone());
    }
  }

  if (json::write_file(path, stored, err)) return true;
  console.error_report(err);
  return false;
}
