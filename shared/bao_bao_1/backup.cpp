#include "backup.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "language_package.h"
#include "platform/platform.h"
#include "search_all_dir.h"

bool copy_game_files(const std::string& game_folder, const std::string& backup_folder, const std::string& file_name,
                     Console& console) {
  if (game_folder.empty() || backup_folder.empty()) return false;
  console.print("检索文件中...");
  std::vector<std::string> found = search_all_dir(game_folder, file_name, &console);
  console.print("开始...");

  const std::string total = std::to_string(found.size());
  std::size_t copied = 0;
  std::string made_folder;  // the last folder made, so a package's languages share one check
  std::string err;
  const std::string below_game = game_folder + "/";
  for (const std::string& path : found) {
    // Every result lies below the game folder, except when the game folder is
    // itself a file that the search matched: then there is no tree to mirror.
    if (path.compare(0, below_game.size(), below_game) != 0) {
      console.error_report("'" + game_folder + "' is a file, not a folder: nothing below it to back up");
      return false;
    }
    const std::string target = backup_folder + "/" + path.substr(below_game.size());
    const std::string folder(parent_folder(target));
    if (folder != made_folder) {
      if (!platform::make_folders(folder, err)) {
        console.error_report(err);
        return false;
      }
      made_folder = folder;
    }
    if (!platform::copy_file(path, target, err)) {
      console.error_report(err);
      return false;
    }
    ++copied;
    console.progress("复制进度:" + std::to_string(copied) + "/" + total);
  }
  console.print("\n完成，共复制" + total + "个文件！");
  return true;
}

bool backup_game_files(const std::string& game_folder, const std::string& backup_folder, bool back_up_french,
                       bool back_up_german, Console& console) {
  struct Step {
    bool wanted;
    const char* heading;
    const char* file_name;
  };
  const Step steps[] = {
      {true, "开始备份官英语言...", english_file_name},
      {true, "开始备份官中语言...", chinese_file_name},
      {back_up_french, "开始备份法语语言...", french_file_name},
      {back_up_german, "开始备份德语语言...", german_file_name},
  };
  for (const Step& step : steps) {
    if (!step.wanted) continue;
    console.print(step.heading);
    if (!copy_game_files(game_folder, backup_folder, step.file_name, console)) return false;
  }
  return true;
}
