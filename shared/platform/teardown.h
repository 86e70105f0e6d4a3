// Large structures that a program no longer needs at the very end of its
// work. Freeing hundreds of thousands of texts one by one takes a
// noticeable part of a run, while the operating system takes the whole
// heap back at once when the program ends. A program's main asks for that
// (`free_at_exit_only`); anywhere else, as in tests that run a tool's work
// many times in one process, what is let go is freed at once.
#pragma once

#include <memory>
#include <utility>

namespace platform {

// From now on, what is let go stays until the program ends. Call once from
// main, before the work starts.
void free_at_exit_only();
bool frees_at_exit_only();

// Keeps `kept` (moved from the caller's object) reachable until the program
// ends; used by let_go only.
void keep_until_exit(std::shared_ptr<void> kept);

// Lets go of `value`: moved into a holder kept until the program ends, or,
// unless main asked for that, freed now. `value` is left moved from.
template <typename T>
void let_go(T& value) {
  if (frees_at_exit_only()) {
    keep_until_exit(std::make_shared<T>(std::move(value)));
  } else {
    T gone = std::move(value);
  }
}

}  // namespace platform
