// The command line of packsaver's restore mode:
//
//   packsaver --restore [--backup DIR] [--game DIR] [--yes] [--answers FILE]
//
// Folders not given are asked for with pickers; --yes takes the question
// before writing as answered Yes; --answers takes the dialogs' answers from a
// file, as in the other tools' scripted mode.
#pragma once

#include <string>
#include <vector>

#include "restore_run.h"

inline constexpr const char* kRestoreUsage =
    "usage: packsaver --restore [--backup DIR] [--game DIR] [--yes] [--answers FILE]";

struct RestoreArguments {
  RestoreRequest request;
  std::string answers_file;  // "" when not given
};

// Parses the arguments after the program name, "--restore" first, each
// option at most once. False, with `err` naming the fault, otherwise.
bool parse_restore_arguments(const std::vector<std::string>& args, RestoreArguments& out, std::string& err);

// True when the run needs no window system: its answers come from a file, or
// both folders are given and --yes leaves nothing to ask.
bool restore_is_scripted(const RestoreArguments& arguments);
