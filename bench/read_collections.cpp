// Reads the four collections of a working folder whole, one after the
// other, as the tools read them, and lets each go: the part of
// statusboard's floor that is reading the collections. Prints the number
// of packages of each on standard error.
//
//   read_collections WORKING_FOLDER
#include <cstdio>
#include <string>

#include "bao_bao_1/collection.h"
#include "console/console.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_collections WORKING_FOLDER\n");
    return 2;
  }
  std::string ignored;
  Console quiet(&ignored);
  for (int n = 1; n <= 4; ++n) {
    const Collection collection = read_working_collection(argv[1], n, 4, quiet);
    std::fprintf(stderr, "%zu ", collection.size());
  }
  std::fprintf(stderr, "\n");
  return 0;
}
