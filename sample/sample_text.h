// The words of the synthetic game: a random number sequence, invented texts in
// four languages and the string keys they are filed under.
//
// Everything here is deterministic: the numbers come from a splitmix64
// sequence with integer arithmetic, and the texts are filled in from fixed
// tables of nouns, verbs and templates, so a given seed yields the same texts
// and keys on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sample_game {

// splitmix64; below() reduces by modulo, which is deterministic everywhere.
class Rng {
 public:
  // A sequence that starts from `seed`.
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // The next 64 random bits.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); n > 0.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // Uniform in [lo, hi].
  int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::size_t>(hi - lo + 1))); }
  // True with probability num/den.
  bool chance(std::size_t num, std::size_t den) { return below(den) < num; }
  // One item of a fixed table, each equally likely.
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }
  // An independent sequence for one part of the tree, so that changing how
  // many numbers one package draws does not shift every later package.
  Rng fork(std::uint64_t salt) { return Rng(next() ^ (salt * 0xD1B54A32D192ED03ULL)); }

 private:
  std::uint64_t state_;
};

// The four languages of every text, in table order.
enum Lang { kEn = 0, kZh = 1, kFr = 2, kDe = 3 };
// How many languages a text has.
constexpr int kLangCount = 4;
// The language tag of each Lang, also the stem of its package file name.
const char* const kLangTag[kLangCount] = {"en-US", "zh-CN", "fr-FR", "de-DE"};
// Bit sets of languages (bit 1 << Lang) for the files a package has.
constexpr unsigned kHasEn = 1, kHasZh = 2, kHasFr = 4, kHasDe = 8;
// Every language.
constexpr unsigned kAllLangs = kHasEn | kHasZh | kHasFr | kHasDe;

// One noun in each language; `en` also makes the key words.
struct Noun {
  const char* en;
  const char* zh;
  const char* fr;
  const char* de;
};

// The nouns the texts are made of.
extern const Noun kNouns[];

// One text in every language, with the words it was made of.
struct Text {
  std::string lang[kLangCount];
  std::size_t noun = 0;  // index into kNouns, for the key
  std::size_t verb = 0;  // index into kVerbs
  bool uses_verb = false;
};

// A random label or sentence from the tables, in all four languages.
Text make_text(Rng& rng);

// "Flight Plan" -> "FLIGHT_PLAN" or "FlightPlan".
std::string key_word(std::string_view en, bool upper);

// One string of a package: its key and its text.
struct Entry {
  std::string key;
  Text text;
};

// Texts of one package; keys are unique and in generation (unsorted) order.
std::vector<Entry> make_entries(Rng& rng, int count);

}  // namespace sample_game
