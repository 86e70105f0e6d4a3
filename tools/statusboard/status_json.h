// "翻译状态.json": the figures and lists of the status report for scripts.
#pragma once

#include "text_out.h"
#include "text_status.h"

inline constexpr const char* status_json_name = "翻译状态.json";

// Writes the report to `out` as one JSON object, by the conventions of every
// JSON file of the toolkit (members sorted by name, an indent of 2 spaces,
// CR LF line ends, none after the last brace), one item at a time:
//   "changed": [{"collection", "key", "new_english", "old_english",
//                "old_translation", "package"}, …],
//   "findings": [{"collection", "detail", "english", "key", "package",
//                 "rule", "translation"}, …],
//   "packages": [{the figures …, "package": …}, …] in the status's order,
//   "removed": [{"english", "key", "package", "translation"}, …],
//   "total": the figures of all packages (StatusCounts, one member each).
void write_status_json(TextOut& out, const WorkStatus& status);
