// Fuzz target: the reading of the translation service's reply body.
// Links BaiduTranslate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "BaiduTranslate/service_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const ReplyReading r = read_service_reply(body);
  // Either a translation or a reason, never both, never neither.
  if (r.translation.has_value() == !r.failure.empty()) std::abort();
  is_account_error(r.error.code);
  return 0;
}
