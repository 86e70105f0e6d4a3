/*
 * Decides character by character whether a text is plain English, and trims blanks by the same
 * definition of whitespace. One character that fails, or one invalid byte, refuses the whole text.
 */
#include "plain_english.h"

#include "utf8/blanks.h"
#include "utf8/utf8.h"

bool is_plain_english_char(char32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9')) return true;
  if (cp == '!' || cp == '"' || cp == '\'' || cp == ',') return true;
  // This range also brings in the capitals, the digits and marks such as "/", ":", "?", "@" and
  // "[".
  if (cp >= 0x2E && cp <= 0x5F) return true;
  return utf8::is_blank(cp);
}

bool is_plain_english(std::string_view text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(text, i, cp);
    // A length of 0 means invalid UTF-8; testing it first also keeps the loop from standing still.
    if (length == 0 || !is_plain_english_char(cp)) return false;
    i += length;
  }
  return true;
}

std::string check_en_key_work(std::string_view text) {
  return is_plain_english(text) ? std::string(text) : std::string();
}

std::string_view trim_whitespace(std::string_view text) {
  if (!is_valid_utf8(text)) return text;
  return utf8::strip_blanks(text);
}
