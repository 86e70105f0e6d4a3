#include "commit_queue.h"

#include <exception>
#include <utility>

CommitQueue::~CommitQueue() { finish(); }

void CommitQueue::put(std::unique_ptr<platform::AtomicFile> file) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) {
    closing_ = false;
    thread_ = std::thread([this] { work(); });
  }
  room_.wait(lock, [this] { return waiting_.size() < limit; });
  waiting_.push_back(std::move(file));
  ready_.notify_one();
}

std::vector<std::string> CommitQueue::finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
    ready_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(failures_, {});
}

void CommitQueue::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return !waiting_.empty() || closing_; });
    if (waiting_.empty()) return;
    std::unique_ptr<platform::AtomicFile> file = std::move(waiting_.front());
    waiting_.pop_front();
    room_.notify_one();
    lock.unlock();
    std::string err;
    bool committed = false;
    try {
      committed = file->commit(err);
    } catch (const std::exception& e) {
      err = e.what();
    }
    file.reset();
    lock.lock();
    if (!committed) failures_.push_back(std::move(err));
  }
}
