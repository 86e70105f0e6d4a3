/*
 * Checks is_blank at edges of its ranges and at code points near them, then the stripping and
 * counting on blanks of one, two and three bytes.
 */
#include "blanks.h"

#include <gtest/gtest.h>

namespace {

TEST(Blanks, BlanksArePythonsWhitespace) {
  const char32_t blanks[] = {0x09,   0x0D,   0x1C,   0x1F,   0x20,   0x85,   0xA0,  0x1680,
                             0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t cp : blanks) EXPECT_TRUE(utf8::is_blank(cp)) << std::hex << static_cast<unsigned>(cp);
  const char32_t others[] = {0x08, 0x0E, 0x1B, 0x21, 0x84, 0x200B, 0x180E, 0xFEFF, 0x3001};
  for (char32_t cp : others) EXPECT_FALSE(utf8::is_blank(cp)) << std::hex << static_cast<unsigned>(cp);

  EXPECT_EQ(utf8::strip_blanks("\xE3\x80\x80 a b\t\xC2\xA0"), "a b");
  EXPECT_EQ(utf8::strip_trailing_blanks("  a \xE2\x80\xA8"), "  a");
  // The ideographic space is three bytes but one character, so the result is 3, not 5.
  EXPECT_EQ(utf8::indent_of("\xE3\x80\x80\t x"), 3u);
  EXPECT_EQ(utf8::strip_blanks(" \t "), "");
}

}  // namespace
