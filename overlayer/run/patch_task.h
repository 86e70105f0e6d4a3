// One task of a run: lays one patch file onto one game file. Both are read
// whole (each opened for reading and writing: a file that cannot be written
// is not read either); when both hold a non-empty LocalisationPackage the
// game file's Language becomes "zh-CN", the patch's strings go into the game's
// Strings (except keys an exclusion pattern matches at their start and, with
// the simple filter on, texts without Chinese characters) and the game file is
// written back whole, atomically. Every other member stays as it was.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "dry_run_files.h"
#include "locked_console.h"
#include "overlayer/config/name_list.h"
#include "task_log.h"

// What a run shares with its tasks.
struct TaskShared {
  explicit TaskShared(LockedConsole& c) : console(c) {}

  bool simple_filter = true;           // only texts with Chinese characters are copied
  DryRunFiles* dry_run = nullptr;      // a dry run: game files are read from and kept here
  std::atomic<std::size_t> copy_i{0};  // tasks not yet finished
  std::atomic<std::size_t> rito_i{0};  // steps done
  LockedConsole& console;
};

// What a task does besides its work. With `dry_run` the game file is read
// from there when it holds the file (after the same check that the file can
// be opened for writing) and the text that would be written goes there
// instead of to the disk. With `log`, what became of each key of the patch
// file is noted there.
struct TaskSide {
  DryRunFiles* dry_run = nullptr;
  TaskLog* log = nullptr;
};

// The work of one task without its bookkeeping: true when it went through
// (the game file written, or left alone because a LocalisationPackage is
// missing or empty); false, with `err` saying why, and the game file
// untouched, when it failed.
bool apply_patch_file(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                      bool simple_filter, std::string& err, const TaskSide& side = TaskSide());

// A task: apply_patch_file (a dry run when `shared` says so, noting its keys
// in `log` when given), then copy_i −1 and rito_i +1, then the line
// "{task_number}号 完成", or an error report of the failure instead.
void copy_cn_to_mfs_threat(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                           std::size_t task_number, TaskShared& shared, TaskLog* log = nullptr);
