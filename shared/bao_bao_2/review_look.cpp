/*
 * Turns review rows into sheet layout through libxlsxwriter: it adds formats to a workbook,
 * attaches them to columns and rows, and estimates row heights from the cell texts.
 * add_review_formats comes first, since the layout functions take the pointers it returns. Heights
 * are measured against the same column_widths that the columns are given, so the two stay in step.
 */
#include "review_look.h"

#include <algorithm>
#include <cmath>

namespace bao_bao_2 {
namespace {

// A paper size of the print setup: A4.
constexpr std::uint8_t paper_a4 = 9;

lxw_format* top_aligned(lxw_workbook* workbook) {
  lxw_format* format = workbook_add_format(workbook);
  format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
  return format;
}

void fill(lxw_format* format, lxw_color_t colour) {
  format_set_pattern(format, LXW_PATTERN_SOLID);
  format_set_bg_color(format, colour);
}

}  // namespace

std::size_t wrapped_lines(std::string_view text, double width) {
  // A little room is left for the cell's margins.
  const double room = std::max(1.0, width - 1);
  std::size_t lines = 0;
  double columns = 0;
  auto end_line = [&] {
    // An empty line still counts one, since 0 columns fit. With width 10 the room is 9, so 45
    // columns give ceil(45 / 9) = 5 lines.
    lines += columns <= room ? 1 : static_cast<std::size_t>(std::ceil(columns / room));
    columns = 0;
  };
  for (const char ch : text) {
    // A plain char may be signed, and then no byte would reach 0xE3. In UTF-8, 中 is E4 B8 AD: the
    // first byte adds two columns, the others match 10xxxxxx and add none.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\n') {
      end_line();
    } else if ((byte & 0xC0) != 0x80) {
      // The first byte of a character: 0xE3 and up begin U+3000 and up.
      columns += byte >= 0xE3 ? 2 : 1;
    }
  }
  // Closes the last line, which has no line end after it, so empty text gives 1.
  end_line();
  return lines;
}

double row_height(const Row& row) {
  std::size_t lines = 1;
  // A package-header row can hold a single cell, and column_widths has column_count entries, so
  // both bounds are needed.
  for (std::size_t i = 0; i < row.size() && i < column_count; ++i) {
    if (row[i].empty()) continue;
    lines = std::max(lines, wrapped_lines(row[i], column_widths[i]));
  }
  if (lines <= 1) return 0;
  return std::min(highest_row, static_cast<double>(lines) * line_height);
}

bool typed_into(Column column) {
  return column == Column::corrected || column == Column::manual || column == Column::notes;
}

ReviewFormats add_review_formats(lxw_workbook* workbook) {
  ReviewFormats formats;
  formats.header = top_aligned(workbook);
  format_set_bold(formats.header);
  format_set_text_wrap(formats.header);
  format_set_bottom(formats.header, LXW_BORDER_THIN);
  fill(formats.header, header_fill);

  formats.package = top_aligned(workbook);
  format_set_bold(formats.package);
  fill(formats.package, package_fill);

  // The verification number is never wrapped: six or seven digits fit.
  formats.data[index_of(Column::number)] = top_aligned(workbook);
  lxw_format* text = top_aligned(workbook);
  format_set_text_wrap(text);
  lxw_format* typed = top_aligned(workbook);
  format_set_text_wrap(typed);
  fill(typed, typed_fill);
  // Slot 0 was set above for the number column; the other columns share two formats.
  for (std::size_t i = 1; i < column_count; ++i) {
    formats.data[i] = typed_into(static_cast<Column>(i)) ? typed : text;
  }
  return formats;
}

void lay_out_data_sheet(lxw_worksheet* sheet, const ReviewFormats& formats) {
  for (std::size_t i = 0; i < column_count; ++i) {
    const auto col = static_cast<lxw_col_t>(i);
    worksheet_set_column(sheet, col, col, column_widths[i], formats.data[i]);
  }
  worksheet_set_row(sheet, 0, LXW_DEF_ROW_HEIGHT, formats.header);
  worksheet_freeze_panes(sheet, 1, 0);

  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, paper_a4);
  worksheet_set_margins(sheet, 0.4, 0.4, 0.5, 0.5);
  // Zero pages high leaves the length free.
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_repeat_rows(sheet, 0, 0);
  worksheet_gridlines(sheet, LXW_SHOW_ALL_GRIDLINES);
}

void mark_package_header_row(lxw_worksheet* sheet, std::uint32_t row_index, const ReviewFormats& formats) {
  worksheet_set_row(sheet, row_index, LXW_DEF_ROW_HEIGHT, formats.package);
}

void fit_data_row(lxw_worksheet* sheet, std::uint32_t row_index, const Row& row) {
  const double height = row_height(row);
  // Passing no format leaves the columns' wrapping and shading in force.
  if (height > 0) worksheet_set_row(sheet, row_index, height, nullptr);
}

void filter_data_rows(lxw_worksheet* sheet, std::uint32_t last_row_index) {
  worksheet_autofilter(sheet, 0, 0, last_row_index, static_cast<lxw_col_t>(column_count - 1));
}

}  // namespace bao_bao_2
