// The word-by-word difference of two texts, for showing what a game update
// changed in an English text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DiffPiece {
  enum Kind { same, removed, added } kind = same;
  std::string text;
};

// The pieces that turn `before` into `after`: a longest common sequence of
// words, blanks and single other characters kept, the rest removed or added,
// neighbours of one kind joined. Texts too long for the comparison (more
// than a few million word pairs) come back as one removed and one added
// piece.
std::vector<DiffPiece> word_diff(std::string_view before, std::string_view after);
