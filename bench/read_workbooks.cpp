// Reads every review workbook below a folder, as finalizer will: prints the
// reader's console text to standard output and the number of rows read on
// standard error.
//
//   read_workbooks FOLDER
#include <cstdio>

#include "console/console.h"
#include "bao_bao_2/read_xlsx_to_array.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_workbooks FOLDER\n");
    return 2;
  }
  Console console(stdout, false);
  const bao_bao_2::Rows rows = bao_bao_2::read_xlsx_to_array(argv[1], console);
  console.flush();
  std::fprintf(stderr, "%zu\n", rows.size());
  return 0;
}
