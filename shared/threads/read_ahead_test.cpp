#include "read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Results come in input order whatever order the workers finish in, never
// more than `ahead` beyond the one taken; a caller may stop taking early.
TEST(ReadAhead, HandsOverInOrderWithinTheWindow) {
  for (std::size_t workers : {1, 3}) {
    std::atomic<std::size_t> taken{0}, too_far{0};
    threads::ReadAhead<std::string> ahead(200, workers, 4, [&](std::size_t i) {
      // `taken` is counted after take() returns, so one more may be under way.
      if (i > taken + 4) ++too_far;
      if (i % 3 == 0) std::this_thread::yield();
      return std::to_string(i);
    });
    for (std::size_t i = 0; i < 200; ++i) {
      ASSERT_EQ(ahead.take(i), std::to_string(i)) << workers;
      taken = i + 1;
    }
    EXPECT_EQ(too_far, 0u) << workers;
  }
  threads::ReadAhead<int> stopped(1000, 2, 4, [](std::size_t i) { return static_cast<int>(i); });
  EXPECT_EQ(stopped.take(0), 0);
}

}  // namespace
