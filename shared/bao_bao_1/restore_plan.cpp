#include "restore_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "language_file_check.h"
#include "language_package.h"
#include "platform/platform.h"
#include "search_all_dir.h"

namespace {

namespace fs = std::filesystem;

// The language file name that `base` contains (the first of the four), or null.
const char* language_of(std::string_view base) {
  for (const char* name : {english_file_name, chinese_file_name, french_file_name, german_file_name})
    if (base.find(name) != std::string_view::npos) return name;
  return nullptr;
}

std::vector<std::string> components(const std::string& relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(relative.substr(start, slash - start));
  parts.push_back(relative.substr(start));
  return parts;
}

std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Every language file below `folder`, as paths below it.
std::vector<std::string> language_files_below(const std::string& folder, Console* console) {
  std::vector<std::string> found;
  for (const std::string& path : search_all_dir(folder, ".locPak", console))
    if (language_of(base_name(path)) != nullptr) found.push_back(path.substr(folder.size() + 1));
  return found;
}

// The plan for one backup copy.
RestoreFile check_copy(const std::string& backup, const std::string& game, const std::string& relative) {
  RestoreFile file{relative, RestoreStep::refused, ""};
  // The walk follows links; a copy reached through one may come from anywhere.
  std::string at = backup;
  for (const std::string& part : components(relative)) {
    at += "/" + part;
    if (platform::is_link(at)) {
      file.reason = "'" + at + "': the backup holds a link here; only real files are restored";
      return file;
    }
  }
  const std::string from = backup + "/" + relative;
  std::string text, err;
  if (!platform::read_whole_file(from, text, err)) {
    file.reason = err;
    return file;
  }
  bool missing = false;
  std::string place_problem;
  const bool writable = game_place_writable(game, relative, missing, place_problem);
  std::string current;
  // A game file that cannot be read is simply written.
  const bool identical =
      writable && !missing && platform::read_whole_file(game + "/" + relative, current, err) && current == text;
  std::string problem;
  const bool readable = is_readable_language_file(text, problem);
  if (identical) {
    // Nothing to write: even a copy that is no readable language file only
    // repeats the game's own file, which no tool can have changed.
    file.step = RestoreStep::unchanged;
    if (!readable) file.reason = "'" + from + "': not a readable language file: " + problem;
  } else if (!readable) {
    file.reason = "'" + from + "': not a readable language file: " + problem;
  } else if (!writable) {
    file.reason = place_problem;
  } else {
    file.step = missing ? RestoreStep::missing_from_game : RestoreStep::restore;
  }
  return file;
}

}  // namespace

bool game_place_writable(const std::string& game_folder, const std::string& relative, bool& missing, std::string& why) {
  missing = false;
  std::error_code ec;
  const fs::path root = fs::canonical(fs::u8path(game_folder), ec);
  if (ec) {
    why = "'" + game_folder + "': the game folder cannot be resolved: " + ec.message();
    return false;
  }
  const std::vector<std::string> parts = components(relative);
  std::string at = game_folder;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    at += "/" + parts[i];
    const bool last = i + 1 == parts.size();
    const fs::file_type type = fs::symlink_status(fs::u8path(at), ec).type();
    if (type == fs::file_type::not_found) {
      missing = true;
      return true;
    }
    if (type == fs::file_type::none) {
      why = "'" + at + "': cannot be checked: " + ec.message();
      return false;
    }
    if (type == fs::file_type::symlink) {
      if (last) {
        why = "'" + at + "': the game file is a link; a restore does not replace links";
        return false;
      }
      const fs::path target = fs::canonical(fs::u8path(at), ec);
      if (ec) {  // a link to nothing: nothing there to restore
        missing = true;
        return true;
      }
      if (!platform::lies_within(target.u8string(), root.u8string())) {
        why = "'" + at + "': a link that leads out of the game folder; nothing is written there";
        return false;
      }
      if (!fs::is_directory(target, ec)) {
        missing = true;
        return true;
      }
      continue;
    }
    if (last && type != fs::file_type::regular) {
      why = "'" + at + "': not a regular file";
      return false;
    }
    if (!last && type != fs::file_type::directory) {
      missing = true;
      return true;
    }
  }
  return true;
}

bool plan_restore(const std::string& backup_folder, const std::string& game_folder, Console* console, RestorePlan& plan,
                  std::string& err) {
  plan = RestorePlan{};
  auto refuse = [&err](std::string why) {
    err = std::move(why);
    return false;
  };
  const std::string backup = without_trailing_slashes(backup_folder);
  const std::string game = without_trailing_slashes(game_folder);
  if (game.empty()) return refuse("没有选择游戏文件夹");
  if (backup.empty()) return refuse("没有选择备份的文件夹");
  if (!platform::is_directory(game)) return refuse("游戏文件夹不存在：" + game);
  if (!platform::is_directory(backup)) return refuse("备份的文件夹不存在：" + backup);
  std::error_code ec;
  const fs::path game_resolved = fs::canonical(fs::u8path(game), ec);
  const fs::path backup_resolved = ec ? fs::path() : fs::canonical(fs::u8path(backup), ec);
  if (ec) return refuse("文件夹无法打开：" + ec.message());
  if (game_resolved == backup_resolved) return refuse("备份文件夹不可与游戏文件夹相同");
  if (platform::lies_within(game_resolved.u8string(), backup_resolved.u8string()))
    return refuse("游戏文件夹不可位于备份的文件夹之内");
  // A backup folder inside the game folder: its copies are no game files.
  std::string skipped;
  if (platform::lies_within(backup_resolved.u8string(), game_resolved.u8string()))
    skipped = backup_resolved.lexically_relative(game_resolved).generic_u8string() + "/";
  auto is_skipped = [&](const std::string& relative) {
    return !skipped.empty() && relative.compare(0, skipped.size(), skipped) == 0;
  };

  plan.backup_folder = backup;
  plan.game_folder = game;
  std::set<std::string> backed_up;
  std::set<std::string> languages;
  for (const std::string& relative : language_files_below(backup, console)) {
    if (is_skipped(relative)) continue;
    backed_up.insert(relative);
    languages.insert(language_of(base_name(relative)));
    plan.files.push_back(check_copy(backup, game, relative));
  }
  if (plan.files.empty()) return refuse("备份的文件夹中没有语言文件：" + backup);
  std::sort(plan.files.begin(), plan.files.end(),
            [](const RestoreFile& a, const RestoreFile& b) { return a.relative < b.relative; });

  std::map<std::string, std::vector<std::string>> without_backup;
  std::map<std::string, std::size_t> not_backed_up;
  for (const std::string& relative : language_files_below(game, console)) {
    if (is_skipped(relative) || backed_up.count(relative) != 0) continue;
    const std::string_view base = base_name(relative);
    const char* language = language_of(base);
    if (languages.count(language) == 0) {
      ++not_backed_up[language];
    } else {
      without_backup[std::string(parent_folder(relative))].push_back(std::string(base));
    }
  }
  for (auto& [folder, names] : without_backup) {
    std::sort(names.begin(), names.end());
    plan.folders_without_backup.emplace_back(folder, std::move(names));
  }
  for (const char* name : {english_file_name, chinese_file_name, french_file_name, german_file_name}) {
    auto found = not_backed_up.find(name);
    if (found != not_backed_up.end()) plan.languages_not_backed_up.emplace_back(name, found->second);
  }
  return true;
}

std::size_t count_files(const RestorePlan& plan, RestoreStep step) {
  return static_cast<std::size_t>(
      std::count_if(plan.files.begin(), plan.files.end(), [step](const RestoreFile& f) { return f.step == step; }));
}
