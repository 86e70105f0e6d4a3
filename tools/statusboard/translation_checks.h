// The checks of a translation against its English text: the things machine
// translation and hurried editing break that the game then shows broken.
//
// Each rule looks at one thing and stays quiet on texts that are fine:
//   placeholders  {0} {name} %s %d %1$s %.2f $NAME$ missing, added or altered
//                 ("%%" is a literal percent sign, not a placeholder)
//   markup        tags such as <key>…</key> or <br> different, or the
//                 translation's tags out of balance where the English's are not
//   line_ends     a different number of line ends
//   blanks        a leading or trailing blank on one side only
//   untranslated  the translation is the English text, and that text is
//                 neither a name (a few capitalised words) nor a number
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CheckFinding {
  std::string rule;    // one of the rule names above
  std::string detail;  // what differs, for a person
};

// The findings of every rule, in the order above; none for a fine translation.
std::vector<CheckFinding> check_translation(std::string_view english, std::string_view translation);

// The placeholders of `text` in order of appearance.
std::vector<std::string> placeholders_of(std::string_view text);

// The markup tags of `text` in order, each as written ("<b>", "</b>", "<br/>").
std::vector<std::string> markup_tags_of(std::string_view text);

// The blanks the rule "blanks" looks for at either end of a text, those a
// game shows as space: space, tab, no-break space and ideographic space (not
// line ends, which have their own rule).
bool is_edge_blank(char32_t cp);

// The Chinese label of a rule name, for the page and the review set.
std::string rule_label(std::string_view rule);
