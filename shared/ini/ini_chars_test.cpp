#include "ini_chars.h"

#include <gtest/gtest.h>

#include <string>

#include "utf8/utf8.h"

namespace {

std::string utf8(char32_t cp) {
  std::string out;
  append_utf8(out, cp);
  return out;
}

// The lower case of Python's str.lower, one character at a time: the ends of
// the runs of the mapping table, runs with a stride of two and what lies
// between their members, single mappings with large or negative offsets, and
// characters that have no lower case.
TEST(IniChars, LowerCaseFollowsPythonsTable) {
  const struct {
    char32_t upper;
    char32_t lower;
  } cases[] = {
      {U'A', U'a'},       {U'Z', U'z'},       {U'a', U'a'},       {U'@', U'@'},     {0xC0, 0xE0},     {0xD6, 0xF6},
      {0xD7, 0xD7},       {0xDE, 0xFE},       {0xDF, 0xDF},       {0x100, 0x101},   {0x101, 0x101},   {0x12E, 0x12F},
      {0x131, 0x131},     {0x178, 0xFF},      {0x1C4, 0x1C6},     {0x1C5, 0x1C6},   {0x220, 0x19E},   {0x23A, 0x2C65},
      {0x391, 0x3B1},     {0x3A2, 0x3A2},     {0x3A3, 0x3C3},     {0x400, 0x450},   {0x410, 0x430},   {0x10A0, 0x2D00},
      {0x13A0, 0xAB70},   {0x1E9E, 0xDF},     {0x1F88, 0x1F80},   {0x1FBC, 0x1FB3}, {0x2126, 0x3C9},  {0x212A, U'k'},
      {0x212B, 0xE5},     {0x2C62, 0x26B},    {0xA77D, 0x1D79},   {0xA7AE, 0x26A},  {0xFF21, 0xFF41}, {0xFF3B, 0xFF3B},
      {0x10400, 0x10428}, {0x1E900, 0x1E922}, {0x1E921, 0x1E943}, {0x4E2D, 0x4E2D},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini::to_lower(utf8(c.upper)), utf8(c.lower)) << std::hex << "U+" << static_cast<unsigned>(c.upper);
  }
}

TEST(IniChars, LowerCaseOfWholeTexts) {
  const struct {
    const char* text;
    const char* lower;
  } cases[] = {
      {"Classify", "classify"},
      {"\xC4\xB0", "i\xCC\x87"},                 // İ: "i" and a combining dot
      {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83"},  // ΣΣ: σ at the word's end too
      {"\xE4\xB8\xAD\xE6\x96\x87 ABC", "\xE4\xB8\xAD\xE6\x96\x87 abc"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ini::to_lower(c.text), c.lower) << c.text;
}

}  // namespace
