// The blanks of Unicode text as Python's str.isspace counts them (Unicode
// 14.0, the data of Python 3.11), and cutting them off a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace utf8 {

// True for U+0009..U+000D, U+001C..U+001F, space, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000 (the ideographic
// space).
bool is_blank(char32_t cp);

// `text` (valid UTF-8) without its leading and trailing blanks, or without
// only its trailing ones.
std::string_view strip_blanks(std::string_view text);
std::string_view strip_trailing_blanks(std::string_view text);

// The number of leading blanks of `text` (valid UTF-8), in characters.
std::size_t indent_of(std::string_view text);

}  // namespace utf8
