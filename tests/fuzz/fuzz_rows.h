// The review rows a fuzz target's bytes stand for: rows end with 0x1E, cells
// with 0x1F; there is always at least one row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bao_bao_2/rows.h"

inline bao_bao_2::Rows fuzz_rows(const std::uint8_t* data, std::size_t size) {
  bao_bao_2::Rows rows(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\x1e') {
      rows.emplace_back();
    } else if (c == '\x1f' || rows.back().empty()) {
      rows.back().emplace_back();
      if (c != '\x1f') rows.back().back() += c;
    } else {
      rows.back().back() += c;
    }
  }
  return rows;
}
