// The rows of a review workbook's data sheet as the tools see them: a row is
// a list of cell texts from the first column rightwards.
#pragma once

#include <string>
#include <vector>

namespace bao_bao_2 {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The eight column titles of the header row.
Row review_header_row();

// The text an empty or missing cell reads back as.
inline constexpr const char* empty_cell_text = "None";

}  // namespace bao_bao_2
