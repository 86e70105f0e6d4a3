// Reading a list of inputs on worker threads while the caller works through
// them in order: input i is read by `read(i)` on a worker, at most `ahead`
// inputs beyond the one the caller waits for, and handed over by `take(i)`
// on the caller's thread, strictly in order 0, 1, 2, …
//
// `read` must not touch anything the caller changes meanwhile; everything it
// reports goes into its result, for the caller to report in order. The
// destructor stops the workers (after the reads under way) and joins them.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace threads {

template <typename Result>
class ReadAhead {
 public:
  ReadAhead(std::size_t count, std::size_t workers, std::size_t ahead, std::function<Result(std::size_t)> read)
      : read_(std::move(read)), results_(count), ahead_(std::max<std::size_t>(ahead, 1)) {
    for (std::size_t i = 0; i < std::min(workers, count); ++i) workers_.emplace_back([this] { work(); });
  }
  ~ReadAhead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The result of input `i`, waited for. REQUIRES: i is the next one in order.
  Result take(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return results_[i].has_value(); });
    Result result = std::move(*results_[i]);
    results_[i].reset();
    taken_ = i + 1;
    lock.unlock();
    changed_.notify_all();
    return result;
  }

  // Worker threads for reading alongside one thread that works on what is
  // read: as many as the machine has cores, at least one, at most `most`.
  static std::size_t workers_beside_one(std::size_t most) {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, most);
  }

 private:
  void work() {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || next_ >= results_.size() || next_ < taken_ + ahead_; });
        if (stop_ || next_ >= results_.size()) return;
        i = next_++;
      }
      Result result = read_(i);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[i] = std::move(result);
      }
      changed_.notify_all();
    }
  }

  std::function<Result(std::size_t)> read_;
  std::vector<std::optional<Result>> results_;
  const std::size_t ahead_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;   // the next input a worker takes on
  std::size_t taken_ = 0;  // results handed to the caller
  bool stop_ = false;
};

}  // namespace threads
