/*
 * Runs edge-blank marking over texts with blanks at the front, at the back, at both ends, inside,
 * or making up the whole text. The expected HTML is put together from the four marker spans below,
 * so each case shows which marker belongs where.
 */
#include "html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string marked(std::string_view text) {
  std::string out;
  append_html_edge_blanks_marked(out, text);
  return out;
}

// The titles and signs are spelled out here rather than taken from blank_markers, so a change to
// that table shows up as a failure.
const std::string space = "<span class=\"blank\" title=\"空格\">␣</span>";
const std::string tab = "<span class=\"blank\" title=\"制表符\">⇥</span>";
const std::string no_break = "<span class=\"blank\" title=\"不换行空格\">⍽</span>";
const std::string ideographic = "<span class=\"blank\" title=\"全角空格\">□</span>";

TEST(HtmlText, BlanksAtTheEdgesAreMarkedAndOnlyThere) {
  const struct {
    const char* text;
    std::string html;
  } cases[] = {
      {"", ""},
      {"开门", "开门"},
      {" 开门", space + "开门"},
      {"关\t", "关" + tab},
      {"\u3000中文\u3000", ideographic + "中文" + ideographic},
      {"\u00A0a b\u00A0", no_break + "a b" + no_break},
      {" \t", space + tab},
      {"\n开\n", "\n开\n"},  // line ends have a rule of their own
      {" <b>&</b> ", space + "&lt;b&gt;&amp;&lt;/b&gt;" + space},
      {"\u3000", ideographic},
      {"x\xE3\x80", "x\xE3\x80"},  // a cut character at the end stays as it is
  };
  for (const auto& c : cases) EXPECT_EQ(marked(c.text), c.html) << c.text;
}

}  // namespace
