// "翻译状态.json": the figures and lists of the status report for scripts.
#pragma once

#include "bao_bao_1/json_value.h"
#include "text_status.h"

inline constexpr const char* status_json_name = "翻译状态.json";

// The report as one JSON object:
//   "total": the figures of all packages (StatusCounts, one member each),
//   "packages": [{"package": …, the figures …}, …] in the status's order,
//   "changed": [{"package", "key", "collection", "old_english",
//                "new_english", "old_translation"}, …],
//   "findings": [{"package", "key", "collection", "rule", "detail",
//                 "english", "translation"}, …],
//   "removed": [{"package", "key", "english", "translation"}, …].
json::Object status_document(const WorkStatus& status);
