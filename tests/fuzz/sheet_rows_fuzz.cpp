// Fuzz target for sheetgen's rows: any bytes as the four collections of a
// working folder (JSON texts separated by 0x1E: source, official, machine,
// final; a missing or broken one is empty, as the reader gives it). The rows
// made one at a time must be the rows of the whole list, and every row's height in the laid-out sheet must lie
// between the default and the highest a row can be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bao_bao_1/json_text.h"
#include "bao_bao_2/review_look.h"
#include "bao_bao_2/review_rows.h"
#include "console/console.h"

namespace {

Collection collection_of(std::string text) {
  json::Value v;
  std::string err;
  return json::parse(text, v, err) && v.is_object() ? std::move(v.members()) : Collection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string parts[4];
  std::size_t part = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0x1E && part < 3) {
      ++part;
    } else {
      parts[part] += static_cast<char>(data[i]);
    }
  }
  Collection source = collection_of(parts[0]);
  Collection official = collection_of(parts[1]);
  Collection machine = collection_of(parts[2]);
  Collection final_collection = collection_of(parts[3]);
  std::string ignored;
  Console quiet(&ignored);
  const bao_bao_2::Rows expected = build_review_rows(source, official, machine, final_collection, quiet);

  source = collection_of(parts[0]);
  official = collection_of(parts[1]);
  machine = collection_of(parts[2]);
  final_collection = collection_of(parts[3]);
  ReviewRowMaker maker(source, official, machine, final_collection);
  if (maker.count() != expected.size()) std::abort();
  for (const bao_bao_2::Row& row : expected) {
    if (maker.done() || maker.next() != row) std::abort();
    const double height = bao_bao_2::row_height(row);
    if (height < 0 || height > bao_bao_2::highest_row) std::abort();
  }
  if (!maker.done()) std::abort();
  return 0;
}
