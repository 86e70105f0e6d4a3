// The JSON reader on arbitrary bytes, each input in a string of exactly its
// size, so that any read or write past the end is caught; and the reading
// of the same bytes a piece at a time, as files are read, in pieces of 1 to
// 16 bytes (so that every kind of token is cut somewhere), which must give
// what the whole text gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bao_bao_1/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.shrink_to_fit();
  json::Value value;
  std::string err;
  const bool parsed = json::parse(text, value, err);

  const std::size_t piece = size > 0 ? data[0] % 16 + 1 : 1;
  std::size_t at = 0;
  const json::ReadPiece read = [&](char* buffer, std::size_t room, std::size_t& got, std::string&) {
    got = std::min(room, size - at);
    std::memcpy(buffer, data + at, got);
    at += got;
    return true;
  };
  json::Value pieced;
  std::string pieced_err;
  const json::PieceParse result = json::parse_pieces(read, pieced, pieced_err, piece);
  if ((result == json::PieceParse::parsed) != parsed) std::abort();
  if (parsed && json::to_text(pieced) != json::to_text(value)) std::abort();
  if (!parsed && pieced_err != err) std::abort();
  return 0;
}
