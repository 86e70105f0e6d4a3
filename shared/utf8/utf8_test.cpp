#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each boundary of the encoding: the last and first code point of every
// length, and the code points around the surrogates.
TEST(Utf8, EncodesAndDecodesEveryLengthBoundary) {
  const struct {
    char32_t cp;
    std::string bytes;
  } cases[] = {
      {0x0, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    const std::string& expected = c.bytes;
    std::string out;
    append_utf8(out, c.cp);
    EXPECT_EQ(out, expected) << std::hex << static_cast<unsigned>(c.cp);
    char32_t decoded = 0;
    EXPECT_EQ(decode_utf8(out, 0, decoded), expected.size());
    EXPECT_EQ(decoded, c.cp);
    EXPECT_TRUE(is_valid_utf8(out));
  }
}

TEST(Utf8, RefusesWhatIsNotStrictUtf8) {
  const char* cases[] = {
      "\x80",              // stray continuation byte
      "\xC2",              // missing continuation byte
      "\xC0\x80",          // overlong form of U+0000
      "\xE0\x9F\xBF",      // overlong form of U+07FF
      "\xED\xA0\x80",      // surrogate U+D800
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",              // never a lead byte
      "\xE4\xB8",          // cut short
  };
  for (const char* bytes : cases) {
    char32_t cp = 0;
    EXPECT_EQ(decode_utf8(bytes, 0, cp), 0u) << bytes;
    EXPECT_FALSE(is_valid_utf8(std::string("ok") + bytes));
  }
}

TEST(Utf8, PrintableWritesBadBytesAsHex) {
  EXPECT_EQ(printable_utf8("a\xE4\xB8\xAD"
                           "b"),
            "a\xE4\xB8\xAD"
            "b");
  EXPECT_EQ(printable_utf8("a\xFF\xE4\xB8"), "a\\xFF\\xE4\\xB8");
  EXPECT_EQ(printable_utf8(""), "");
}

}  // namespace
