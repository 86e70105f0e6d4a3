// The characters of the INI dialect (see ini_dialect.h): strict UTF-8, and
// the blanks and lower case of Python's text strings, by which the dialect is
// defined (Unicode 14.0, the data of Python 3.11).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "utf8/utf8.h"  // is_valid_utf8

namespace ini {

// True for the blanks of Python's str.isspace: U+0009..U+000D, U+001C..U+001F,
// space, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000 (the ideographic space).
bool is_blank(char32_t cp);

// `text` (valid UTF-8) without its leading and trailing blanks, or without
// only its trailing ones.
std::string_view strip_blanks(std::string_view text);
std::string_view strip_trailing_blanks(std::string_view text);

// The number of leading blanks of `text` (valid UTF-8), in characters.
std::size_t indent_of(std::string_view text);

// `text` (valid UTF-8) in lower case as Python's str.lower makes it, except
// that a capital sigma always becomes σ (Python writes ς at a word's end).
std::string to_lower(std::string_view text);

}  // namespace ini
