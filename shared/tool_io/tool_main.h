// The common `main` of the console tools.
//
//   tool            interactive: Qt message boxes and pickers
//   tool --answers FILE   scripted: answers from FILE, no window system
//
// Any other argument prints a usage line on standard error and gives status 2.
// A script that runs out of answers or does not fit a dialog gives status 2.
// Anything else thrown out of the run is reported (run_guard.h) and gives
// status 1. A closed output pipe does not end the tool (SIGPIPE is ignored).
#pragma once

#include "run_guard.h"

// Parses the command line, sets up the console and the dialogs backend, runs
// `run` and returns the exit status for `main`.
int tool_main(int argc, char** argv, const char* tool_name, const ToolRun& run);
