#include "backup.h"

#include <exception>
#include <string>
#include <vector>

#include "console/console.h"
#include "language_package.h"
#include "platform/platform.h"
#include "search_all_dir.h"
#include "threads/read_ahead.h"
#include "texts/texts.h"

namespace {

// Copies a little ahead of the one reported: a failed copy stops the rest
// soon, as copies after it are few.
constexpr std::size_t copies_ahead = 32;

// Copies the found file `path` into the mirrored place below `backup_folder`,
// making its folder first. Empty when done, else the failure.
std::string copy_into_backup(const std::string& path, const std::string& below_game, const std::string& backup_folder) {
  try {
    // Every result lies below the game folder, except when the game folder
    // is itself a file that the search matched: then there is no tree to mirror.
    if (path.compare(0, below_game.size(), below_game) != 0)
      return texts::restore::game_folder_is_a_file(below_game.substr(0, below_game.size() - 1));
    const std::string target = backup_folder + "/" + path.substr(below_game.size());
    std::string err;
    if (!platform::make_folders(std::string(parent_folder(target)), err)) return err;
    if (!platform::copy_file(path, target, err)) return err;
    return std::string();
  } catch (const std::exception& e) {
    return texts::file_work_failed(path, e.what());
  }
}

// Copies the files found below `game_folder`, in order, each on one of two
// worker threads; prints "复制进度:{copied}/{found}" per file and the closing
// line, or stops at the first failure with its error report.
bool copy_found(const std::vector<std::string>& found, const std::string& game_folder, const std::string& backup_folder,
                Console& console) {
  const std::string total = std::to_string(found.size());
  const std::string below_game = game_folder + "/";
  threads::ReadAhead<std::string> copies(
      found.size(), threads::ReadAhead<std::string>::workers_beside_one(2), copies_ahead,
      [&](std::size_t i) { return copy_into_backup(found[i], below_game, backup_folder); });
  std::string line;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::string failure = copies.take(i);
    if (!failure.empty()) {
      console.error_report(failure);
      return false;
    }
    line.assign("复制进度:");
    line.append(std::to_string(i + 1)).append("/").append(total);
    console.progress(line);
  }
  console.print("\n完成，共复制" + total + "个文件！");
  return true;
}

struct Step {
  bool wanted;
  const char* heading;
  const char* file_name;
};

}  // namespace

bool copy_game_files(const std::string& game_folder, const std::string& backup_folder, const std::string& file_name,
                     Console& console) {
  if (game_folder.empty() || backup_folder.empty()) return false;
  console.print("检索文件中...");
  const std::vector<std::string> found = search_all_dir(game_folder, file_name, &console);
  console.print("开始...");
  return copy_found(found, game_folder, backup_folder, console);
}

bool backup_game_files(const std::string& game_folder, const std::string& backup_folder, bool back_up_french,
                       bool back_up_german, Console& console) {
  const Step all_steps[] = {
      {true, "开始备份官英语言...", english_file_name},
      {true, "开始备份官中语言...", chinese_file_name},
      {back_up_french, "开始备份法语语言...", french_file_name},
      {back_up_german, "开始备份德语语言...", german_file_name},
  };
  std::vector<Step> steps;
  for (const Step& step : all_steps)
    if (step.wanted) steps.push_back(step);

  // A backup folder inside the game folder takes a walk per language: each
  // walk must find the copies the steps before it made.
  if (game_folder.empty() || backup_folder.empty() || platform::lies_within(backup_folder, game_folder)) {
    for (const Step& step : steps) {
      console.print(step.heading);
      if (!copy_game_files(game_folder, backup_folder, step.file_name, console)) return false;
    }
    return true;
  }

  // Otherwise one walk finds the files of every language, and each step
  // prints the walk as its own walk of the unchanged folder would.
  std::vector<std::string> fragments;
  for (const Step& step : steps) fragments.emplace_back(step.file_name);
  SharedSearch search = search_all_dir_once(game_folder, fragments);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    console.print(steps[i].heading);
    console.print("检索文件中...");
    print_search(search, i, console);
    console.print("开始...");
    if (!copy_found(search.found[i], game_folder, backup_folder, console)) return false;
  }
  return true;
}
