/*
 * Commits files one after another on the queue's thread and gathers the reasons for failures until
 * the caller collects them.
 */
#include "commit_queue.h"

#include <exception>
#include <utility>

namespace {
constexpr std::size_t most_waiting = 64;
}  // namespace

CommitQueue::CommitQueue()
    : queue_(most_waiting, [this](std::unique_ptr<platform::AtomicFile>& file) {
        std::string err;
        bool committed = false;
        try {
          committed = file->commit(err);
        } catch (const std::exception& e) {
          err = e.what();
        }
        file.reset();
        if (!committed) failures_.push_back(std::move(err));
      }) {}

void CommitQueue::put(std::unique_ptr<platform::AtomicFile> file) { queue_.put(std::move(file)); }

std::vector<std::string> CommitQueue::finish() {
  queue_.finish();
  // Read only once the queue has finished, and left empty so that the next round starts afresh.
  return std::exchange(failures_, {});
}
