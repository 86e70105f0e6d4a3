// Putting outside text into an HTML page.
#pragma once

#include <string>
#include <string_view>

#include "texts/texts.h"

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
inline const BlankMarker blank_markers[] = {
    {U' ', "␣", texts::statusboard::blank_space_title},
    {U'\t', "⇥", texts::statusboard::blank_tab_title},
    {U'\u00A0', "⍽", texts::statusboard::blank_no_break_space_title},
    {U'\u3000', "□", texts::statusboard::blank_ideographic_space_title},
};
