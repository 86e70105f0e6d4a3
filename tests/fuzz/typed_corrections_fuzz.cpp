// Fuzz target for the count of corrections typed into review workbooks that
// the final collection lacks: any bytes as a final collection (JSON, up to
// the first 0x1D; an unreadable one counts as empty) and the rows of the
// workbooks (rows end with 0x1E, cells with 0x1F). The rows taken in two
// parts, as two workbooks read one after the other, must count as the same
// rows taken at once, and so must the count of their digests; every
// package counted has a correction, and there are no more corrections than
// rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/typed_corrections.h"
#include "fuzz_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t split = 0;
  while (split < size && data[split] != 0x1d) ++split;
  std::string text(reinterpret_cast<const char*>(data), split);
  json::Value document;
  std::string err;
  Collection final_collection;
  if (json::parse(text, document, err) && document.is_object()) final_collection = std::move(document.members());

  const std::size_t rows_start = split < size ? split + 1 : size;
  const bao_bao_2::Rows rows = fuzz_rows(data + rows_start, size - rows_start);

  bao_bao_2::TypedCorrections at_once;
  bao_bao_2::take_typed_corrections(at_once, rows);
  const auto counted = bao_bao_2::unstored_corrections(at_once, final_collection);

  bao_bao_2::TypedCorrections in_parts;
  const auto middle = rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2);
  bao_bao_2::take_typed_corrections(in_parts, bao_bao_2::Rows(rows.begin(), middle));
  bao_bao_2::take_typed_corrections(in_parts, bao_bao_2::Rows(middle, rows.end()));
  const auto counted_in_parts = bao_bao_2::unstored_corrections(in_parts, final_collection);

  bao_bao_2::CorrectionDigests as_digests;
  as_digests.take(bao_bao_2::Rows(rows.begin(), middle));
  as_digests.take(bao_bao_2::Rows(middle, rows.end()));
  const auto counted_as_digests = as_digests.unstored(bao_bao_2::StoredPairs(final_collection));

  if (counted.size() != counted_in_parts.size() || counted.size() != counted_as_digests.size()) std::abort();
  for (std::size_t i = 0; i < counted.size(); ++i) {
    if (counted[i].package != counted_in_parts[i].package || counted[i].count != counted_in_parts[i].count ||
        counted[i].package != counted_as_digests[i].package || counted[i].count != counted_as_digests[i].count ||
        counted[i].count == 0)
      std::abort();
  }
  if (bao_bao_2::count_of(counted) > rows.size()) std::abort();
  return 0;
}
