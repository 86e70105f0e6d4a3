#include "teardown.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Counts its own destruction, once moved from or not.
struct Probe {
  explicit Probe(int* destroyed) : destroyed(destroyed) {}
  Probe(Probe&& other) noexcept : destroyed(other.destroyed) { other.destroyed = nullptr; }
  ~Probe() {
    if (destroyed != nullptr) ++*destroyed;
  }
  int* destroyed;
};

TEST(Teardown, WhatIsLetGoIsFreedAtOnceUnlessMainAskedOtherwise) {
  int destroyed = 0;
  Probe probe(&destroyed);
  platform::let_go(probe);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(probe.destroyed, nullptr);  // moved from
}

// In a child process, as main asks for it: kept to the end, never freed.
TEST(Teardown, WhatIsLetGoStaysUntilTheProgramEndsOnceMainAskedForIt) {
  EXPECT_EXIT(
      {
        platform::free_at_exit_only();
        static int destroyed = 0;
        {
          Probe probe(&destroyed);
          platform::let_go(probe);
        }
        std::exit(destroyed == 0 ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
