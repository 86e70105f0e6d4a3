// The credentials file of the translation service: an INI file (the reader of
// shared/ini, a byte-order mark not skipped) whose section `user` holds
// `app_id`, `secret_key` and optionally `api_host`. The program never writes
// it, and no description of a failure quotes a value from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BaiduTranslate/service_plan.h"

struct Credentials {
  std::string app_id;
  std::string secret_key;
  std::string api_host;  // "" when the file sets none
  // The optional section [service]: `plan` (standard, premium, enterprise),
  // `requests_per_second` and `max_request_chars` over the plan's figures,
  // `character_budget`, `reuse` (yes, no). Absent without the section: the
  // run then sends one text per request, one a second.
  std::optional<ServicePlan> service;
};

// Reads the credentials from the file at `path`. False, with `err` filled,
// when no file was chosen ("" path), it cannot be read, it has a line the
// INI reader finds fault with (a byte-order mark included), it has no section
// `user`, `app_id` or `secret_key` is missing there, or `api_host` is not a
// usable host or URL, or the section [service] has a key it does not know or
// a value that is not one of the key's (the description names the key, never
// a value of the file).
bool read_credentials(const std::string& path, Credentials& out, std::string& err);

// The same for the text of such a file; `named` (its path) is the file the
// descriptions of faults name.
bool read_credentials_text(std::string_view text, const std::string& named, Credentials& out, std::string& err);
