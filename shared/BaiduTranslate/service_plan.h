// What the player's account with the translation service allows, and how a
// run of many texts uses it: the published plans' request rate and request
// size, an optional cap on the characters sent, and the reuse of
// translations for identical English texts.
#pragma once

#include <optional>
#include <string_view>

struct ServicePlan {
  long requests_per_second = 1;
  long max_request_chars = 1000;              // characters of `q`, line ends included
  std::optional<long long> character_budget;  // characters of `q` per run
  bool reuse = true;
};

// The figures of a published plan: "standard" 1 request per second and 1,000
// characters per request, "premium" 10 and 6,000, "enterprise" 100 and 6,000.
// False for any other name.
bool plan_figures(std::string_view name, ServicePlan& plan);

// The bounds a setting may take.
inline constexpr long max_requests_per_second = 1000;
inline constexpr long max_request_chars_limit = 1000000;
