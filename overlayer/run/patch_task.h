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

#include "overlayer/config/name_list.h"
#include "locked_console.h"

// What a run shares with its tasks.
struct TaskShared {
  explicit TaskShared(LockedConsole& c) : console(c) {}

  bool simple_filter = true;           // only texts with Chinese characters are copied
  std::atomic<std::size_t> copy_i{0};  // tasks not yet finished
  std::atomic<std::size_t> rito_i{0};  // steps done
  LockedConsole& console;
};

// The work of one task without its bookkeeping: true when it went through
// (the game file written, or left alone because a LocalisationPackage is
// missing or empty); false, with `err` saying why, and the game file
// untouched, when it failed.
bool apply_patch_file(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                      bool simple_filter, std::string& err);

// A task: apply_patch_file, then copy_i −1 and rito_i +1, then the line
// "{task_number}号 完成", or an error report of the failure instead.
void copy_cn_to_mfs_threat(const std::string& patch_file, const std::string& game_file, const NameList& patterns,
                           std::size_t task_number, TaskShared& shared);
