// Handing items to a thread of its own that works through them in the order
// they were put, while the caller goes on: `put` waits only while `limit`
// items are waiting, `finish` waits until every item put so far is done.
//
// `work` runs on the queue's thread only, one item at a time; whatever it
// writes is the caller's to read after `finish`. An exception thrown by
// `work` ends the work on later items and is thrown again by `finish` on
// the caller's thread. After `finish` the queue serves again.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace threads {

template <typename Item>
class WorkQueue {
 public:
  WorkQueue(std::size_t limit, std::function<void(Item&)> work)
      : work_(std::move(work)), limit_(limit < 1 ? 1 : limit) {}
  // Does whatever is still waiting; an exception of the work is dropped.
  ~WorkQueue() { wait_done(); }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  void put(Item item) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
      closing_ = false;
      thread_ = std::thread([this] { run(); });
    }
    room_.wait(lock, [this] { return waiting_.size() < limit_; });
    waiting_.push_back(std::move(item));
    ready_.notify_one();
  }

  void finish() {
    wait_done();
    if (std::exception_ptr failed = std::exchange(failed_, nullptr)) std::rethrow_exception(failed);
  }

 private:
  void wait_done() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
      ready_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return !waiting_.empty() || closing_; });
      if (waiting_.empty()) return;
      {
        Item item = std::move(waiting_.front());
        waiting_.pop_front();
        room_.notify_one();
        lock.unlock();
        if (!failed_) {
          try {
            work_(item);
          } catch (...) {
            failed_ = std::current_exception();
          }
        }
      }  // the item is freed outside the lock
      lock.lock();
    }
  }

  std::function<void(Item&)> work_;
  const std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::deque<Item> waiting_;
  std::exception_ptr failed_;  // written by the queue's thread only, read after the join
  bool closing_ = false;
  std::thread thread_;
};

}  // namespace threads
