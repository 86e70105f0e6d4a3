// Whatever the reader takes, the writer writes as valid UTF-8 that reads back
// to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bao_bao_1/json_text.h"
#include "utf8/utf8.h"

namespace {

// %s prints `text` up to its first NUL byte; the abort is what makes the fuzzer record the input
// as a failure.
[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  json::Value value;
  std::string err;
  if (!json::parse(input, value, err)) return 0;
  const std::string written = json::to_text(value);
  char32_t cp = 0;
  for (std::size_t i = 0; i < written.size();) {
    const std::size_t length = decode_utf8(written, i, cp);
    if (length == 0) fail("written text is not valid UTF-8", written);
    i += length;
  }
  // The second parse works on a copy, so `written` stays as it was for the comparison and the
  // failure messages.
  std::string again = written;
  json::Value reread;
  if (!json::parse(again, reread, err)) fail(("written text does not read back: " + err).c_str(), written);
  // The two values are compared through their written forms: writing the reread value must give
  // the same bytes as the first writing did.
  if (json::to_text(reread) != written) fail("written text reads back to another value", written);
  return 0;
}
