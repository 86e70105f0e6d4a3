// Fuzz target: the reading of the credentials file of autotrans (the INI
// reader with the byte-order mark kept). Links autotrans_run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/autotrans/credentials.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Credentials credentials;
  std::string err;
  const bool ok = read_credentials_text(text, "fuzz.ini", credentials, err);
  // A refusal always says why; a file that starts with a byte-order mark is
  // always refused.
  if (!ok && err.empty()) std::abort();
  if (ok && text.substr(0, 3) == "\xEF\xBB\xBF") std::abort();
  return 0;
}
