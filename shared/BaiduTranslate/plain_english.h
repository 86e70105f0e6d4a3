// The plain-English test: which texts are worth sending to the translation
// service at all.
//
// A text passes when it is not empty and every character is an ASCII letter
// or digit, "!", '"', "'", ",", a character from U+002E "." to U+005F "_",
// or whitespace as Unicode counts it (the blanks of utf8/blanks.h). The
// hyphen-minus fails, and so does every character above U+007F but that
// whitespace, and any text that is not valid UTF-8.
#pragma once

#include <string>
#include <string_view>

// True when the character `cp` may appear in a plain-English text.
bool is_plain_english_char(char32_t cp);

// Whether `text` passes the test as it stands.
bool is_plain_english(std::string_view text);

// `text` unchanged when it passes the test as it stands, else "".
std::string check_en_key_work(std::string_view text);

// `text` without its leading and trailing whitespace (the same whitespace).
// Text that is not valid UTF-8 comes back unchanged.
std::string_view trim_whitespace(std::string_view text);
