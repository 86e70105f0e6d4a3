// The command `overlayer --check-config [FILE]`: reads a filter configuration
// (see filter_config.h) and tells what was found in it, as JSON text in the
// system's style, and what was wrong, as one line per fault.
#pragma once

#include <string>

// Reads the configuration at `path`. `out` gets {"classify": [{"name": …,
// "packages": […]}, …], "rules": [{key: […], …}, …]}, categories and rules in
// file order, lists cut and without repeats, members sorted as json::to_text
// writes them; `err` gets a line "FILE:LINE: message\n" ("FILE: message\n"
// without a line) per fault. Returns 0 without faults, 1 with faults (`out`
// holds what can be used), 2 when the file is missing or cannot be read (then
// `out` is empty).
int check_config(const std::string& path, std::string& out, std::string& err);
