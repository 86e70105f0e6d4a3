// Several texts in one request: the service takes texts joined by line ends
// in `q` and translates every line on its own, answering one `src`/`dst`
// entry per line in `trans_result`.
//
// The service drops the leading and trailing blanks of each line it
// returns as `src` (and leaves out lines that are empty). So only texts
// without a line break of their own are joined, and they are sent trimmed
// (trim_whitespace): a reply is then taken only when it has exactly one entry
// per text sent, in order, each `src` equal to its text byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "service_reply.h"

// Whether `text` may share a request with others: it holds no character
// that breaks a line (line feed, vertical tab, form feed, carriage return,
// U+001C to U+001F, U+0085, U+2028, U+2029). Such a text goes alone.
bool may_share_a_request(std::string_view text);

// The query text of a request for `texts`: joined by "\n".
std::string joined_query(const std::vector<std::string>& texts);

// The characters of `q` as the service counts them (code points).
std::size_t query_characters(std::string_view q);

struct BatchReading {
  std::vector<std::string> translations;  // one per text sent, when taken
  bool taken = false;
  std::string failure;  // why not
  ServiceError error;   // what the service said, if anything
};

// Reads `body`, the reply to a request for `texts` joined. Taken when
// trans_result holds exactly one object per text, in order, each with a
// `src` equal to its text and a text `dst` no longer than
// translation_length_limit of it. Never throws.
BatchReading read_batch_reply(std::string_view body, const std::vector<std::string>& texts);

// Reads `body`, the reply to a request of the one text `text`, which may
// hold line feeds. When trans_result has one entry per line of `text` that
// is not blank, each `src` that line without its outer blanks, the
// translation is `text` with each such line's words replaced by its `dst`
// (blank lines, outer blanks and line ends kept). Otherwise it is read as
// read_service_reply reads it: the `dst` of the first entry. Never throws.
BatchReading read_text_reply(std::string_view body, const std::string& text);

// The service's error codes worth the same request again after a pause:
// 54003 (access frequency limited), 52001 (time-out), 52002 (system error).
bool is_retryable_error(std::string_view code);
