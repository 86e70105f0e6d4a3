// translate_standin: the stand-in translation service as a program, for the
// sample run (see standin_service.h). Nothing here reaches the real service.
//
//   translate_standin PORT_FILE [PORT] [--rps N]
//
// Listens on 127.0.0.1:PORT (default: a free port; 0 too), writes the port
// number to PORT_FILE once it listens, and serves until it is killed. It
// answers a `q` of several lines line by line, as the service does. With
// --rps it answers more than N requests in any one second with error 54003.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "standin_service.h"

int main(int argc, char** argv) {
  int port = 0, rps = 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[args.size() - 2] == "--rps") {
    try {
      rps = std::stoi(args.back());
    } catch (...) {
      rps = -1;
    }
    args.resize(args.size() - 2);
  }
  if (args.empty() || args.size() > 2 || rps < 0) {
    std::fprintf(stderr, "usage: translate_standin PORT_FILE [PORT] [--rps N]\n");
    return 2;
  }
  try {
    if (args.size() == 2) port = std::stoi(args[1]);
  } catch (...) {
    std::fprintf(stderr, "translate_standin: bad port '%s'\n", args[1].c_str());
    return 2;
  }
  standin::Service service;
  service.set_requests_per_second(rps);
  service.set_lines(true);
  std::string err;
  if (!service.start(port, err)) {
    std::fprintf(stderr, "translate_standin: cannot listen: %s\n", err.c_str());
    return 1;
  }
  // The port file appears whole, for the script that waits for it.
  if (!platform::write_file_atomically(args[0], std::to_string(service.port()) + "\n", err)) {
    std::fprintf(stderr, "translate_standin: %s\n", err.c_str());
    return 1;
  }
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
