// Test helpers for JSON: a collection from its text, a JSON file read back.
// Both fail the running test when the text or the file is not valid JSON.
#pragma once

#include <string>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_value.h"

// The collection `text` holds (an empty one when its top level is not an object).
Collection parse_collection(std::string text);

// The JSON value of the file at `path` (null when it cannot be read).
json::Value read_json(const std::string& path);
