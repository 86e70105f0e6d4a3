// How the faults of a filter configuration (see filter_config.h) are written:
// one line per fault, in the window's warning box, on standard error and in
// --check-config.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "filter_config.h"

// One fault as "FILE:LINE: message", or "FILE: message" without a line.
std::string fault_line(const ConfigFault& fault);

// The faults as "FILE:LINE: message" lines ("FILE: message" without a line),
// at most `limit` of them, then a line "…" when some were left out.
std::string config_fault_text(const std::vector<ConfigFault>& faults, std::size_t limit = 10);
