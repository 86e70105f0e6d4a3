// Writes the hostile workbooks of the reader's tests into a folder, as seeds
// for the reader's fuzz corpus:
//
//   xlsx_reader_seeds tests/fuzz/corpus/xlsx_reader_fuzz
#include <cstdio>
#include <fstream>
#include <string>

#include "xlsx_reader_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xlsx_reader_seeds FOLDER\n");
    return 2;
  }
  for (const bao_bao_2::fixtures::HostileWorkbook& w : bao_bao_2::fixtures::hostile_workbooks()) {
    const std::string path = std::string(argv[1]) + "/" + w.kind + ".xlsx";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(w.bytes.data(), static_cast<std::streamsize>(w.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
