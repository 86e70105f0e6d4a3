// type_correction: a reviewer's edit of the review workbooks of a folder, for
// the sample run and the pipeline tests. A test helper, not a program of the
// toolkit.
//
//   type_correction set FOLDER TEXT
//     types TEXT into the "人工修正" cell of the first text row with an
//     English text, rewrites the workbooks and prints "package\tkey\tnumber"
//     of that row;
//   type_correction show FOLDER PACKAGE KEY
//     prints the "修正后定稿" cell of that row ("" when empty), status 1 when
//     there is no such row.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/rows.h"
#include "bao_bao_2/write_excel.h"

namespace {

namespace fs = std::filesystem;
using bao_bao_2::Row;
using bao_bao_2::Rows;

constexpr std::size_t number_column = 0, key_column = 1, source_column = 2, final_column = 5, correction_column = 6;

bool is_package_row(const Row& row) { return row.size() > key_column && row[key_column] == bao_bao_2::empty_cell_text; }
bool is_header_row(const Row& row) { return row == bao_bao_2::review_header_row(); }

std::string cell(const Row& row, std::size_t column) {
  return column < row.size() && row[column] != bao_bao_2::empty_cell_text ? row[column] : std::string();
}

int set(const std::string& folder, const std::string& text) {
  std::string ignored;
  Console quiet(&ignored);
  Rows rows = bao_bao_2::read_xlsx_to_array(folder, quiet);
  std::string package, picked;
  Rows body;
  for (Row row : rows) {
    if (is_header_row(row)) continue;
    if (is_package_row(row)) package = row[number_column];
    for (std::string& c : row)
      if (c == bao_bao_2::empty_cell_text) c.clear();
    if (picked.empty() && !is_package_row(row) && row.size() > correction_column && !row[source_column].empty()) {
      row[correction_column] = text;
      picked = package + "\t" + row[key_column] + "\t" + row[number_column];
    }
    body.push_back(std::move(row));
  }
  if (picked.empty()) {
    std::fprintf(stderr, "no text row in the workbooks of %s\n", folder.c_str());
    return 1;
  }
  for (const auto& e : fs::directory_iterator(fs::u8path(folder)))
    if (e.path().extension() == ".xlsx") fs::remove(e.path());
  bao_bao_2::write_excel(bao_bao_2::review_header_row(), body, folder, quiet);
  std::printf("%s\n", picked.c_str());
  return 0;
}

int show(const std::string& folder, const std::string& package, const std::string& key) {
  std::string ignored;
  Console quiet(&ignored);
  std::string current;
  for (const Row& row : bao_bao_2::read_xlsx_to_array(folder, quiet)) {
    if (is_header_row(row)) continue;
    if (is_package_row(row)) {
      current = row[number_column];
    } else if (current == package && cell(row, key_column) == key) {
      std::printf("%s\n", cell(row, final_column).c_str());
      return 0;
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "set" && argc == 4) return set(argv[2], argv[3]);
    if (mode == "show" && argc == 5) return show(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: type_correction set FOLDER TEXT | show FOLDER PACKAGE KEY\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "type_correction: %s\n", e.what());
    return 2;
  }
}
