/*
 * Compiles a list of PCRE2 patterns and tests string keys against them in list order. compile
 * fills the list that match_start walks, so it has to run first; with an empty list the answer is
 * no_match. The constructor puts both limits into one match context shared by all patterns, while
 * each pattern owns its match data.
 */
#include "key_patterns.h"

// pcre2.h needs the code unit width defined before it is included; 8 selects the byte functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

// Enough for any sensible key pattern; a runaway backtrack stops here.
constexpr std::uint32_t kMatchLimit = 1000000;
constexpr std::uint32_t kDepthLimit = 10000;

std::string error_message(int code) {
  PCRE2_UCHAR buffer[256];
  const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

}  // namespace

struct KeyPatterns::Compiled {
  std::string text;
  pcre2_code* code = nullptr;
  pcre2_match_data* data = nullptr;
  // Both free functions accept null, so an entry whose compilation failed can be destroyed too.
  ~Compiled() {
    pcre2_match_data_free(data);
    pcre2_code_free(code);
  }
};

struct KeyPatterns::Limits {
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  ~Limits() { pcre2_match_context_free(context); }
};

KeyPatterns::KeyPatterns() : limits_(std::make_unique<Limits>()) {
  pcre2_set_match_limit(limits_->context, kMatchLimit);
  pcre2_set_depth_limit(limits_->context, kDepthLimit);
}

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
      err = "invalid exclusion pattern '" + pattern + "': " + error_message(code) + " at offset " +
            std::to_string(offset);
      return false;
    }
    // One offset pair is enough, since only the return code is read.
    c->data = pcre2_match_data_create(1, nullptr);
    compiled_.push_back(std::move(c));
  }
  return true;
}

KeyPatterns::Result KeyPatterns::match_start(std::string_view key, std::string& err) const {
  for (const auto& c : compiled_) {
    // Keys come from the strict JSON reader, so they are valid UTF-8.
    const int rc = pcre2_match(c->code, reinterpret_cast<PCRE2_SPTR>(key.data()), key.size(), 0,
                               PCRE2_ANCHORED | PCRE2_NO_UTF_CHECK, c->data, limits_->context);
    // Zero is a match as well: "(a)b" on "ab" needs two pairs, and PCRE2 returns 0 when the single
    // pair is too few.
    if (rc >= 0) return Result::match;
    if (rc == PCRE2_ERROR_NOMATCH) continue;
    err = "exclusion pattern '" + c->text + "' gave up on key '" + std::string(key) + "': " + error_message(rc);
    return Result::failed;
  }
  return Result::no_match;
}
