// UTF-8, the one place for it: decoding one character at a time, strictly
// (no stray or missing continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF), encoding, and validating whole texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the character at `text[i]` into `cp` and returns its length in
// bytes, or 0 when the bytes there are not valid UTF-8.
// REQUIRES: i < text.size().
std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& cp);

// Appends the UTF-8 bytes of `cp` to `out`.
// REQUIRES: cp <= U+10FFFF.
void append_utf8(std::string& out, char32_t cp);

// True when all of `text` is valid UTF-8 in the strict sense above.
bool is_valid_utf8(std::string_view text);

// `text` with every byte that is not part of valid UTF-8 written as "\xNN"
// (upper-case hex), for naming a file whose name is not UTF-8 in a message.
std::string printable_utf8(std::string_view text);
