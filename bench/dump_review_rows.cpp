// Writes the rows sheetgen builds from a working folder's collections to a
// plain file, for the bare libxlsxwriter writer of the benchmarks: cells end
// with 0x1F, rows with 0x1E.
//
//   dump_review_rows WORKING_FOLDER OUTPUT
#include <cstdio>
#include <string>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "platform/platform.h"
#include "bao_bao_2/review_rows.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dump_review_rows WORKING_FOLDER OUTPUT\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string ignored;
  Console quiet(&ignored);
  Collection source = read_include_dictionary(folder + "/" + source_collection_name, quiet);
  Collection official = read_include_dictionary(folder + "/" + official_collection_name, quiet);
  Collection machine = read_include_dictionary(folder + "/" + machine_collection_name, quiet);
  Collection final_collection = read_include_dictionary(folder + "/" + final_collection_name, quiet);
  std::string sink;
  Console progress(&sink);
  const bao_bao_2::Rows rows = build_review_rows(source, official, machine, final_collection, progress);
  std::string text;
  for (const bao_bao_2::Row& row : rows) {
    for (const std::string& cell : row) {
      text += cell;
      text += '\x1F';
    }
    text += '\x1E';
  }
  std::string err;
  if (!platform::write_file_atomically(argv[2], text, err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  std::fprintf(stderr, "%zu rows\n", rows.size());
  return 0;
}
