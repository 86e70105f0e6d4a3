// The plan of a restore: which language package files of a backup tree made
// by the backup (backup.h) go back to their places in the game folder.
//
// Every file below the backup folder whose name contains one of the four
// language file names is a backup copy; its place in the game is the game
// folder, "/" and its path below the backup folder. A copy is put back only
// when it is a readable language file (language_file_check.h), no link stands
// on its way in either tree, and the game still holds a regular file in that
// place; a copy byte-identical to its game file needs no write, whatever it
// holds. Game files
// that have no copy are listed and left as they are. Making a plan writes
// nothing.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class Console;

enum class RestoreStep {
  restore,            // the copy differs from the game file: write it
  unchanged,          // the game file is byte-identical to the copy already
  missing_from_game,  // the game holds no file in that place: nothing written
  refused,            // not restorable: `reason` says why
};

struct RestoreFile {
  std::string relative;  // below both folders, "x/y/en-US.locPak"
  RestoreStep step = RestoreStep::refused;
  // For `refused`: a readable failure naming the path. For `unchanged`: set
  // when the copy is no readable language file (no write needed all the same).
  std::string reason;
};

struct RestorePlan {
  std::string backup_folder;
  std::string game_folder;
  std::vector<RestoreFile> files;  // sorted by `relative`
  // Game folders (below the game folder) that hold files of a language the
  // backup holds, but no copy of them; with those file names.
  std::vector<std::pair<std::string, std::vector<std::string>>> folders_without_backup;
  // Language file names of which the backup holds no copy at all, with the
  // number of such files in the game (all left as they are).
  std::vector<std::pair<std::string, std::size_t>> languages_not_backed_up;
};

// Walks both folders (search_all_dir; its progress goes to `console` when not
// null) and fills `plan`. False, with `err` saying why in a sentence for the
// user, when the restore cannot start at all: a folder path empty or not a
// folder, the two folders the same, the game folder inside the backup folder,
// or no language file in the backup. A backup folder inside the game folder
// is fine: the game's files below it, and copies of them, are left out.
bool plan_restore(const std::string& backup_folder, const std::string& game_folder, Console* console, RestorePlan& plan,
                  std::string& err);

// Whether the game file for `relative` may be written now: false with `why`
// for a link on the way that leads out of the game folder, the file itself a
// link, or not a regular file. Sets `missing` when the game holds nothing in
// that place.
bool game_place_writable(const std::string& game_folder, const std::string& relative, bool& missing, std::string& why);

// The number of files of `plan` at `step`.
std::size_t count_files(const RestorePlan& plan, RestoreStep step);
