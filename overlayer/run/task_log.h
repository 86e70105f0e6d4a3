// What one patch task saw of the keys of its patch file, for the report of a
// run (apply_report.h). Each task fills its own log; the worker reads it only
// after the task has ended.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_1/json_value.h"

// What became of one key of a patch file.
enum class KeyFate {
  written,     // its text went into the game file
  held_back,   // an exclusion pattern matched at the start of the key
  filtered,    // the simple filter kept back a text without Chinese characters
  not_copied,  // the game file's Strings was empty, so nothing was copied
};

struct KeySeen {
  std::string key;
  json::Value text;  // the patch file's text
  KeyFate fate = KeyFate::written;
  bool game_had = false;    // the game file held the key when the task read it
  std::size_t pattern = 0;  // held back: the position of the pattern that matched
};

struct TaskLog {
  bool done = false;          // the task went through (see apply_patch_file)
  std::string failure;        // why it failed, when it did
  std::vector<KeySeen> keys;  // in the patch file's order; empty when it failed
};
