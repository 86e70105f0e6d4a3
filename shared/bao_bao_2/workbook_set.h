// The numbered set of review workbooks in one folder: how many workbooks a
// list of rows needs, what each one is called, and in which order a folder's
// workbooks are read back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bao_bao_2 {

// The fragment every workbook name contains, and the search finds them by.
inline constexpr const char* workbook_name_fragment = "翻译参照表";
// Rows below the header row of one workbook.
inline constexpr std::size_t rows_per_workbook = 5000;

// The number of workbooks for `rows` rows below the header: one up to 5000,
// else rows / 5000 + 1 (so 10000 rows make three, the third header-only).
std::size_t workbook_count(std::size_t rows);

// "翻译参照表" + `number` padded to two digits + ".xlsx" (01, …, 99, 100, …).
// REQUIRES: number >= 1.
std::string workbook_file_name(std::size_t number);

// Orders two file names as a person would: runs of digits compare by their
// value, everything else byte by byte; names equal that way fall back to
// plain byte order. So "…2.xlsx" < "…10.xlsx" and "…99.xlsx" < "…100.xlsx",
// and two-digit names keep their plain name order.
bool number_aware_less(std::string_view a, std::string_view b);

}  // namespace bao_bao_2
