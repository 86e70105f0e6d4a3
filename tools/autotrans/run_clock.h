// The time a run of autotrans goes by: a steady clock and a way to wait,
// both replaceable, so that tests drive the pacing, the retries and the
// timed saves without waiting.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct RunClock {
  std::function<long long()> now_ms;          // milliseconds of a steady clock
  std::function<void(long long ms)> wait_ms;  // blocks for `ms` milliseconds

  // The steady clock of the machine and a real sleep.
  static RunClock real();
};

// The request starts of the last second: at most `per_second` requests
// start in any one-second window (plus `margin_ms`, for a service that
// measures the window from when the requests arrive).
class RequestPacer {
 public:
  RequestPacer(long per_second, RunClock& clock, long margin_ms = 30);
  // Waits until one more request may start, and counts it as started.
  void wait_turn();

 private:
  long per_second_;
  long margin_ms_;
  RunClock& clock_;
  std::vector<long long> starts_;  // ring of the last `per_second_` starts
  std::size_t next_ = 0;
};
