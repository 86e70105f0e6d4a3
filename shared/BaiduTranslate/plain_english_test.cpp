/*
 * Checks the plain-English test against a second, independent list of the accepted characters. The
 * sweep tries each code point up to U+FFFF through both the character test and the text test, then
 * compares the number accepted with a sum worked out by hand. Whole texts and trimming follow as
 * examples.
 */
#include "plain_english.h"

#include <gtest/gtest.h>

#include <string>

#include "utf8/utf8.h"

namespace {

std::string utf8(char32_t cp) {
  std::string out;
  append_utf8(out, cp);
  return out;
}

// The accepted set, written out from its definition.
bool listed(char32_t cp) {
  // Ranges may overlap, as the capitals and digits do with U+002E to U+005F, since a match in one
  // is enough.
  const char32_t ranges[][2] = {
      {'A', 'Z'},       {'a', 'z'},       {'0', '9'},       {0x21, 0x22},     {0x27, 0x27},     {0x2C, 0x2C},
      {0x2E, 0x5F},     {0x09, 0x0D},     {0x1C, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680},
      {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
  };
  for (const auto& r : ranges)
    if (cp >= r[0] && cp <= r[1]) return true;
  return false;
}

TEST(PlainEnglish, EveryCodePointAloneAndAfterALetter) {
  int accepted = 0;
  for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // no UTF-8 form
    const std::string one = utf8(cp);
    const bool expected = listed(cp);
    accepted += expected;
    // A refused text comes back as "", which differs from `one`, so equality here means accepted.
    ASSERT_EQ(check_en_key_work(one) == one, expected) << "U+" << std::hex << static_cast<unsigned>(cp);
    // Two accepted letters in front show that the scan goes on past the start of the text.
    ASSERT_EQ(check_en_key_work("Ab" + one) == "Ab" + one, expected) << "U+" << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(is_plain_english_char(cp), expected) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  // a..z, four marks, U+002E..U+005F (capitals and digits among them) and
  // 29 whitespace characters.
  EXPECT_EQ(accepted, 26 + 4 + (0x5F - 0x2E + 1) + 29);
  // Samples from beyond the sweep, all refused; U+E0020 is a tag character named after the space
  // but is not whitespace.
  for (char32_t cp : {0x10000, 0x1F600, 0xE0020, 0x10FFFF}) EXPECT_EQ(check_en_key_work(utf8(cp)), "") << cp;
}

TEST(PlainEnglish, Texts) {
  const struct {
    // A std::string and not a plain pointer, because the last case holds a zero byte and needs its
    // length of 3 given.
    std::string text;
    bool passes;
  } cases[] = {
      {"", false},
      {"   ", true},
      {"None", true},
      {"Hello, World! \"Quoted\" isn't [x] @ 50.5/60; a_b <c> ^ \\ ?", true},
      {"Line end\n", true},
      {"Well-known", false},
      {"(x)", false},
      {"A & B", false},
      {"50%", false},
      {"1+1", false},
      {"#1", false},
      {"$5", false},
      {"a*b", false},
      {"`x`", false},
      {"{x}", false},
      {"a|b", false},
      {"~x", false},
      {"Caf\xC3\xA9", false},
      {"\xE4\xB8\xAD", false},
      {"ok\xFF", false},      // not UTF-8
      {"ok\xC0\xAF", false},  // overlong "/"
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(check_en_key_work(c.text), c.passes ? c.text : "") << c.text;
}

TEST(PlainEnglish, TrimsUnicodeWhitespace) {
  // The outer blanks mix ASCII with U+3000 and U+00A0, while the space between the words stays.
  EXPECT_EQ(trim_whitespace(" \t\xE3\x80\x80Hi there\xC2\xA0\n"), "Hi there");
  EXPECT_EQ(trim_whitespace(" \n "), "");
  EXPECT_EQ(trim_whitespace("x"), "x");
  // With an invalid byte in it the text comes back whole, its trailing space included.
  EXPECT_EQ(trim_whitespace("\xFF "), "\xFF ");
}

}  // namespace
