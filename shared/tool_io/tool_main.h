// The common `main` of the console tools.
//
//   tool            interactive: Qt message boxes and pickers
//   tool --answers FILE   scripted: answers from FILE, no window system
//
// Any other argument prints a usage line on standard error and gives status 2.
// A script that runs out of answers or does not fit a dialog gives status 2.
#pragma once

#include <functional>

#include "console.h"
#include "dialogs.h"

// A tool's whole run. Returns the exit status.
using ToolRun = std::function<int(Dialogs&, Console&)>;

// Parses the command line, sets up the console and the dialogs backend, runs
// `run` and returns the exit status for `main`.
int tool_main(int argc, char** argv, const char* tool_name, const ToolRun& run);
