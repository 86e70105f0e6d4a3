/*
 * Reads rows by cell position, checking the row's size before indexing so that short rows are
 * accepted.
 */
#include "review_row_kind.h"

namespace bao_bao_2 {
namespace {

constexpr const char* number_title = "校验编号";
constexpr std::size_t source_column = 2, corrected_column = 5, manual_column = 6;

// Static, because row_source returns a reference to it that must outlive the call.
const std::string& none_text() {
  static const std::string none = empty_cell_text;
  return none;
}

}  // namespace

bool cell_has_value(const std::string& cell) { return !cell.empty() && cell != empty_cell_text; }

ReviewRowKind review_row_kind(const Row& row, bool package_current) {
  if (row.empty()) return ReviewRowKind::nothing;
  if (row.size() < 2 || !cell_has_value(row[1])) {
    return cell_has_value(row[0]) && row[0] != number_title ? ReviewRowKind::package_header : ReviewRowKind::nothing;
  }
  if (!package_current || !cell_has_value(row[0]) || row[0] == number_title) return ReviewRowKind::nothing;
  return ReviewRowKind::data;
}

// The pointer leads into the row itself, so it holds while that row lives unchanged.
const std::string* kept_translation(const Row& row) {
  if (row.size() > manual_column && cell_has_value(row[manual_column])) return &row[manual_column];
  if (row.size() > corrected_column && cell_has_value(row[corrected_column])) return &row[corrected_column];
  return nullptr;
}

// An empty third cell comes back as empty text; the none text stands in just for a missing one.
const std::string& row_source(const Row& row) { return row.size() > source_column ? row[source_column] : none_text(); }

}  // namespace bao_bao_2
