#include "apply_report.h"

#include <utility>

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/language_package.h"

namespace {

json::Value number(std::size_t n) { return json::Value::make_number(std::to_string(n)); }

json::Value text_list(const std::set<std::string>& texts) {
  json::Value list = json::Value::make_array();
  for (const std::string& t : texts) list.items().push_back(json::Value::make_string(t));
  return list;
}

}  // namespace

void ApplyReport::begin_folder(const std::string& path) {
  FolderTally tally;
  tally.name = std::string(base_name(path));
  tally.path = path;
  folders_.push_back(std::move(tally));
}

void ApplyReport::package_game_lacks(const std::string& package) {
  folders_.back().packages_game_lacks.insert(package);
}

void ApplyReport::add_task(const std::string& package, const std::string& game_file, const NameList& patterns,
                           const NameList& rule_names, TaskLog& log) {
  FolderTally& tally = folders_.back();
  GameFileTrail& file = files_[game_file];
  file.package = package;
  ++tally.files;
  if (!log.done) {
    ++tally.files_failed;
    file.failures.emplace_back(folders_.size() - 1, log.failure);
    return;
  }
  for (KeySeen& seen : log.keys) add_key(file, seen, patterns, rule_names);
}

void ApplyReport::add_key(GameFileTrail& file, KeySeen& seen, const NameList& patterns, const NameList& rule_names) {
  const std::size_t folder = folders_.size() - 1;
  FolderTally& tally = folders_.back();
  const auto [it, first] = file.keys.try_emplace(std::move(seen.key));
  KeyTrail& trail = it->second;
  // Tasks see the game file as the folders before them left it: only the
  // first folder to supply the key sees it as the game had it.
  if (first) trail.game_lacks = !seen.game_had;
  ++tally.keys_supplied;
  if (trail.game_lacks) ++tally.keys_game_lacks;
  switch (seen.fate) {
    case KeyFate::written:
      if (trail.has_winner) {
        FolderTally& earlier = folders_[trail.winner.folder];
        --earlier.keys_won;
        ++earlier.keys_overridden;
        trail.overridden.push_back(std::move(trail.winner));
      }
      trail.has_winner = true;
      trail.winner = Supply{folder, std::move(seen.text)};
      ++tally.keys_won;
      break;
    case KeyFate::held_back:
      ++tally.keys_held_back;
      trail.held_back.push_back(Held{folder, seen.pattern < rule_names.size() ? rule_names[seen.pattern] : "",
                                     seen.pattern < patterns.size() ? patterns[seen.pattern] : ""});
      break;
    case KeyFate::filtered:
      ++tally.keys_filtered;
      trail.filtered.push_back(Supply{folder, std::move(seen.text)});
      break;
    case KeyFate::not_copied:
      break;
  }
}

json::Value ApplyReport::document() const {
  const auto folder_name = [&](std::size_t folder) { return json::Value::make_string(folders_[folder].name); };
  const auto supplies = [&](const std::vector<Supply>& list) {
    json::Value out = json::Value::make_array();
    for (const Supply& s : list) {
      json::Object entry;
      entry.set("patch_folder", folder_name(s.folder));
      entry.set("text", s.text.clone());
      out.items().push_back(json::Value::make_object(std::move(entry)));
    }
    return out;
  };

  json::Value folders = json::Value::make_array();
  for (const FolderTally& t : folders_) {
    json::Object entry;
    entry.set("name", json::Value::make_string(t.name));
    entry.set("path", json::Value::make_string(t.path));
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

  json::Object game_files;
  for (const auto& [path, file] : files_) {
    json::Object keys;
    keys.reserve(file.keys.size());
    for (const auto& [key, trail] : file.keys) {
      json::Object entry;
      if (trail.game_lacks) entry.set("game_lacks", json::Value::make_boolean(true));
      if (trail.has_winner) {
        entry.set("winner", folder_name(trail.winner.folder));
        entry.set("text", trail.winner.text.clone());
      }
      if (!trail.overridden.empty()) entry.set("overridden", supplies(trail.overridden));
      if (!trail.filtered.empty()) entry.set("filtered", supplies(trail.filtered));
      if (!trail.held_back.empty()) {
        json::Value held = json::Value::make_array();
        for (const Held& h : trail.held_back) {
          json::Object e;
          e.set("patch_folder", folder_name(h.folder));
          e.set("rule", json::Value::make_string(h.rule));
          e.set("pattern", json::Value::make_string(h.pattern));
          held.items().push_back(json::Value::make_object(std::move(e)));
        }
        entry.set("held_back", std::move(held));
      }
      keys.set(key, json::Value::make_object(std::move(entry)));
    }
    json::Object entry;
    entry.set("package", json::Value::make_string(file.package));
    entry.set("keys", json::Value::make_object(std::move(keys)));
    if (!file.failures.empty()) {
      json::Value failures = json::Value::make_array();
      for (const auto& [folder, why] : file.failures) {
        json::Object e;
        e.set("patch_folder", folder_name(folder));
        e.set("failure", json::Value::make_string(why));
        failures.items().push_back(json::Value::make_object(std::move(e)));
      }
      entry.set("failures", std::move(failures));
    }
    game_files.set(path, json::Value::make_object(std::move(entry)));
  }

  json::Object doc;
  doc.set("dry_run", json::Value::make_boolean(dry_run_));
  doc.set("game_folder", json::Value::make_string(game_folder_));
  doc.set("patch_folders", std::move(folders));
  doc.set("game_files", json::Value::make_object(std::move(game_files)));
  return json::Value::make_object(std::move(doc));
}

bool ApplyReport::write(const std::string& path, std::string& err) const {
  return json::write_file(path, document(), err);
}

std::string report_summary(const ApplyReport& report) {
  std::string out;
  for (const FolderTally& t : report.folders()) {
    if (!out.empty()) out += "\n";
    out += t.name + "：文件 " + std::to_string(t.files) + " 个，词条 " + std::to_string(t.keys_supplied) + " 个，胜出 " +
           std::to_string(t.keys_won) + " 个，被覆盖 " + std::to_string(t.keys_overridden) + " 个，规则保留 " +
           std::to_string(t.keys_held_back) + " 个，简单过滤 " + std::to_string(t.keys_filtered) +
           " 个，游戏缺少词条 " + std::to_string(t.keys_game_lacks) + " 个，游戏缺少包 " +
           std::to_string(t.packages_game_lacks.size()) + " 个";
    if (t.files_failed > 0) out += "，失败 " + std::to_string(t.files_failed) + " 个";
  }
  return out;
}
