// The console summary of a status report.
#pragma once

#include <cstddef>
#include <string>

#include "text_status.h"

// The changed texts the summary lists one by one; the JSON holds them all.
inline constexpr std::size_t summary_changed_lines = 20;

// The summary lines, each ending with a line end: the totals by state, the
// changed texts (the first `summary_changed_lines` of them, "package / key
// (定稿|百度): old → new"), the count of findings and of removed keys.
std::string status_summary(const WorkStatus& status);
