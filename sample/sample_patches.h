// Sample patch folders for a generated game tree: two folders of invented
// Chinese texts, "patch-a" and "patch-b", and a filter configuration
// "文件分类配置.ini" with one category and one rule, for the headless apply of
// the patch applier in the sample run and the benchmarks.
//
// The game's English language files ("en-US.locPak" exactly, readable as a
// language package with strings) are taken in path order, each package key
// once. By default package i goes to patch-a unless i % 3 == 2 and to patch-b
// unless i % 3 == 0, so some packages are in both; with `every_package` both
// folders hold every package. A package in both folders gets some keys in
// both and some in one only; a package in one folder leaves a few keys out.
// About one text in ten is left in English. Everything is a function of the
// game tree's contents alone.
#pragma once

#include <string>

namespace sample_game {

// What was written, for the program's summary line.
struct PatchSummary {
  long packages_a = 0;
  long packages_b = 0;
  long texts = 0;
  std::string rule_name;   // the rule of the configuration
  std::string rule_match;  // its one pattern
  std::string category;    // its one category
};

// Writes OUT/patch-a, OUT/patch-b and OUT/文件分类配置.ini for the game tree at
// `game`. Throws std::runtime_error when a file cannot be written or the game
// has no usable English language file.
PatchSummary write_sample_patches(const std::string& game, const std::string& out, bool every_package);

}  // namespace sample_game
