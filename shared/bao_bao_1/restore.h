// Carrying out a restore plan (restore_plan.h): the copies go back into the
// game folder one by one, each by way of a temporary file and a rename
// (platform::copy_file), so a restore broken off at any moment leaves every
// game file whole, either as it was or restored. A restored file takes the
// bytes and the permission bits of its copy, which are those the game file had
// when it was backed up; a read-only game file is replaced all the same.
// Nothing is written anywhere but at the planned places in the game folder.
#pragma once

#include <cstddef>
#include <string>

#include "restore_plan.h"

class Console;

struct RestoreSummary {
  std::size_t restored = 0;
  std::size_t unchanged = 0;
  std::size_t missing_from_game = 0;
  std::size_t not_restorable = 0;  // refused by the plan, or failed when written
};

// Prints the plan: the counts, each file not restorable (as an error report),
// each identical copy that is no readable language file, each file missing
// from the game, the game folders with language files that
// have no copy, and the languages the backup holds none of.
void print_restore_plan(const RestorePlan& plan, Console& console);

// The summary of `plan` as it stands, before anything is written.
RestoreSummary planned_summary(const RestorePlan& plan);

// Writes every file the plan marks `restore`, printing the progress line
// "还原进度:{done}/{total}". The place of each file is checked again right
// before its write; a file that cannot be written now is reported and
// counted as not restorable, and the others go on.
RestoreSummary carry_out_restore(const RestorePlan& plan, Console& console);

// "还原{restored}个，未变{unchanged}个，游戏中缺少{missing}个，不可还原{not restorable}个"
std::string summary_text(const RestoreSummary& summary);
