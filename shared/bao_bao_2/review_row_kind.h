// What a row of the edited review workbooks is to the tools that read them
// back: the one classification that finalizer's row interpretation and the
// count of typed corrections share.
//
// A row without cells changes nothing. A row with fewer than two cells or
// without a string key (cell 2) is a package-header row; it names the
// current package when its first cell has a value and is not "校验编号",
// and the name carries on from workbook to workbook. Any other row is a data
// row of the current package, unless no package is current yet or its first
// cell has no value or is "校验编号" (the header row of every workbook, and
// every row whose verification number was emptied).
#pragma once

#include <string>

#include "rows.h"

namespace bao_bao_2 {

// True when a cell has a value: neither empty nor "None".
bool cell_has_value(const std::string& cell);

enum class ReviewRowKind {
  nothing,         // changes nothing and carries nothing
  package_header,  // its first cell becomes the current package key
  data,            // a data row of the current package
};

// The kind of `row`, given whether a package key is current.
ReviewRowKind review_row_kind(const Row& row, bool package_current);

// The translation finalizer keeps in the final collection for a data row:
// the manual correction (cell 7) when it has a value, else the corrected
// final translation (cell 6) when that has one, else null. Missing cells
// have no value.
const std::string* kept_translation(const Row& row);

// The English source of a data row as finalizer pairs it: cell 3 as read,
// "None" when the row has no such cell.
const std::string& row_source(const Row& row);

}  // namespace bao_bao_2
