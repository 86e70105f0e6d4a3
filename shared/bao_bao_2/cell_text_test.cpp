/*
 * Checks the cell text functions with tables of input and expected output, in each direction and
 * as a round trip. The helpers escaped and unescaped wrap the two functions so that the tables can
 * compare plain strings.
 */
#include "cell_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bao_bao_2::append_unescaped;
using bao_bao_2::escape_cell_text;
using bao_bao_2::number_text;

// Copies the view into a string, because it may point into `scratch`, which ends with this call.
std::string escaped(const std::string& text) {
  std::string scratch;
  return std::string(escape_cell_text(text, scratch));
}

std::string unescaped(const std::string& stored) {
  std::string out;
  append_unescaped(stored, out);
  return out;
}

TEST(CellText, EscapesWhatTheWorkbookXmlCannotCarry) {
  struct Case {
    std::string text;
    std::string stored;
  };
  // The text with a zero byte needs an explicit length, or it would end at "nul". "_x12_" and
  // "_xGGGG_" stay as they are because they are not complete escapes.
  const Case cases[] = {
      {"plain 中文 😀", "plain 中文 😀"},
      {"line\nend\ttab", "line\nend\ttab"},
      {"cr\r\nlf", "cr_x000D_\nlf"},
      {std::string("nul\0end", 7), "nul_x0000_end"},
      {"\x01\x1f", "_x0001__x001F_"},
      {"_x000D_", "_x005F_x000D_"},
      {"_x00aF_ and _x12_ and _xGGGG_", "_x005F_x00aF_ and _x12_ and _xGGGG_"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "_xFFFE__xFFFF_"},  // U+FFFE, U+FFFF
      {"lone \xED\xA0\x80 surrogate", "lone \xEF\xBF\xBD surrogate"},
      {"bad \xC3 byte \xFF", "bad \xEF\xBF\xBD byte \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(escaped(c.text), c.stored) << c.text;
}

TEST(CellText, EscapedTextsComeBackUnchanged) {
  // In "__x005F_x000D__" the middle underscore closes one sequence and opens the next, so it needs
  // an escape of its own. Malformed UTF-8 is absent, as it would come back as U+FFFD.
  const std::string texts[] = {
      "cr\r\nlf\r", std::string("\0x\0", 3), "\x01\x02\x1b",
      "_x000D_",    "__x005F_x000D__",       "_x",
      "x_",         "😀\xEF\xBF\xBF",         "  leading and trailing  ",
      "",
  };
  for (const std::string& t : texts) EXPECT_EQ(unescaped(escaped(t)), t) << t;
}

TEST(CellText, DecodesEscapesAsSpreadsheetProgramsWrite) {
  struct Case {
    std::string stored;
    std::string text;
  };
  const Case cases[] = {
      {"a_x000d_b", "a\rb"},       {"_x4E2D_", "中"}, {"_xD83D__xDE00_", "😀"}, {"_xD83D_ alone", "\xEF\xBF\xBD alone"},
      {"_xDE00_", "\xEF\xBF\xBD"}, {"_x005F_", "_"},  {"_x00_", "_x00_"},      {"no escape _x", "no escape _x"},
  };
  for (const Case& c : cases) EXPECT_EQ(unescaped(c.stored), c.text) << c.stored;
}

TEST(CellText, NumberTextForms) {
  struct Case {
    std::string stored;
    std::string text;
  };
  // "-0" loses its sign in the integer cast, and "1E+20" is too large for the integer form, so it
  // takes the shortest one.
  const Case cases[] = {
      {"5", "5"},
      {"5.0", "5"},
      {"-0", "0"},
      {"0.1", "0.1"},
      {"-2.5", "-2.5"},
      {"1E+20", "1e+20"},
      {"123456789012345", "123456789012345"},
      {"0.30000000000000004", "0.30000000000000004"},
      {"1.5E-7", "1.5e-07"},
      {"abc", "abc"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(number_text(c.stored), c.text) << c.stored;
}

}  // namespace
