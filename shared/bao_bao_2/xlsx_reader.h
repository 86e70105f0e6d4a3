// Reading the first sheet of one xlsx workbook into rows of cell texts.
//
// A small reader of the parts a review workbook uses: the package
// relationships lead to the workbook, the workbook's first sheet (in sheet
// order, not by part name) through the workbook's relationships, and the
// shared strings. Text forms of the cells:
//   - text (shared, inline or a formula's string value): the text itself,
//     rich-text runs joined, phonetic runs left out, "_xHHHH_" escapes
//     decoded (cell_text.h);
//   - a number: number_text() of its stored value ("5", "0.1");
//   - a boolean: "True" or "False"; an error: its code ("#DIV/0!");
//   - a formula: "=" and the formula's text (not its result); a cell that
//     only shares the formula of another cell reads as its stored value;
//   - an empty text, a cell without value (a styled empty cell) and a cell
//     that is not there: "None".
// Every row is as wide as the widest row of the sheet, and the rows run from
// row 1 to the last row that holds a cell (styled empty cells count; row
// formatting alone does not).
//
// A workbook whose first sheet is not a worksheet (a chart sheet, say) is
// refused, as is an encrypted one (a compound file, not a zip archive).
//
// Guards against hostile files (ReadLimits): each part is read up to a size
// cap uncompressed, so a zip bomb stops early; a sheet gives at most a
// number of cells (rows times width, so one far-off cell cannot blow the
// rows up) and the shared strings at most as many entries; documents with a
// document type declaration are refused, so no entity is ever expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rows.h"

namespace bao_bao_2 {

// The caps. A review workbook has 5001 rows of eight cells and parts of a
// few megabytes, far below them.
struct ReadLimits {
  std::uint64_t part_bytes = std::uint64_t(256) << 20;  // uncompressed, per part
  std::size_t sheet_cells = 4'000'000;                  // rows × width; also shared strings
};

// Appends the rows of the first sheet of the workbook held in `bytes` to
// `out`. False, with `err`, when `bytes` is not a readable workbook or
// breaks a cap; `out` is then unchanged.
bool read_first_sheet(std::string_view bytes, Rows& out, std::string& err, const ReadLimits& limits = {});

// The same for the workbook file at `path`.
bool read_workbook_file(const std::string& path, Rows& out, std::string& err);

}  // namespace bao_bao_2
