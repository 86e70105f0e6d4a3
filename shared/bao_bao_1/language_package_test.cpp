#include "language_package.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChineseText, NeedsOneCodePointOfTheCommonChineseBlock) {
  struct Case {
    std::string text;
    bool chinese;
  };
  const Case cases[] = {
      {"", false},
      {"Engine", false},
      {"发动机", true},
      {"Fuel 燃油 level", true},
      {"\xE4\xB8\x80", true},          // U+4E00, the first
      {"\xE9\xBE\xA5", true},          // U+9FA5, the last
      {"\xE4\xB7\xBF", false},         // U+4DFF, just before
      {"\xE9\xBE\xA6", false},         // U+9FA6, just after
      {"カタカナ、ひらがな", false},   // Japanese kana
      {"한국어", false},               // Hangul
      {"。，！", false},               // Chinese punctuation only
      {"\xF0\xA0\x80\x80", false},     // U+20000, a rarer Chinese character
      {"\xE4\xB8", false},             // a cut-off sequence
      {"\xE4\xB8\xE4\xB8\x80", true},  // a cut-off sequence, then U+4E00
      {"\xF0\x84\xB8\x80", false},     // U+4E00 in an overlong four-byte form
      {"\x80\xB8\x80", false},         // stray continuation bytes
  };
  for (const Case& c : cases) EXPECT_EQ(is_chinese_text(c.text), c.chinese) << c.text;
}

}  // namespace
