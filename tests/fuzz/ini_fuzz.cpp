// The INI reader of the filter configuration on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ini/ini_dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ini::read(text);
  return 0;
}
