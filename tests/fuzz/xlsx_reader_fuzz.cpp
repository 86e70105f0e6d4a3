// Fuzz target for the review workbook reader: any bytes as a workbook file.
// The reader must fail cleanly or give rows, never crash, hang or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bao_bao_2/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bao_bao_2::Rows rows;
  std::string err;
  bao_bao_2::read_first_sheet(std::string_view(reinterpret_cast<const char*>(data), size), rows, err);
  return 0;
}
