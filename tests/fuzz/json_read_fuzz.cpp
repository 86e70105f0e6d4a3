// The JSON reader on arbitrary bytes, each input in a string of exactly its
// size, so that any read or write past the end is caught.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bao_bao_1/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.shrink_to_fit();
  json::Value value;
  std::string err;
  json::parse(text, value, err);
  return 0;
}
