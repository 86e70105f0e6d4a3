#include "apply_report.h"

#include <string_view>
#include <utility>

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/language_package.h"

namespace {

json::Value number(std::size_t n) { return json::Value::make_number(std::to_string(n)); }
json::Value text(const std::string& t) { return json::Value::make_string(t); }

json::Value text_list(const std::set<std::string>& texts) {
  json::Value list = json::Value::make_array();
  for (const std::string& t : texts) list.items().push_back(text(t));
  return list;
}

// The object under `key`, made when missing.
json::Object& object_member(json::Object& object, std::string_view key) {
  json::Value& v = object.get_or_add(key);
  if (!v.is_object()) v = json::Value::make_object();
  return v.members();
}

}  // namespace

ApplyReport::ApplyReport(std::string game_folder, bool dry_run) : document_(json::Value::make_object()) {
  json::Object& doc = document_.members();
  doc.set("dry_run", json::Value::make_boolean(dry_run));
  doc.set("game_folder", text(game_folder));
  doc.set("patch_folders", json::Value::make_array());
  game_files_ = &object_member(doc, "game_files");
}

void ApplyReport::begin_folder(const std::string& path) {
  FolderTally tally;
  tally.name = std::string(base_name(path));
  tally.path = path;
  folders_.push_back(std::move(tally));
}

void ApplyReport::package_game_lacks(const std::string& package) {
  folders_.back().packages_game_lacks.insert(package);
}

ApplyReport::TaskPart ApplyReport::open_task(const std::string& package, const std::string& game_file) {
  TaskPart part;
  part.file = &object_member(*game_files_, game_file);
  part.file->set("package", text(package));
  object_member(*part.file, "keys");
  part.lost.assign(folders_.size(), 0);
  return part;
}

void ApplyReport::fill_task(TaskPart& part, const NameList& patterns, const NameList& rule_names, TaskLog& log) const {
  if (!log.done) {
    part.failed = true;
    object_member(*part.file, "failures").set(folders_.back().name, text(log.failure));
    return;
  }
  json::Object& keys = part.file->find("keys")->members();
  keys.reserve(keys.size() + log.keys.size());
  for (KeySeen& seen : log.keys) add_key(keys, seen, patterns, rule_names, part);
  log.keys = std::vector<KeySeen>();
}

void ApplyReport::close_task(const TaskPart& part) {
  FolderTally& tally = folders_.back();
  ++tally.files;
  if (part.failed) ++tally.files_failed;
  tally.keys_supplied += part.supplied;
  tally.keys_won += part.won;
  tally.keys_held_back += part.held_back;
  tally.keys_filtered += part.filtered;
  tally.keys_game_lacks += part.game_lacks;
  for (std::size_t i = 0; i < part.lost.size(); ++i) {
    folders_[i].keys_won -= part.lost[i];
    folders_[i].keys_overridden += part.lost[i];
  }
}

std::size_t ApplyReport::folder_named(const std::string& name) const {
  std::size_t i = 0;
  while (i + 1 < folders_.size() && folders_[i].name != name) ++i;
  return i;
}

void ApplyReport::add_key(json::Object& keys, KeySeen& seen, const NameList& patterns, const NameList& rule_names,
                          TaskPart& part) const {
  const std::string& folder = folders_.back().name;
  json::Value& slot = keys.get_or_add(seen.key);
  // Tasks see the game file as the folders before them left it: only the
  // first folder to supply the key sees it as the game had it.
  if (slot.is_null()) {
    json::Object fresh;
    fresh.reserve(3);
    slot = json::Value::make_object(std::move(fresh));
    if (!seen.game_had) slot.members().set("game_lacks", json::Value::make_boolean(true));
  }
  json::Object& entry = slot.members();
  ++part.supplied;
  if (entry.find("game_lacks") != nullptr) ++part.game_lacks;
  switch (seen.fate) {
    case KeyFate::written:
      if (json::Value* winner = entry.find("winner")) {
        ++part.lost[folder_named(winner->text())];
        const std::string earlier = std::move(winner->text());
        json::Value earlier_text = std::move(*entry.find("text"));
        object_member(entry, "overridden").set(earlier, std::move(earlier_text));
      }
      entry.set("winner", text(folder));
      entry.set("text", std::move(seen.text));
      ++part.won;
      break;
    case KeyFate::held_back: {
      ++part.held_back;
      json::Object held;
      held.set("rule", text(seen.pattern < rule_names.size() ? rule_names[seen.pattern] : ""));
      held.set("pattern", text(seen.pattern < patterns.size() ? patterns[seen.pattern] : ""));
      object_member(entry, "held_back").set(folder, json::Value::make_object(std::move(held)));
      break;
    }
    case KeyFate::filtered:
      ++part.filtered;
      object_member(entry, "filtered").set(folder, std::move(seen.text));
      break;
    case KeyFate::not_copied:
      break;
  }
}

const json::Value& ApplyReport::document() {
  json::Value folders = json::Value::make_array();
  for (const FolderTally& t : folders_) {
    json::Object entry;
    entry.set("name", text(t.name));
    entry.set("path", text(t.path));
    entry.set("files", number(t.files));
    entry.set("files_failed", number(t.files_failed));
    entry.set("keys_supplied", number(t.keys_supplied));
    entry.set("keys_won", number(t.keys_won));
    entry.set("keys_overridden", number(t.keys_overridden));
    entry.set("keys_held_back", number(t.keys_held_back));
    entry.set("keys_filtered", number(t.keys_filtered));
    entry.set("keys_game_lacks", number(t.keys_game_lacks));
    entry.set("packages_game_lacks", text_list(t.packages_game_lacks));
    folders.items().push_back(json::Value::make_object(std::move(entry)));
  }
  document_.members().set("patch_folders", std::move(folders));
  return document_;
}

bool ApplyReport::write(const std::string& path, std::string& err) { return json::write_file(path, document(), err); }

std::string report_summary(const ApplyReport& report) {
  std::string out;
  for (const FolderTally& t : report.folders()) {
    if (!out.empty()) out += "\n\n";
    const auto count = [](const char* what, std::size_t n) {
      return std::string(what) + " " + std::to_string(n) + " 个";
    };
    out += t.name + "：" + count("文件", t.files) + "，" + count("词条", t.keys_supplied) + "，" +
           count("胜出", t.keys_won) + "，" + count("被覆盖", t.keys_overridden) + "，\n" +
           count("规则保留", t.keys_held_back) + "，" + count("简单过滤", t.keys_filtered) + "，" +
           count("游戏缺少词条", t.keys_game_lacks) + "，" + count("游戏缺少包", t.packages_game_lacks.size());
    if (t.files_failed > 0) out += "，" + count("失败", t.files_failed);
  }
  return out;
}
