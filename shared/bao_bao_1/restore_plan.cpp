#include "restore_plan.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <future>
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
#include "threads/read_ahead.h"
#include "texts/texts.h"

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

// The language files among `found` (paths below `folder`), as paths below it.
std::vector<std::string> language_files_among(const std::vector<std::string>& found, const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& path : found)
    if (language_of(base_name(path)) != nullptr) files.push_back(path.substr(folder.size() + 1));
  return files;
}

// Every language file below `folder`, as paths below it.
std::vector<std::string> language_files_below(const std::string& folder, Console* console) {
  return language_files_among(search_all_dir(folder, ".locPak", console), folder);
}

bool place_writable(const std::string& game_folder, const std::string& root, const std::string& relative, bool& missing,
                    std::string& why);

// The plan for one backup copy.
RestoreFile check_copy(const std::string& backup, const std::string& game, const std::string& game_root,
                       const std::string& relative) {
  RestoreFile file{relative, RestoreStep::refused, ""};
  // The walk follows links; a copy reached through one may come from anywhere.
  std::string at = backup;
  for (const std::string& part : components(relative)) {
    at += "/" + part;
    if (platform::is_link(at)) {
      file.reason = texts::restore::backup_holds_a_link(at);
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
  const bool writable = place_writable(game, game_root, relative, missing, place_problem);
  // The game file is read only when its size says it may be identical; one
  // that cannot be read is simply written.
  const std::string to = game + "/" + relative;
  std::uint64_t size = 0;
  std::string current;
  const bool identical = writable && !missing && platform::file_size(to, size) && size == text.size() &&
                         platform::read_whole_file(to, current, err) && current == text;
  std::string problem;
  const bool readable = is_readable_language_file(text, problem);
  if (identical) {
    // Nothing to write: even a copy that is no readable language file only
    // repeats the game's own file, which no tool can have changed.
    file.step = RestoreStep::unchanged;
    if (!readable) file.reason = texts::restore::not_a_language_file(from, problem);
  } else if (!readable) {
    file.reason = texts::restore::not_a_language_file(from, problem);
  } else if (!writable) {
    file.reason = place_problem;
  } else {
    file.step = missing ? RestoreStep::missing_from_game : RestoreStep::restore;
  }
  return file;
}

// The game folder with its links resolved, for place_writable; false with
// `why` when it cannot be resolved.
bool resolve_game_root(const std::string& game_folder, std::string& root, std::string& why) {
  std::error_code ec;
  const fs::path resolved = fs::canonical(fs::u8path(game_folder), ec);
  if (ec) {
    why = texts::restore::game_folder_unresolved(game_folder, ec);
    return false;
  }
  root = resolved.u8string();
  return true;
}

// The check of game_place_writable below the game folder resolved as `root`.
// check_copy on a worker thread, where nothing may escape.
RestoreFile check_copy_caught(const std::string& backup, const std::string& game, const std::string& game_root,
                              const std::string& relative) {
  try {
    return check_copy(backup, game, game_root, relative);
  } catch (const std::exception& e) {
    return RestoreFile{relative, RestoreStep::refused, texts::file_work_failed(backup + "/" + relative, e.what())};
  }
}

bool place_writable(const std::string& game_folder, const std::string& root, const std::string& relative, bool& missing,
                    std::string& why) {
  missing = false;
  std::error_code ec;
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
      why = texts::restore::place_unchecked(at, ec);
      return false;
    }
    if (type == fs::file_type::symlink) {
      if (last) {
        why = texts::restore::game_file_is_a_link(at);
        return false;
      }
      const fs::path target = fs::canonical(fs::u8path(at), ec);
      if (ec) {  // a link to nothing: nothing there to restore
        missing = true;
        return true;
      }
      if (!platform::lies_within(target.u8string(), root)) {
        why = texts::restore::link_leaves_the_game(at);
        return false;
      }
      if (!fs::is_directory(target, ec)) {
        missing = true;
        return true;
      }
      continue;
    }
    if (last && type != fs::file_type::regular) {
      why = texts::restore::game_place_not_a_file(at);
      return false;
    }
    if (!last && type != fs::file_type::directory) {
      missing = true;
      return true;
    }
  }
  return true;
}

}  // namespace

bool game_place_writable(const std::string& game_folder, const std::string& relative, bool& missing, std::string& why) {
  missing = false;
  std::string root;
  return resolve_game_root(game_folder, root, why) && place_writable(game_folder, root, relative, missing, why);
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
  // The game folder is walked on a thread of its own while the backup is
  // walked and its copies are checked on two more; its walk is printed
  // afterwards, where a walk of its own would have printed it. Nothing of
  // this writes.
  std::future<SharedSearch> game_walk =
      std::async(std::launch::async, [&game] { return search_all_dir_once(game, {".locPak"}); });
  std::vector<std::string> copies;
  for (std::string& relative : language_files_below(backup, console))
    if (!is_skipped(relative)) copies.push_back(std::move(relative));
  if (copies.empty()) return refuse("备份的文件夹中没有语言文件：" + backup);

  const std::string game_root = game_resolved.u8string();
  std::set<std::string> backed_up;
  std::set<std::string> languages;
  {
    threads::ReadAhead<RestoreFile> checks(
        copies.size(), threads::ReadAhead<RestoreFile>::workers_beside_one(2), copies.size(),
        [&](std::size_t i) { return check_copy_caught(backup, game, game_root, copies[i]); });
    for (std::size_t i = 0; i < copies.size(); ++i) {
      backed_up.insert(copies[i]);
      languages.insert(language_of(base_name(copies[i])));
      plan.files.push_back(checks.take(i));
    }
  }
  std::sort(plan.files.begin(), plan.files.end(),
            [](const RestoreFile& a, const RestoreFile& b) { return a.relative < b.relative; });
  const SharedSearch game_search = game_walk.get();
  if (console != nullptr) print_search(game_search, 0, *console);

  std::map<std::string, std::vector<std::string>> without_backup;
  std::map<std::string, std::size_t> not_backed_up;
  for (const std::string& relative : language_files_among(game_search.found[0], game)) {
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
