/*
 * Splits both texts into tokens, fills a table of common sequence lengths from the ends backwards,
 * then walks it from the start to emit pieces. Tokens are views into the arguments, and text is
 * copied only when a piece is built. Each byte falls into exactly one token, so the pieces lose
 * nothing of either text.
 */
#include "word_diff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Texts whose token counts multiply to more than this are not compared
// token by token.
constexpr std::size_t max_table = std::size_t(4) << 20;

// Bytes from 0x80 up count as word bytes, so a multi-byte UTF-8 character is never split between
// pieces.
bool is_word_byte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool is_blank_byte(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Words (runs of letters, digits and any non-ASCII), runs of blanks, and
// single other characters.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t j = i + 1;
    if (is_word_byte(c)) {
      while (j < text.size() && is_word_byte(static_cast<unsigned char>(text[j]))) ++j;
    } else if (is_blank_byte(c)) {
      while (j < text.size() && is_blank_byte(static_cast<unsigned char>(text[j]))) ++j;
    }
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

void append(std::vector<DiffPiece>& pieces, DiffPiece::Kind kind, std::string_view text) {
  if (text.empty()) return;
  if (!pieces.empty() && pieces.back().kind == kind) {
    pieces.back().text += text;
  } else {
    pieces.push_back({kind, std::string(text)});
  }
}

}  // namespace

std::vector<DiffPiece> word_diff(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> a = tokens(before);
  const std::vector<std::string_view> b = tokens(after);
  std::vector<DiffPiece> pieces;
  if ((a.size() + 1) * (b.size() + 1) > max_table) {
    append(pieces, DiffPiece::removed, before);
    append(pieces, DiffPiece::added, after);
    return pieces;
  }
  // lcs[i][j]: the longest common sequence of a[i..] and b[j..].
  const std::size_t w = b.size() + 1;
  // The extra last row and column stay 0 for an empty rest, so reads at i + 1 and j + 1 need no
  // bounds check.
  std::vector<std::uint32_t> lcs((a.size() + 1) * w, 0);
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      lcs[i * w + j] = a[i] == b[j] ? lcs[(i + 1) * w + j + 1] + 1 : std::max(lcs[(i + 1) * w + j], lcs[i * w + j + 1]);
    }
  }
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      append(pieces, DiffPiece::same, a[i]);
      ++i;
      ++j;
    } else if (j == b.size() || (i < a.size() && lcs[(i + 1) * w + j] >= lcs[i * w + j + 1])) {
      // A tie goes to the removal, so a replaced word shows as removed, then added. Once b is used
      // up, the rest of a is removed without reading the table.
      append(pieces, DiffPiece::removed, a[i++]);
    } else {
      append(pieces, DiffPiece::added, b[j++]);
    }
  }
  return pieces;
}
