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
using bao_bao_2::Column;
using bao_bao_2::ReviewRowKind;
using bao_bao_2::Row;
using bao_bao_2::Rows;

bool is_header_row(const Row& row) { return row == bao_bao_2::review_header_row(); }

int set(const std::string& folder, const std::string& text) {
  std::string ignored;
  Console quiet(&ignored);
  Rows rows = bao_bao_2::read_xlsx_to_array(folder, quiet);
  std::string package, picked;
  Rows body;
  for (Row row : rows) {
    if (is_header_row(row)) continue;
    const ReviewRowKind kind = bao_bao_2::review_row_kind(row, !package.empty());
    if (kind == ReviewRowKind::package_header) package = bao_bao_2::package_key_of(row);
    const bool takes_it = picked.empty() && kind == ReviewRowKind::data && bao_bao_2::has_cell(row, Column::manual) &&
                          bao_bao_2::has_value(row, Column::source);
    for (std::string& c : row)
      if (c == bao_bao_2::empty_cell_text) c.clear();
    if (takes_it) {
      cell(row, Column::manual) = text;
      picked = package + "\t" + cell(row, Column::key) + "\t" + cell(row, Column::number);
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
    switch (bao_bao_2::review_row_kind(row, !current.empty())) {
      case ReviewRowKind::nothing:
        break;
      case ReviewRowKind::package_header:
        current = bao_bao_2::package_key_of(row);
        break;
      case ReviewRowKind::data:
        if (current == package && cell(row, Column::key) == key) {
          const bool shown = bao_bao_2::has_value(row, Column::corrected);
          std::printf("%s\n", shown ? cell(row, Column::corrected).c_str() : "");
          return 0;
        }
        break;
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
