#include "collection.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "json_text.h"
#include "language_package.h"
#include "platform/platform.h"
#include "search_all_dir.h"
#include "utf8/utf8.h"

namespace {

// Finds the Strings of a language package file of `language`: true with
// `strings` null when the file is to be skipped without a message; false
// with `err` when it cannot be collected.
bool take_strings(json::Value& document, const std::string& language, json::Value*& strings, std::string& err) {
  strings = nullptr;
  json::Value* package = nullptr;
  if (!find_localisation_package(document, package, err)) return false;
  if (package == nullptr) return true;
  const json::Value* tag = nullptr;
  if (!find_package_language(*package, tag, err)) return false;
  if (!tag->is_string() || tag->text() != language) return true;
  return find_package_strings(*package, strings, err);
}

}  // namespace

Collection include_dictionary(const std::string& start, const std::string& fragment, const std::string& language,
                              Console& console) {
  console.write("查询" + fragment + "文件");
  std::vector<std::string> paths = search_all_dir(start, fragment, &console);
  const std::string found = std::to_string(paths.size());
  console.print("共有" + found + "个文件");

  Collection result;
  std::size_t opened = 0, stored = 0;
  std::string text, err;
  for (const std::string& path : paths) {
    const std::string key = package_key_of(path);
    if (!is_valid_utf8(key)) {
      console.error_report("'" + printable_utf8(path) + "': the package folder name is not valid UTF-8; left out");
      continue;
    }
    if (!platform::read_whole_file(path, text, err)) {
      console.error_report(err);
      continue;
    }
    ++opened;
    json::Value document;
    if (!json::parse(text, document, err)) {
      console.error_report("'" + path + "': " + err);
      continue;
    }
    json::Value* strings = nullptr;
    if (!take_strings(document, language, strings, err)) {
      console.error_report("'" + path + "': " + err);
      continue;
    }
    if (strings == nullptr) continue;
    stored += strings->members().size();
    result.set(key, std::move(*strings));
    console.progress("录入文件：" + std::to_string(opened) + "/" + found + "个，录入总数：" + std::to_string(stored) +
                     "条");
  }
  return result;
}

bool read_collection(const std::string& path, Collection& out, std::string& err) {
  json::Value document;
  if (!json::read_file(path, document, err)) return false;
  if (!document.is_object()) {
    err = "'" + path + "': the top-level value is not an object";
    return false;
  }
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

WorkingCollections read_working_collections(const std::string& folder, int steps, Console& console) {
  const std::string of = "/" + std::to_string(steps) + ")";
  WorkingCollections c;
  console.print("打开原文(1" + of);
  c.source = read_include_dictionary(folder + "/" + source_collection_name, console);
  console.print("打开译文(2" + of);
  c.official = read_include_dictionary(folder + "/" + official_collection_name, console);
  console.print("打开百度翻译(3" + of);
  c.machine = read_include_dictionary(folder + "/" + machine_collection_name, console);
  console.print("打开定稿(4" + of);
  c.final_collection = read_include_dictionary(folder + "/" + final_collection_name, console);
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
    if (package.value.is_empty()) continue;
    if (!package.value.is_object()) {
      console.error_report("package '" + package.key + "' of the new data is not an object");
      return false;
    }
    json::Value* stored_package = stored.find(package.key);
    if (stored_package == nullptr || stored_package->is_empty()) {
      stored.set(package.key, package.value.clone());
      continue;
    }
    if (!stored_package->is_object()) {
      console.error_report("'" + path + "': package '" + package.key + "' is not an object");
      return false;
    }
    json::Object& texts = stored_package->members();
    for (const json::Member& text : package.value.members()) {
      if (!text.value.is_empty()) texts.set(text.key, text.value.clone());
    }
  }

  if (json::write_file(path, stored, err)) return true;
  console.error_report(err);
  return false;
}
