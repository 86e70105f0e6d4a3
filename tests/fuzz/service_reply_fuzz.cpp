// Fuzz target: the reading of the translation service's reply body.
// Links BaiduTranslate.
//
// Input: the text that was sent, a line end, then the reply body. The same
// body is also read as the reply to a request of the sent text's parts
// between "|" (several texts joined).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BaiduTranslate/batch_request.h"
#include "BaiduTranslate/service_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  const std::string_view source = line_end == std::string_view::npos ? std::string_view() : input.substr(0, line_end);
  const std::string_view body = line_end == std::string_view::npos ? input : input.substr(line_end + 1);
  const ReplyReading r = read_service_reply(body, source);
  // Either a translation or a reason, never both, never neither.
  if (r.translation.has_value() == !r.failure.empty()) std::abort();
  // A translation is never taken from an oversized body, nor longer than its
  // source allows.
  if (r.translation && (body.size() > max_reply_bytes ||
                        count_characters(*r.translation) > translation_length_limit(count_characters(source))))
    std::abort();
  is_account_error(r.error.code);

  std::vector<std::string> texts;
  for (std::size_t begin = 0;;) {
    const std::size_t bar = source.find('|', begin);
    texts.emplace_back(source.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin));
    if (bar == std::string_view::npos) break;
    begin = bar + 1;
  }
  const BatchReading b = read_batch_reply(body, texts);
  // Taken means one translation per text, none too long; else a reason.
  if (b.taken == !b.failure.empty()) std::abort();
  if (b.taken) {
    if (b.translations.size() != texts.size()) std::abort();
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (count_characters(b.translations[i]) > translation_length_limit(count_characters(texts[i]))) std::abort();
  } else if (!b.translations.empty()) {
    std::abort();
  }
  is_retryable_error(b.error.code);

  // The sent text as one text of several lines.
  const BatchReading t = read_text_reply(body, std::string(source));
  if (t.taken != (t.translations.size() == 1) || t.taken == !t.failure.empty()) std::abort();
  return 0;
}
