// The exclusion patterns of one task, compiled once: PCRE2 regular
// expressions in UTF mode with Unicode properties (\w, \d and \s as in
// Python's re for text), tried anchored at the start of a string key and
// case-sensitive; the end of a key need not be reached. One object serves one
// thread and one task.
//
// Matching has limits, so that a pathological pattern such as "(a+)+b" fails
// its task quickly instead of hanging it:
// - per match, at most 1,000,000 backtracking steps (PCRE2's match limit) and
//   a depth of 10,000;
// - per object (one task, all its keys), a budget of 100,000,000 steps. A
//   match is first tried within 10,000 steps, which is free: ordinary
//   patterns never need more. One that does is tried again within 100,000
//   and then 1,000,000 steps, and each retry takes its whole limit from the
//   budget. The limits count steps, not time, so a task fails or passes alike
//   on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "overlayer/config/name_list.h"

class KeyPatterns {
 public:
  // The steps that the retries of one object may take together.
  static constexpr std::uint64_t kStepBudget = 100'000'000;

  // `step_budget` replaces the budget (tests).
  explicit KeyPatterns(std::uint64_t step_budget = kStepBudget);
  ~KeyPatterns();
  KeyPatterns(const KeyPatterns&) = delete;
  KeyPatterns& operator=(const KeyPatterns&) = delete;

  // Compiles `patterns`. False for the first invalid one, with `err` holding
  // the pattern, PCRE2's message and the offset of the fault.
  bool compile(const NameList& patterns, std::string& err);

  enum class Result { no_match, match, failed };
  // Whether any pattern matches at the start of `key` (valid UTF-8); on a
  // match `*matched` (when given) is the position of the first pattern that
  // did. `failed`, with `err` filled, when a match ran into its limit or
  // needed a retry that the object's budget no longer covers.
  Result match_start(std::string_view key, std::string& err, std::size_t* matched = nullptr);

 private:
  struct Compiled;
  std::vector<std::unique_ptr<Compiled>> compiled_;
  struct Limits;
  std::unique_ptr<Limits> limits_;
  const std::uint64_t step_budget_;
  std::uint64_t budget_left_;
};
