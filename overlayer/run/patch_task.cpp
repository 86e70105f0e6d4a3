#include "patch_task.h"

#include <exception>
#include <utility>

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/json_value.h"
#include "bao_bao_1/language_package.h"
#include "key_patterns.h"

namespace {

// A failure of the shared language-file checks, with the file named.
bool named_failure(const std::string& path, std::string& err) {
  err = "'" + path + "': " + err;
  return false;
}

// Finds the file's LocalisationPackage object: null when the member is
// missing or empty (the file holds nothing to patch or to be patched).
bool package_of(json::Value& document, const std::string& path, json::Value*& package, std::string& err) {
  return find_localisation_package(document, package, err, MissingPackage::holds_no_package) ||
         named_failure(path, err);
}

// Finds the package's Strings: null when empty.
bool strings_of(json::Value& package, const std::string& path, json::Object*& strings, std::string& err) {
  json::Value* found = nullptr;
  if (!find_package_strings(package, found, err)) return named_failure(path, err);
  strings = found != nullptr ? &found->members() : nullptr;
  return true;
}

bool copy_strings(json::Object& from, json::Object& to, KeyPatterns& patterns, bool simple_filter,
                  const std::string& path, std::string& err) {
  for (json::Member& m : from) {
    switch (patterns.match_start(m.key, err)) {
      case KeyPatterns::Result::match:
        continue;
      case KeyPatterns::Result::failed:
        return named_failure(path, err);
      case KeyPatterns::Result::no_match:
        break;
    }
    if (simple_filter && !(m.value.is_string() && is_chinese_text(m.value.text()))) continue;
    // The patch document is dropped afterwards: its values can move.
    to.set(m.key, std::move(m.value));
  }
  return true;
}

}  // namespace

bool apply_patch_file(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                      bool simple_filter, std::string& err) {
  try {
    json::Value patch;
    json::Value game;
    if (!json::read_file(patch_file, patch, err, platform::ReadAccess::read_and_write)) return false;
    if (!json::read_file(game_file, game, err, platform::ReadAccess::read_and_write)) return false;
    KeyPatterns compiled;
    if (!compiled.compile(patterns, err)) return false;
    json::Value* patch_package = nullptr;
    json::Value* game_package = nullptr;
    if (!package_of(patch, patch_file, patch_package, err) || !package_of(game, game_file, game_package, err))
      return false;
    if (patch_package == nullptr || game_package == nullptr) return true;

    game_package->members().set("Language", json::Value::make_string(chinese_tag));
    json::Object* patch_strings = nullptr;
    json::Object* game_strings = nullptr;
    if (!strings_of(*patch_package, patch_file, patch_strings, err) ||
        !strings_of(*game_package, game_file, game_strings, err))
      return false;
    if (patch_strings != nullptr && game_strings != nullptr &&
        !copy_strings(*patch_strings, *game_strings, compiled, simple_filter, patch_file, err))
      return false;
    return json::write_file(game_file, game, err);
  } catch (const std::exception& e) {
    err = "'" + game_file + "': " + e.what();
    return false;
  }
}

void copy_cn_to_mfs_threat(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                           std::size_t task_number, TaskShared& shared) {
  std::string failure;
  const bool done = apply_patch_file(patch_file, game_file, patterns, shared.simple_filter, failure);
  shared.copy_i.fetch_sub(1);
  shared.rito_i.fetch_add(1);
  if (done)
    shared.console.print(std::to_string(task_number) + "号 完成");
  else
    shared.console.error_report(failure);
}
