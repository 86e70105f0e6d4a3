// The text that shows the faults of a filter configuration (see
// filter_config.h) in the window's warning box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "filter_config.h"

// The faults as "FILE:LINE: message" lines ("FILE: message" without a line),
// at most `limit` of them, then a line "…" when some were left out.
std::string config_fault_text(const std::vector<ConfigFault>& faults, std::size_t limit = 10);
