#include "patch_task.h"

#include <exception>
#include <utility>

#include "json_text.h"
#include "json_value.h"
#include "key_patterns.h"
#include "language_package.h"

namespace {

constexpr const char* kPackage = "LocalisationPackage";

// Why the task fails; thrown from deep inside and caught once.
struct Failure {
  std::string text;
};

// The file's non-empty LocalisationPackage object, or null when the member is
// missing or empty. Throws the failure text when the file does not have the
// shape of a language file.
json::Object* package_of(json::Value& doc, const std::string& path) {
  if (!doc.is_object()) throw Failure{"'" + path + "': not a JSON object"};
  json::Value* package = doc.members().find(kPackage);
  if (package == nullptr || package->is_empty()) return nullptr;
  if (!package->is_object()) throw Failure{"'" + path + "': " + kPackage + " is not an object"};
  return &package->members();
}

// The package's Strings; null when empty. Throws when missing or not an object.
json::Object* strings_of(json::Object& package, const std::string& path) {
  json::Value* strings = package.find("Strings");
  if (strings == nullptr) throw Failure{"'" + path + "': " + kPackage + " has no Strings"};
  if (strings->is_empty()) return nullptr;
  if (!strings->is_object()) throw Failure{"'" + path + "': Strings is not an object"};
  return &strings->members();
}

void copy_strings(json::Object& from, json::Object& to, KeyPatterns& patterns, bool simple_filter,
                  const std::string& path) {
  std::string err;
  for (json::Member& m : from) {
    switch (patterns.match_start(m.key, err)) {
      case KeyPatterns::Result::match:
        continue;
      case KeyPatterns::Result::failed:
        throw Failure{"'" + path + "': " + err};
      case KeyPatterns::Result::no_match:
        break;
    }
    if (simple_filter && !(m.value.is_string() && is_chinese_text(m.value.text()))) continue;
    // The patch document is dropped afterwards: its values can move.
    to.set(m.key, std::move(m.value));
  }
}

}  // namespace

std::string apply_patch_file(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                             bool simple_filter) {
  try {
    json::Value patch;
    json::Value game;
    std::string err;
    if (!json::read_file(patch_file, patch, err, platform::ReadAccess::read_and_write)) return err;
    if (!json::read_file(game_file, game, err, platform::ReadAccess::read_and_write)) return err;
    KeyPatterns compiled;
    if (!compiled.compile(patterns, err)) return err;
    json::Object* patch_package = package_of(patch, patch_file);
    json::Object* game_package = package_of(game, game_file);
    if (patch_package == nullptr || game_package == nullptr) return std::string();

    game_package->set("Language", json::Value::make_string(chinese_tag));
    json::Object* patch_strings = strings_of(*patch_package, patch_file);
    json::Object* game_strings = strings_of(*game_package, game_file);
    if (patch_strings != nullptr && game_strings != nullptr) {
      copy_strings(*patch_strings, *game_strings, compiled, simple_filter, patch_file);
    }
    if (!json::write_file(game_file, game, err)) return err;
    return std::string();
  } catch (const Failure& failure) {
    return failure.text;
  } catch (const std::exception& e) {
    return "'" + game_file + "': " + e.what();
  }
}

void copy_cn_to_mfs_threat(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                           std::size_t task_number, TaskShared& shared) {
  const std::string failure = apply_patch_file(patch_file, game_file, patterns, shared.simple_filter);
  shared.copy_i.fetch_sub(1);
  shared.rito_i.fetch_add(1);
  if (failure.empty())
    shared.console.print(std::to_string(task_number) + "号 完成");
  else
    shared.console.error_report(failure);
}
