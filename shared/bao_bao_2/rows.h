// The rows of a review workbook's data sheet as the tools see them: a row is
// a list of cell texts from the first column rightwards. Every program that
// builds, writes or reads review rows names their columns, the cells that
// have a value and the kinds of row here.
//
// Below the header row, sheetgen builds two kinds of row: a package-header
// row, the package key alone, and a data row of eight cells, one per column.
// The workbook reader gives every row of a sheet back as wide as the sheet's
// widest row, every empty cell as "None": a package-header row then reads as
// its key and seven "None" cells, and an empty row as eight "None" cells.
//
// Rows read back, possibly edited, are classified one by one, as finalizer
// takes them. A row without cells changes nothing. A row with fewer than two
// cells or without a string key is a package-header row; it names the
// current package when its first cell has a value and is not "校验编号", and
// the name carries on from workbook to workbook. Any other row is a data row
// of the current package, unless no package is current yet or its first cell
// has no value or is "校验编号" (the header row of every workbook, and every
// row whose verification number was emptied).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bao_bao_2 {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The columns of the header row and of a data row, in their order.
enum class Column : std::size_t {
  number,     // "校验编号": the verification number
  key,        // "关键字": the string key
  source,     // "原文": the English source text
  official,   // "游戏内置中文": the official Chinese text
  machine,    // "百度翻译": the machine translation
  corrected,  // "修正后定稿": the final translation, which reviewers may edit
  manual,     // "人工修正": the manual correction
  notes,      // "批注与建议": reviewers' notes, read by no tool
};

// The cells of the header row and of a data row.
inline constexpr std::size_t column_count = 8;

// The place of `column` in a row, from 0.
constexpr std::size_t index_of(Column column) { return static_cast<std::size_t>(column); }

// The cell of `row` in `column`; the row must reach that column.
inline std::string& cell(Row& row, Column column) { return row[index_of(column)]; }
inline const std::string& cell(const Row& row, Column column) { return row[index_of(column)]; }

// True when `row` reaches `column`.
inline bool has_cell(const Row& row, Column column) { return row.size() > index_of(column); }

// The title of `column` in the header row.
const char* column_title(Column column);

// The eight column titles of the header row.
Row review_header_row();

// The text an empty or missing cell reads back as.
inline constexpr const char* empty_cell_text = "None";

// True when a cell has a value: neither empty nor "None".
bool cell_has_value(const std::string& cell);

// True when `row` reaches `column` and that cell has a value.
inline bool has_value(const Row& row, Column column) {
  return has_cell(row, column) && cell_has_value(cell(row, column));
}

// True for a package-header row as build_review_rows makes it, before any
// workbook: narrower than a data row (it holds the package key alone).
inline bool is_built_package_header(const Row& row) { return row.size() < column_count; }

// True for a package-header row as read back: fewer than two cells, or a
// string key without a value.
bool is_package_header(const Row& row);

// The package key a package-header row names: its first cell, which the row
// must have.
inline const std::string& package_key_of(const Row& row) { return row.front(); }

enum class ReviewRowKind {
  nothing,         // changes nothing and carries nothing
  package_header,  // its first cell becomes the current package key
  data,            // a data row of the current package
};

// The kind of the read-back `row`, given whether a package key is current.
ReviewRowKind review_row_kind(const Row& row, bool package_current);

// The translation finalizer keeps in the final collection for a data row:
// the manual correction when it has a value, else the corrected final
// translation when that has one, else null. Missing cells have no value.
const std::string* kept_translation(const Row& row);

// The English source of a data row as finalizer pairs it: the "原文" cell as
// read, "None" when the row has no such cell.
const std::string& row_source(const Row& row);

}  // namespace bao_bao_2
