// The characters of the INI dialect (see ini_dialect.h): strict UTF-8, and
// the lower case of Python's text strings, by which the dialect is defined
// (Unicode 14.0, the data of Python 3.11). Its blanks are those of
// utf8/blanks.h.
#pragma once

#include <string>
#include <string_view>

#include "utf8/utf8.h"  // is_valid_utf8

namespace ini {

// `text` (valid UTF-8) in lower case as Python's str.lower makes it, except
// that a capital sigma always becomes σ (Python writes ς at a word's end).
std::string to_lower(std::string_view text);

}  // namespace ini
