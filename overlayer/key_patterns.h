// The exclusion patterns of one task, compiled once: PCRE2 regular
// expressions in UTF mode with Unicode properties (\w, \d and \s as in
// Python's re for text), tried anchored at the start of a string key and
// case-sensitive; the end of a key need not be reached. Every match runs under
// a match limit and a depth limit, so a pathological pattern fails quickly
// instead of hanging its task. One object serves one thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filter_config.h"

class KeyPatterns {
 public:
  KeyPatterns();
  ~KeyPatterns();
  KeyPatterns(const KeyPatterns&) = delete;
  KeyPatterns& operator=(const KeyPatterns&) = delete;

  // Compiles `patterns`. False for the first invalid one, with `err` holding
  // the pattern, PCRE2's message and the offset of the fault.
  bool compile(const NameList& patterns, std::string& err);

  enum class Result { no_match, match, failed };
  // Whether any pattern matches at the start of `key` (valid UTF-8).
  // `failed`, with `err` filled, when a match ran into a limit.
  Result match_start(std::string_view key, std::string& err) const;

 private:
  struct Compiled;
  std::vector<std::unique_ptr<Compiled>> compiled_;
  struct Limits;
  std::unique_ptr<Limits> limits_;
};
