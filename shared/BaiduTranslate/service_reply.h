// Reading the body of the translation service's reply.
//
// The body must be UTF-8 JSON whose `trans_result` is a list whose first
// element is an object with the text `dst`: that text is the translation.
// Anything else is a failure with a description; when the reply carries the
// service's own `error_code` and `error_msg`, they are kept and named in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Reads `body`. Never throws.
ReplyReading read_service_reply(std::string_view body);

// True for the service's error codes that say the credentials are wrong or the
// account cannot be used (authentication, signature, permission, balance):
// every further request would fail the same way.
bool is_account_error(std::string_view code);
