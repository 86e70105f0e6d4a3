// What both dialogs backends of a tool's main share: the console of a tool
// and the scripted run from "--answers FILE".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "run_guard.h"

// `text` and a line end on standard error, flushed.
void print_error_line(const std::string& text);

// The run of a tool from a command line with arguments (`args` holds more
// than the program's name): "--answers FILE" runs `run` with the answers of
// FILE; anything else prints the usage line and gives status 2, as does an
// answers file that cannot be read.
int scripted_main(const std::vector<std::string>& args, const char* tool_name, const ToolRun& run, Console& console);

// Prepares the process (the allocator, the signal of a closed output pipe,
// UTF-8 console output) and the console the way every tool's main does,
// then runs `body` guarded (run_guard.h), so that nothing thrown ends the
// tool.
int guarded_tool_main(const std::function<int(Console&)>& body);
