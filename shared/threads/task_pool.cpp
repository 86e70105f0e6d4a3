/*
 * Each thread draws the next number under the mutex, runs that job unlocked and counts it
 * finished, until none is left. wait_for watches the count, while wait joins the threads.
 */
#include "task_pool.h"

#include <algorithm>
#include <utility>

namespace threads {

TaskPool::TaskPool(std::size_t threads, std::size_t jobs, std::function<void(std::size_t)> job)
    : jobs_(jobs), job_(std::move(job)) {
  const std::size_t count = std::min(threads, jobs);
  threads_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() { wait(); }

void TaskPool::work() {
  for (;;) {
    std::size_t number;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (next_ == jobs_) return;
      number = next_++;
    }
    job_(number);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (++finished_ == jobs_) all_done_.notify_all();
  }
}

bool TaskPool::wait_for(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return all_done_.wait_for(lock, limit, [this] { return finished_ == jobs_; });
}

void TaskPool::wait() {
  // Threads already joined are skipped, so the destructor can follow an explicit wait().
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

}  // namespace threads
