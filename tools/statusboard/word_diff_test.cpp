/*
 * Compares pieces in a compact written form, then checks two general properties: the pieces
 * rebuild both inputs, and oversized inputs skip the token comparison.
 */
#include "word_diff.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pieces written as "=same", "-removed", "+added", joined by "|".
std::string shown(std::string_view before, std::string_view after) {
  std::string out;
  for (const DiffPiece& p : word_diff(before, after)) {
    if (!out.empty()) out += '|';
    out += p.kind == DiffPiece::same ? '=' : p.kind == DiffPiece::removed ? '-' : '+';
    out += p.text;
  }
  return out;
}

TEST(WordDiff, MarksWholeWords) {
  // A run of digits is one token, so 120 to 140 changes as a whole and not just in its middle
  // digit. In "Press A to start" the blank before "to" belongs to the added piece.
  const struct {
    const char* before;
    const char* after;
    const char* pieces;
  } cases[] = {
      {"Open the door", "Open the door", "=Open the door"},
      {"Open the door", "Open the hatch", "=Open the |-door|+hatch"},
      {"Fuel pump on", "Fuel pump off", "=Fuel pump |-on|+off"},
      {"Press A", "Press A to start", "=Press A|+ to start"},
      {"Press A to start", "Press A", "=Press A|- to start"},
      {"", "New", "+New"},
      {"Old", "", "-Old"},
      {"Speed: 120 kts", "Speed: 140 kts", "=Speed: |-120|+140|= kts"},
      {"开始 飞行", "开始 降落", "=开始 |-飞行|+降落"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.before, c.after), c.pieces) << c.before << " → " << c.after;
}

TEST(WordDiff, PiecesRebuildBothTexts) {
  const std::string before = "The quick brown fox, jumps over the lazy dog.";
  const std::string after = "A quick red fox jumps over the dog!";
  std::string old_text;
  std::string new_text;
  for (const DiffPiece& p : word_diff(before, after)) {
    // Same and removed pieces in order spell the old text, same and added the new one.
    if (p.kind != DiffPiece::added) old_text += p.text;
    if (p.kind != DiffPiece::removed) new_text += p.text;
  }
  EXPECT_EQ(old_text, before);
  EXPECT_EQ(new_text, after);
}

TEST(WordDiff, VeryLongTextsAreOneRemovedAndOneAddedPiece) {
  std::string before;
  std::string after;
  // Each text has 3000 words and 3000 blanks, so the table would need 6001 * 6001, about 36
  // million cells, above the limit of 4194304. A token comparison would keep the shared blanks as
  // same pieces, so getting exactly two pieces shows that the shortcut was taken.
  for (int i = 0; i < 3000; ++i) {
    before += "word ";
    after += "text ";
  }
  const std::vector<DiffPiece> pieces = word_diff(before, after);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, before);
  EXPECT_EQ(pieces[1].text, after);
}

}  // namespace
