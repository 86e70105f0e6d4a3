// The common `main` of the console tools.
//
//   tool            interactive: Qt message boxes and pickers
//   tool --answers FILE   scripted: answers from FILE, no window system
//
// Any other argument prints a usage line on standard error and gives status 2.
// A script that runs out of answers or does not fit a dialog gives status 2.
// Anything else thrown out of the run is reported (run_guard.h) and gives
// status 1. A closed output pipe does not end the tool (SIGPIPE is ignored).
//
// A build without Qt has the scripted form only: started without arguments,
// the tool says so in one line on standard error and gives status 2.
//
// Two definitions of tool_main exist, one per dialogs backend
// (tool_main_qt.cpp, tool_main_scripted.cpp); a program links the one of its
// build through the library `tool_main`.
#pragma once

#include <string>
#include <vector>

#include "run_guard.h"

// Parses the command line `args` (the program's name first, UTF-8: see
// platform::utf8_arguments), sets up the console and the dialogs backend, runs
// `run` and returns the exit status for `main`.
int tool_main(const std::vector<std::string>& args, const char* tool_name, const ToolRun& run);
