// How a review workbook's data sheet looks in a spreadsheet program and on
// paper: column widths, wrapping, the header row, the package-header rows,
// the columns reviewers type into, and the print setup. None of it changes
// a cell's value; a reader that takes values only sees the same rows.
#pragma once

#include <xlsxwriter.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rows.h"

namespace bao_bao_2 {

// The width of each column, in characters of the default font: the
// verification number narrow, the string key medium, the English text and
// the four Chinese columns wide, the notes in between.
inline constexpr std::array<double, column_count> column_widths = {9, 30, 40, 30, 30, 30, 30, 20};

// The height of one line of text in the default font, in points, and the
// most a row can be given.
inline constexpr double line_height = 15;
inline constexpr double highest_row = 409;

// The lines `text` takes in a wrapped cell `width` characters wide: one per
// line end, more for a line longer than the cell, counting an East Asian
// character (or any from U+3000 up) two columns wide. An estimate: spreadsheet
// programs do not fit the rows of a workbook they open, so the writer does.
std::size_t wrapped_lines(std::string_view text, double width);

// The height of a data or package-header row: the default (0) when all its
// cells fit on one line, else enough lines for its tallest cell, at most
// highest_row.
double row_height(const Row& row);

// True for the columns a reviewer types into: "修正后定稿", "人工修正" and
// "批注与建议".
bool typed_into(Column column);

// The fill colours, as 0xRRGGBB: the header row, package-header rows and the
// columns reviewers type into.
inline constexpr lxw_color_t header_fill = 0xD9E1F2;
inline constexpr lxw_color_t package_fill = 0xE2EFDA;
inline constexpr lxw_color_t typed_fill = 0xFFF2CC;

// The formats of one workbook, owned by it.
struct ReviewFormats {
  lxw_format* header = nullptr;   // bold, shaded, wrapped, top-aligned
  lxw_format* package = nullptr;  // bold on a light fill
  // The cells of a data row, one per column: top-aligned, wrapped in the
  // text columns, shaded in the columns reviewers type into.
  std::array<lxw_format*, column_count> data{};
};

// Adds the formats of the data sheet to `workbook`.
ReviewFormats add_review_formats(lxw_workbook* workbook);

// Sets what does not depend on the rows: column widths and formats, the
// frozen header row, and the print setup (landscape A4, one page wide, the
// header row on every page, gridlines printed).
void lay_out_data_sheet(lxw_worksheet* sheet, const ReviewFormats& formats);

// Marks sheet row `row_index` as a package-header row, its fill running
// across the row.
void mark_package_header_row(lxw_worksheet* sheet, std::uint32_t row_index, const ReviewFormats& formats);

// Gives data row `row` in sheet row `row_index` the height its wrapped
// texts need, when that is more than one line.
void fit_data_row(lxw_worksheet* sheet, std::uint32_t row_index, const Row& row);

// Puts the autofilter over the header row and the rows below it, down to
// sheet row `last_row_index` (from 0).
void filter_data_rows(lxw_worksheet* sheet, std::uint32_t last_row_index);

}  // namespace bao_bao_2
