// Putting outside text into an HTML page.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `out` with "&", "<", ">", '"' and "'" written as
// character references, so that no text can open a tag or leave an
// attribute value.
void append_html_escaped(std::string& out, std::string_view text);

// Appends `text` escaped as append_html_escaped does, with each blank at its
// start and end (those the check of leading and trailing blanks counts:
// space, tab, no-break space, ideographic space) shown as a visible marker
// named in its title, so that a flagged blank can be seen.
void append_html_edge_blanks_marked(std::string& out, std::string_view text);

// The markers and their titles.
struct BlankMarker {
  char32_t blank;
  const char* marker;
  const char* title;
};
inline constexpr BlankMarker blank_markers[] = {
    {U' ', "␣", "空格"},
    {U'\t', "⇥", "制表符"},
    {U'\u00A0', "⍽", "不换行空格"},
    {U'\u3000', "□", "全角空格"},
};
