// Fuzz target for finalizer's row interpretation: any bytes as the rows of
// the review workbooks (rows end with 0x1E, cells with 0x1F; the first byte
// picks the two options). The pass must take every row without crashing or
// throwing, and never store a package with an empty inner map; and the count
// of typed corrections, taking the same rows, must gather exactly the pairs
// the pass keeps for the final collection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/typed_corrections.h"
#include "fuzz_rows.h"
#include "tools/finalizer/review_rows_interpret.h"

namespace {

bool no_empty_package(const Collection& map) {
  for (const json::Member& package : map)
    if (!package.value.is_object() || package.value.members().empty()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool use_cn = (data[0] & 1) != 0;
  const bool use_bd = (data[0] & 2) != 0;
  bao_bao_2::Rows rows = fuzz_rows(data + 1, size - 1);
  bao_bao_2::TypedCorrections typed;
  bao_bao_2::take_typed_corrections(typed, rows);
  ReviewState state;
  for (bao_bao_2::Row& row : rows) take_review_row(state, row, use_cn, use_bd);
  if (json::to_text(typed.pairs) != json::to_text(state.maps.fix_fin_cn)) std::abort();
  if (state.counts.handled != rows.size() || !no_empty_package(state.maps.fin_cn) ||
      !no_empty_package(state.maps.fix_fin_cn) || !no_empty_package(state.maps.keycode) ||
      !no_empty_package(state.maps.zeng_dg_cn))
    std::abort();
  return 0;
}
