#include "patch_task.h"

#include <exception>
#include <utility>

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/json_value.h"
#include "bao_bao_1/language_package.h"
#include "key_patterns.h"
#include "texts/texts.h"

namespace {

// A failure of the shared language-file checks, with the file named.
bool named_failure(const std::string& path, std::string& err) {
  err = texts::json_file_fault(path, err);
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

// Notes `m` in `log` (when given) with its fate; `to` is the game's Strings
// before the key goes in. A text that stays in the patch moves into the log
// (the patch document is dropped afterwards); a written one is taken back
// from the game document once that has been written (take_written_texts).
void note_key(TaskLog* log, json::Member& m, const json::Object* to, KeyFate fate, std::size_t pattern = 0) {
  if (log == nullptr) return;
  KeySeen seen;
  seen.key = m.key;
  if (fate != KeyFate::written) seen.text = std::move(m.value);
  seen.fate = fate;
  seen.game_had = to != nullptr && to->find(m.key) != nullptr;
  seen.pattern = pattern;
  log->keys.push_back(std::move(seen));
}

// Moves the texts of the written keys out of the game's Strings into the log,
// once the game document has been written and is about to be dropped.
void take_written_texts(TaskLog* log, json::Object* game_strings) {
  if (log == nullptr || game_strings == nullptr) return;
  for (KeySeen& seen : log->keys)
    if (seen.fate == KeyFate::written) seen.text = std::move(*game_strings->find(seen.key));
}

bool copy_strings(json::Object& from, json::Object& to, KeyPatterns& patterns, bool simple_filter,
                  const std::string& path, TaskLog* log, std::string& err) {
  if (log != nullptr) log->keys.reserve(from.size());
  for (json::Member& m : from) {
    std::size_t pattern = 0;
    switch (patterns.match_start(m.key, err, &pattern)) {
      case KeyPatterns::Result::match:
        note_key(log, m, &to, KeyFate::held_back, pattern);
        continue;
      case KeyPatterns::Result::failed:
        err = texts::overlayer::patch_file_failed(path, err);
        return false;
      case KeyPatterns::Result::no_match:
        break;
    }
    if (simple_filter && !(m.value.is_string() && is_chinese_text(m.value.text()))) {
      note_key(log, m, &to, KeyFate::filtered);
      continue;
    }
    // The patch document is dropped afterwards: its values can move.
    note_key(log, m, &to, KeyFate::written);
    to.set(m.key, std::move(m.value));
  }
  return true;
}

// Reads the game file, in a dry run from what an earlier task kept of it.
bool read_game_file(const std::string& path, json::Value& game, DryRunFiles* dry_run, std::string& err) {
  std::string kept;
  if (dry_run == nullptr || !dry_run->read(path, kept))
    return json::read_file(path, game, err, platform::ReadAccess::read_and_write);
  // The file is opened as the write would have left it; it must still open.
  if (!platform::can_open_for_writing(path, err)) return false;
  if (json::parse(kept, game, err)) return true;
  err = texts::json_file_fault(path, err);
  return false;
}

}  // namespace

bool apply_patch_file(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                      bool simple_filter, std::string& err, const TaskSide& side) {
  if (side.log != nullptr) side.log->keys.clear();
  try {
    json::Value patch;
    json::Value game;
    if (!json::read_file(patch_file, patch, err, platform::ReadAccess::read_and_write)) return false;
    if (!read_game_file(game_file, game, side.dry_run, err)) return false;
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
        !copy_strings(*patch_strings, *game_strings, compiled, simple_filter, patch_file, side.log, err))
      return false;
    if (patch_strings != nullptr && game_strings == nullptr)
      for (json::Member& m : *patch_strings) note_key(side.log, m, nullptr, KeyFate::not_copied);
    if (side.dry_run == nullptr) {
      if (!json::write_file(game_file, game, err)) return false;
    } else if (side.dry_run->keeping) {
      side.dry_run->keep(game_file, json::to_text(game));
    }
    take_written_texts(side.log, game_strings);
    return true;
  } catch (const std::exception& e) {
    err = texts::file_work_failed(game_file, e.what());
    return false;
  }
}

void copy_cn_to_mfs_threat(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                           std::size_t task_number, TaskShared& shared, TaskLog* log) {
  std::string failure;
  const bool done =
      apply_patch_file(patch_file, game_file, patterns, shared.simple_filter, failure, TaskSide{shared.dry_run, log});
  if (log != nullptr) {
    log->done = done;
    log->failure = failure;
    if (!done) log->keys.clear();
  }
  shared.copy_i.fetch_sub(1);
  shared.rito_i.fetch_add(1);
  if (done)
    shared.console.print(std::to_string(task_number) + "号 完成");
  else
    shared.console.error_report(failure);
}
