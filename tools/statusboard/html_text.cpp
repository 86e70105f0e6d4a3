/*
 * Writes outside text into a page by copying it byte by byte and replacing the characters that
 * HTML gives a meaning. The marked form cuts its text in three: a run of blanks found from the
 * front, a run found from the back, and the middle between them, which alone goes through the
 * escaping. Both forms append to the caller's string and keep what it already holds.
 */
#include "html_text.h"

#include "translation_checks.h"
#include "utf8/utf8.h"

void append_html_escaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

namespace {

// The length of the edge blank at `text[i]`, or 0.
std::size_t edge_blank_at(std::string_view text, std::size_t i, char32_t& cp) {
  const std::size_t n = decode_utf8(text, i, cp);
  return n != 0 && is_edge_blank(cp) ? n : 0;
}

// Expects nothing but whole edge blanks, which the caller has already decoded once. The loop moves
// on by the decoded length, so a length of 0 would keep it from ending.
void append_markers(std::string& out, std::string_view blanks) {
  for (std::size_t i = 0; i < blanks.size();) {
    char32_t cp = 0;
    i += decode_utf8(blanks, i, cp);
    for (const BlankMarker& m : blank_markers) {
      if (m.blank != cp) continue;
      out += "<span class=\"blank\" title=\"";
      out += m.title;
      out += "\">";
      out += m.marker;
      out += "</span>";
    }
  }
}

}  // namespace

void append_html_edge_blanks_marked(std::string& out, std::string_view text) {
  char32_t cp = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t n = edge_blank_at(text, begin, cp);
    if (n == 0) break;
    begin += n;
  }
  // The trailing blanks, found from the end: a character starts at a byte
  // that is no continuation byte.
  std::size_t end = text.size();
  // Stopping at `begin` keeps the two runs apart: in " \t" the first loop takes both blanks, and
  // neither is marked a second time.
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // The blank must fill the bytes up to `end` exactly, so a cut character such as "\xE3\x80"
    // stays in the middle.
    if (edge_blank_at(text, start, cp) != end - start) break;
    end = start;
  }
  append_markers(out, text.substr(0, begin));
  append_html_escaped(out, text.substr(begin, end - begin));
  append_markers(out, text.substr(end));
}
