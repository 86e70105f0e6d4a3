// search_walk DIR FRAGMENT: one package search over DIR, as the console tools
// run it (progress lines on stdout), for timing against `find`. Prints the
// number of matches on stderr at the end.

#include <cstdio>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "bao_bao_1/search_all_dir.h"

int main(int argc, char** argv) {
  platform::ignore_broken_pipe();
  if (argc != 3) {
    std::fprintf(stderr, "usage: search_walk DIR FRAGMENT\n");
    return 2;
  }
  std::size_t matches = 0;
  {
    Console console(stdout, false);
    matches = search_all_dir(argv[1], argv[2], &console).size();
    console.flush();
  }
  std::fprintf(stderr, "%zu\n", matches);
  return 0;
}
