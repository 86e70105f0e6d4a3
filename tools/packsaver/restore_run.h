// packsaver's restore mode: puts the language package files of a backup made
// by packsaver back into the game folder (restore_plan.h, restore.h).
//
// The run prints its plan, asks "是否还原" before it writes anything (unless
// the caller said yes beforehand), restores and prints the summary. Folders
// not given are asked for with the pickers of the backup run.
#pragma once

#include <string>

class Console;
class Dialogs;

struct RestoreRequest {
  std::string backup_folder;  // "" to ask for it
  std::string game_folder;    // "" to ask for it
  bool yes = false;           // the question is taken as answered Yes
};

// The exit status of a restore that could not start, or that left files of
// the backup unrestored.
inline constexpr int kRestoreIncomplete = 3;

// One whole restore. Returns 0 when every copy of the backup is in the game
// now (restored, identical already, or not in the game at all) or when the
// question was answered No; kRestoreIncomplete otherwise.
int run_packsaver_restore(const RestoreRequest& request, Dialogs& dialogs, Console& console);
