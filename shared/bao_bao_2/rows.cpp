/*
 * Supplies the header titles and decides what a row read back from a workbook means. Everything
 * rests on one cell test, applied to the key first and then to the first cell. No state is kept
 * between rows; the caller says whether a package is current.
 */
#include "rows.h"

#include <initializer_list>
#include <iterator>

namespace bao_bao_2 {
namespace {

// The order must follow Column, because column_title indexes this array with it.
constexpr const char* titles[column_count] = {"校验编号", "关键字",     "原文",     "游戏内置中文",
                                              "百度翻译", "修正后定稿", "人工修正", "批注与建议"};

// Static because row_source returns a reference, which must outlive the call.
const std::string& none_text() {
  static const std::string none = empty_cell_text;
  return none;
}

}  // namespace

const char* column_title(Column column) { return titles[index_of(column)]; }

Row review_header_row() { return Row(std::begin(titles), std::end(titles)); }

bool cell_has_value(const std::string& cell) { return !cell.empty() && cell != empty_cell_text; }

bool is_package_header(const Row& row) { return !has_value(row, Column::key); }

ReviewRowKind review_row_kind(const Row& row, bool package_current) {
  if (row.empty()) return ReviewRowKind::nothing;
  const std::string& first = cell(row, Column::number);
  // Neither empty nor the title of the header row.
  const bool first_is_content = cell_has_value(first) && first != column_title(Column::number);
  if (is_package_header(row)) return first_is_content ? ReviewRowKind::package_header : ReviewRowKind::nothing;
  return package_current && first_is_content ? ReviewRowKind::data : ReviewRowKind::nothing;
}

const std::string* kept_translation(const Row& row) {
  // Manual comes first so that it wins; the returned pointer refers into `row`.
  for (Column column : {Column::manual, Column::corrected}) {
    if (has_value(row, column)) return &cell(row, column);
  }
  return nullptr;
}

const std::string& row_source(const Row& row) {
  return has_cell(row, Column::source) ? cell(row, Column::source) : none_text();
}

}  // namespace bao_bao_2
