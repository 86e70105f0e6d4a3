// Reading the body of the translation service's reply.
//
// The body must be UTF-8 JSON whose `trans_result` is a list whose first
// element is an object with the text `dst`: that text is the translation.
// Anything else is a failure with a description; when the reply carries the
// service's own `error_code` and `error_msg`, they are kept and named in it.
//
// A reply is also refused when it cannot be a translation of the text sent:
// a body longer than `max_reply_bytes` (a real reply for one text is a few
// hundred bytes), or a translation longer than translation_length_limit of
// the source. Such a reply would otherwise be stored in the machine
// collection and, thousands of times over, make it larger than the toolkit
// reads back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bao_bao_1/json_text.h"

// The largest reply body read: 1 MiB.
inline constexpr std::size_t max_reply_bytes = std::size_t(1) << 20;

// A translation may have at most this many characters (code points) per
// character of its source, plus the allowance below. Chinese takes fewer
// characters than English as a rule; the room is for short texts whose
// translation spells out an abbreviation ("ATC" is 空中交通管制, twice as long)
// and for replies that add marks or spaces.
inline constexpr std::size_t translation_chars_per_source_char = 4;
inline constexpr std::size_t translation_extra_chars = 64;

// The most characters a translation of a text of `source_chars` characters
// may have: 4 × source_chars + 64.
std::size_t translation_length_limit(std::size_t source_chars);

// The number of characters (code points) of `text`; a byte that is not part
// of valid UTF-8 counts as one.
std::size_t count_characters(std::string_view text);

// The service's own account of a failed request.
struct ServiceError {
  std::string code;     // `error_code` of the reply, as text ("" when absent)
  std::string message;  // `error_msg` of the reply ("" when absent)
};

struct ReplyReading {
  std::optional<std::string> translation;  // absent on failure
  std::string failure;                     // why there is none
  ServiceError error;                      // what the service said, if anything
};

// Reads `body`, the reply to the request for the text `source`. Never throws.
ReplyReading read_service_reply(std::string_view body, std::string_view source);

// The "trans_result" list of a reply `body`, parsed into `document`; null
// with `failure` (and `error` when the service named one) filled when the
// reply is too large, not JSON, an error answer or without a list.
const json::Value* reply_result_list(std::string_view body, json::Value& document, ServiceError& error,
                                     std::string& failure);

// True for the service's error codes that say the credentials are wrong or the
// account cannot be used (authentication, signature, permission, balance):
// every further request would fail the same way.
bool is_account_error(std::string_view code);
