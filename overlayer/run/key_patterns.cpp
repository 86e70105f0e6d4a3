/*
 * Tries the compiled patterns in list order and stops at the first match or failure. compile must
 * run before match_start, which finds no match while the list is empty. The match data and the
 * remaining budget change with each call, which ties an object to one thread.
 */
#include "key_patterns.h"

#include <cstddef>

// Must come before the include: it maps the unsuffixed PCRE2 names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "texts/texts.h"

namespace {

// The match limits a match is tried with, in turn. The first try is free;
// each retry takes its limit from the budget before it runs.
constexpr std::uint32_t kMatchLimits[] = {10'000, 100'000, 1'000'000};
constexpr std::size_t kTries = sizeof kMatchLimits / sizeof kMatchLimits[0];
constexpr std::uint32_t kDepthLimit = 10000;

std::string error_message(int code) {
  PCRE2_UCHAR buffer[256];
  // Negative when the code is unknown or the buffer too small; the message then gives the bare
  // code.
  const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return texts::overlayer::pattern_library_error(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

}  // namespace

struct KeyPatterns::Compiled {
  std::string text;
  pcre2_code* code = nullptr;
  pcre2_match_data* data = nullptr;
  // Both calls accept null, so an entry whose pattern did not compile can be destroyed as well.
  ~Compiled() {
    pcre2_match_data_free(data);
    pcre2_code_free(code);
  }
};

// One match context per try.
struct KeyPatterns::Limits {
  pcre2_match_context* context[kTries] = {};
  Limits() {
    for (std::size_t i = 0; i < kTries; ++i) {
      context[i] = pcre2_match_context_create(nullptr);
      pcre2_set_match_limit(context[i], kMatchLimits[i]);
      pcre2_set_depth_limit(context[i], kDepthLimit);
    }
  }
  ~Limits() {
    for (pcre2_match_context* c : context) pcre2_match_context_free(c);
  }
};

KeyPatterns::KeyPatterns(std::uint64_t step_budget)
    : limits_(std::make_unique<Limits>()), step_budget_(step_budget), budget_left_(step_budget) {}

// Defined here because unique_ptr needs the complete Compiled and Limits to delete them.
KeyPatterns::~KeyPatterns() = default;

bool KeyPatterns::compile(const NameList& patterns, std::string& err) {
  compiled_.clear();
  for (const std::string& pattern : patterns) {
    auto c = std::make_unique<Compiled>();
    c->text = pattern;
    int code = 0;
    PCRE2_SIZE offset = 0;
    c->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF | PCRE2_UCP, &code,
                            &offset, nullptr);
    if (c->code == nullptr) {
      err = texts::overlayer::pattern_invalid(pattern, error_message(code), offset);
      return false;
    }
    // One offset pair is enough, as only the fact of a match is used.
    c->data = pcre2_match_data_create(1, nullptr);
    compiled_.push_back(std::move(c));
  }
  return true;
}

KeyPatterns::Result KeyPatterns::match_start(std::string_view key, std::string& err, std::size_t* matched) {
  for (std::size_t n = 0; n < compiled_.size(); ++n) {
    const auto& c = compiled_[n];
    // Starting with this value lets the first try into the loop; any other outcome ends the tries.
    int rc = PCRE2_ERROR_MATCHLIMIT;
    for (std::size_t i = 0; i < kTries && rc == PCRE2_ERROR_MATCHLIMIT; ++i) {
      if (i > 0) {
        // A key that needs both retries costs 1,100,000 steps. After 90 of them 1,000,000 of the
        // default budget is left; the next takes 100,000, and the remaining 900,000 cannot cover
        // its last retry. Zeroing the budget makes later retries fail too, while first tries stay
        // free.
        if (budget_left_ < kMatchLimits[i]) {
          budget_left_ = 0;
          err = texts::overlayer::pattern_budget_spent(step_budget_, c->text, std::string(key));
          return Result::failed;
        }
        budget_left_ -= kMatchLimits[i];
      }
      // Keys come from the strict JSON reader, so they are valid UTF-8.
      rc = pcre2_match(c->code, reinterpret_cast<PCRE2_SPTR>(key.data()), key.size(), 0,
                       PCRE2_ANCHORED | PCRE2_NO_UTF_CHECK, c->data, limits_->context[i]);
    }
    // Zero is a match too: the pattern has more groups than the one pair can hold.
    if (rc >= 0) {
      if (matched != nullptr) *matched = n;
      return Result::match;
    }
    if (rc == PCRE2_ERROR_NOMATCH) continue;
    // Reached when the last try hits the match limit, or at once for another error such as the
    // depth limit, which is not retried.
    err = texts::overlayer::pattern_gave_up(c->text, std::string(key), error_message(rc));
    return Result::failed;
  }
  return Result::no_match;
}
