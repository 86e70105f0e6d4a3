// Decoding UTF-8 one character at a time, strictly: no stray or missing
// continuation byte, no overlong form, no surrogate, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

// Decodes the character at `text[i]` into `cp` and returns its length in
// bytes, or 0 when the bytes there are not valid UTF-8.
// REQUIRES: i < text.size().
std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& cp);
