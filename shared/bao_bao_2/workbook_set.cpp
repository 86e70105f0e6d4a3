/*
 * Counts and names the workbooks for a list of rows and orders file names by the numbers in them.
 * Digit runs are compared as text, without conversion, so a long run cannot overflow.
 */
#include "workbook_set.h"

namespace bao_bao_2 {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Compares the digit runs starting at a[i] and b[j] by value and moves both
// indexes past them. <0, 0 or >0.
int compare_numbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  std::size_t a_start = i, b_start = j;
  while (i < a.size() && is_digit(a[i])) ++i;
  while (j < b.size() && is_digit(b[j])) ++j;
  // With leading zeros gone, the longer run is the larger number: "007" has length 1, "10" has 2.
  std::size_t a_len = i - a_start, b_len = j - b_start;
  if (a_len != b_len) return a_len < b_len ? -1 : 1;
  return a.substr(a_start, a_len).compare(b.substr(b_start, b_len));
}

}  // namespace

std::size_t workbook_count(std::size_t rows) { return rows > rows_per_workbook ? rows / rows_per_workbook + 1 : 1; }

std::string workbook_file_name(std::size_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits.insert(0, "0");
  return std::string(workbook_name_fragment) + digits + ".xlsx";
}

bool number_aware_less(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      int c = compare_numbers(a, i, b, j);
      if (c != 0) return c < 0;
      continue;
    }
    // Unsigned, so that non-ASCII bytes sort after ASCII even where char is signed.
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  // Separates names of equal value, such as "01" and "1".
  return a < b;
}

}  // namespace bao_bao_2
