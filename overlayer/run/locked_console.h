// A console shared by the threads of a run. Console itself is not
// thread-safe; every line goes through one lock here and out as one piece,
// so the lines of different threads never mix.
#pragma once

#include <mutex>
#include <string_view>

#include "console/console.h"

class LockedConsole {
 public:
  explicit LockedConsole(Console& console) : console_(console) {}

  // `text` and a line end, as one piece.
  void print(std::string_view text);
  // An error report ("------- error:" and `failure` on the next line).
  void error_report(std::string_view failure);

 private:
  std::mutex mutex_;
  Console& console_;
};
