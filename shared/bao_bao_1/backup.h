// Backup of the game's language package files into a folder that mirrors the
// game tree. Files are copied byte for byte with their read-only attribute,
// never parsed; a copy already in the backup tree is replaced. There is no
// restore: the user copies files back by hand.
#pragma once

#include <string>

class Console;

// Copies every file below `game_folder` whose name contains `file_name` to
// `backup_folder` + "/" + its path below the game folder. Prints "检索文件中...",
// the search's progress, "开始...", "复制进度:{copied}/{found}" per file and
// "\n完成，共复制{found}个文件！". False without output when a folder path is
// empty; false after an error report when a folder or copy fails (copies
// made before stay) or when `game_folder` is itself a file named like
// `file_name`; true otherwise, also when nothing was found.
bool copy_game_files(const std::string& game_folder, const std::string& backup_folder, const std::string& file_name,
                     Console& console);

// English, then Chinese, then French and German when asked for, each with its
// heading line; stops with false at the first language whose copy fails.
bool backup_game_files(const std::string& game_folder, const std::string& backup_folder, bool back_up_french,
                       bool back_up_german, Console& console);
