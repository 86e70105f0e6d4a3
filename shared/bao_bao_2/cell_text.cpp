/*
 * Converts texts to and from the escaped form stored in workbook cells, and normalizes stored
 * numbers. escape_cell_text walks the text with classify, while append_unescaped decodes it again.
 * Both directions recognize an escape through escape_at, and the round trip depends on that shared
 * test.
 */
#include "cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "utf8/utf8.h"

namespace bao_bao_2 {
namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// REQUIRES: is_hex(c), since any other character would fall through to the last line.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// True when `s` holds "_xHHHH_" at `i`; the code unit goes to `unit`.
bool escape_at(std::string_view s, std::size_t i, std::uint32_t& unit) {
  // The length test comes first, so the reads up to s[i + 6] stay in range.
  if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
  // After a false return this may hold the digits read so far, so callers use it only on true.
  unit = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    if (!is_hex(s[k])) return false;
    unit = unit * 16 + static_cast<std::uint32_t>(hex_value(s[k]));
  }
  return true;
}

// REQUIRES: unit <= 0xFFFF. The seven characters and the terminator then fill the buffer exactly.
void append_escape(std::string& out, std::uint32_t unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "_x%04X_", static_cast<unsigned>(unit));
  out.append(buffer, 7);
}

constexpr char32_t replacement = 0xFFFD;

// Length of the character at `text[i]` and whether it must be escaped; 0
// for bytes that are not valid UTF-8.
std::size_t classify(std::string_view text, std::size_t i, char32_t& cp, bool& needs_escape) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    cp = c;
    needs_escape = (c < 0x20 && c != '\t' && c != '\n');
    std::uint32_t unit;
    if (c == '_' && escape_at(text, i, unit)) needs_escape = true;
    return 1;
  }
  std::size_t len = decode_utf8(text, i, cp);
  // Checking len first keeps `cp` from being read after a failed decode.
  needs_escape = len != 0 && (cp == 0xFFFE || cp == 0xFFFF);
  return len;
}

}  // namespace

// The result views either `text` or `scratch`, so both must outlive it. `text` must not point into
// `scratch`, which is overwritten while `text` is still being read.
std::string_view escape_cell_text(std::string_view text, std::string& scratch) {
  std::size_t i = 0;
  char32_t cp = 0;
  bool needs_escape = false;
  // Most texts need nothing: find the first character that does.
  while (i < text.size()) {
    std::size_t len = classify(text, i, cp, needs_escape);
    if (len == 0 || needs_escape) break;
    i += len;
  }
  if (i == text.size()) return text;

  scratch.assign(text.data(), i);
  while (i < text.size()) {
    std::size_t len = classify(text, i, cp, needs_escape);
    if (len == 0) {
      // One U+FFFD for the lead byte and the continuation bytes after it.
      append_utf8(scratch, replacement);
      // Stepping over the first byte unconditionally guarantees progress, even when it is a stray
      // continuation byte.
      ++i;
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    if (!needs_escape) {
      scratch.append(text.data() + i, len);
    } else if (cp == '_') {
      // Escaping the underscore alone is enough: "_x000D_" becomes "_x005F_x000D_".
      append_escape(scratch, '_');
    } else {
      append_escape(scratch, cp);
    }
    i += len;
  }
  return scratch;
}

void append_unescaped(std::string_view stored, std::string& out) {
  std::size_t i = 0;
  while (i < stored.size()) {
    std::size_t next = stored.find("_x", i);
    if (next == std::string_view::npos) break;
    std::uint32_t unit = 0;
    if (!escape_at(stored, next, unit)) {
      // Copies only up to the underscore, so an escape starting right after is still found, as in
      // "_x_x000D_".
      out.append(stored.data() + i, next + 1 - i);
      i = next + 1;
      continue;
    }
    out.append(stored.data() + i, next - i);
    // Decoded output is not scanned again, so "_x005F_x000D_" stops at "_x000D_".
    i = next + 7;
    char32_t cp = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      std::uint32_t low = 0;
      if (escape_at(stored, i, low) && low >= 0xDC00 && low <= 0xDFFF) {
        // For D83D and DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
        cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 7;
      } else {
        // `i` stays put, so whatever follows the lone surrogate is decoded on its own.
        cp = replacement;
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      cp = replacement;
    }
    append_utf8(out, cp);
  }
  out.append(stored.data() + i, stored.size() - i);
}

std::string number_text(std::string_view stored) {
  double value = 0;
  const char* begin = stored.data();
  const char* end = begin + stored.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  // Text left over after the number, an out-of-range value, infinity and NaN all keep the stored
  // text.
  if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::string(stored);
  // Below 1e16 the cast fits in long long; it also turns -0 into "0".
  if (value == std::floor(value) && std::fabs(value) < 1e16) {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return std::string(buffer, static_cast<std::size_t>(n));
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace bao_bao_2
