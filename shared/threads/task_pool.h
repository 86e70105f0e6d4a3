// A small pool of threads for numbered jobs: the jobs are taken in number
// order by at most `threads` threads; the pool can be waited for, also with
// a time limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace threads {

class TaskPool {
 public:
  // Starts min(threads, job count) threads that run job(0), job(1), … in
  // turn, each number once.
  TaskPool(std::size_t threads, std::size_t jobs, std::function<void(std::size_t)> job);
  // Waits for every job.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // Waits until every job has finished or `limit` has passed; true when finished.
  bool wait_for(std::chrono::milliseconds limit);
  // Waits until every job has finished and the threads have ended.
  void wait();

 private:
  void work();

  const std::size_t jobs_;
  const std::function<void(std::size_t)> job_;
  std::mutex mutex_;
  std::condition_variable all_done_;
  std::size_t next_ = 0;
  std::size_t finished_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace threads
