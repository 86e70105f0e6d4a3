// Building progress-line texts without temporary strings: a progress line is
// written for every visited path or every text, hundreds of thousands of
// times in one run, so the texts are assembled in one reused buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the decimal digits of `n` to `out`.
inline void append_count(std::string& out, std::size_t n) {
  char digits[24];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (len > 0) out.push_back(digits[--len]);
}
