// translate_standin: the stand-in translation service as a program, for the
// sample run (see standin_service.h). Nothing here reaches the real service.
//
//   translate_standin PORT_FILE [PORT]
//
// Listens on 127.0.0.1:PORT (default: a free port), writes the port number to
// PORT_FILE once it listens, and serves until it is killed.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "standin_service.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: translate_standin PORT_FILE [PORT]\n");
    return 2;
  }
  int port = 0;
  try {
    if (argc == 3) port = std::stoi(argv[2]);
  } catch (...) {
    std::fprintf(stderr, "translate_standin: bad port '%s'\n", argv[2]);
    return 2;
  }
  standin::Service service;
  std::string err;
  if (!service.start(port, err)) {
    std::fprintf(stderr, "translate_standin: cannot listen: %s\n", err.c_str());
    return 1;
  }
  // The port file appears whole, for the script that waits for it.
  if (!platform::write_file_atomically(argv[1], std::to_string(service.port()) + "\n", err)) {
    std::fprintf(stderr, "translate_standin: %s\n", err.c_str());
    return 1;
  }
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
