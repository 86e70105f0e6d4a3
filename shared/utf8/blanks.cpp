/*
 * Walks UTF-8 text forwards, one character at a time, to find where its blanks end. The stripped
 * results are views into the caller's text and must not outlive it.
 */
#include "blanks.h"

#include "utf8.h"

namespace utf8 {
namespace {

// The length of the character at `text[i]` of text known to be valid.
std::size_t step(std::string_view text, std::size_t i, char32_t& cp) {
  const std::size_t length = decode_utf8(text, i, cp);
  // A length of 0 would leave the loops below on the same byte for ever.
  return length == 0 ? 1 : length;
}

}  // namespace

bool is_blank(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x20) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

std::string_view strip_blanks(std::string_view text) {
  // begin == text.size() means that no non-blank has been met. For " a b " begin stays at 1 while
  // end moves from 2 to 4, giving "a b".
  std::size_t begin = text.size(), end = 0;
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = step(text, i, cp);
    if (!is_blank(cp)) {
      if (begin == text.size()) begin = i;
      end = i + length;
    }
    i += length;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

std::string_view strip_trailing_blanks(std::string_view text) {
  std::size_t end = 0;
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = step(text, i, cp);
    if (!is_blank(cp)) end = i + length;
    i += length;
  }
  return text.substr(0, end);
}

std::size_t indent_of(std::string_view text) {
  std::size_t count = 0;
  char32_t cp;
  for (std::size_t i = 0; i < text.size(); ++count) {
    i += step(text, i, cp);
    // Leaving here skips ++count, so the first non-blank is not counted.
    if (!is_blank(cp)) break;
  }
  return count;
}

}  // namespace utf8
