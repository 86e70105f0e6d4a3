/*
 * Paces requests with a ring of start times: it fills up first, then each new start replaces the
 * oldest.
 */
#include "run_clock.h"

#include <chrono>
#include <thread>

RunClock RunClock::real() {
  RunClock clock;
  clock.now_ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  clock.wait_ms = [](long long ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  return clock;
}

RequestPacer::RequestPacer(long per_second, RunClock& clock, long margin_ms)
    : per_second_(per_second < 1 ? 1 : per_second), margin_ms_(margin_ms), clock_(clock) {}

void RequestPacer::wait_turn() {
  long long now = clock_.now_ms();
  if (starts_.size() == static_cast<std::size_t>(per_second_)) {
    // The oldest of the last `per_second_` starts must be a second past.
    const long long free_at = starts_[next_] + 1000 + margin_ms_;
    if (free_at > now) {
      // With two requests per second, a margin of 30 and starts at 0 and 100, a third at 200 waits
      // 830 ms, until 1030.
      clock_.wait_ms(free_at - now);
      now = clock_.now_ms();
    }
    starts_[next_] = now;
    // The slot after the newest start holds the oldest.
    next_ = (next_ + 1) % starts_.size();
  } else {
    starts_.push_back(now);
  }
}
