/*
 * Forwards each call to the wrapped console while holding the mutex until the call returns.
 */
#include "locked_console.h"

void LockedConsole::print(std::string_view text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  console_.print(text);
}

void LockedConsole::error_report(std::string_view failure) {
  const std::lock_guard<std::mutex> lock(mutex_);
  console_.error_report(failure);
}
