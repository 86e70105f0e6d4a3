// The check that a restore makes of every backup copy, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bao_bao_1/language_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.shrink_to_fit();
  std::string why;
  is_readable_language_file(text, why);
  return 0;
}
