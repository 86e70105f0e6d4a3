// Putting written files in their place on a thread of their own.
//
// Replacing an existing file by rename makes the file system write the new
// file's data out first, which takes a while per file; a builder that
// rewrites thousands of game files in place hands each written file here and
// goes on with the next while this one is put in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "threads/work_queue.h"

class CommitQueue {
 public:
  CommitQueue();
  CommitQueue(const CommitQueue&) = delete;
  CommitQueue& operator=(const CommitQueue&) = delete;

  // Commits `file` (opened and written) soon, after every file put before
  // it. Waits while many files are waiting, so that few stay open.
  void put(std::unique_ptr<platform::AtomicFile> file);

  // Waits until every file put so far is in place and returns why each one
  // that could not be put in place failed, in the order they were put.
  std::vector<std::string> finish();

 private:
  std::vector<std::string> failures_;  // written on the queue's thread
  // Last, so that its destructor commits what is still waiting while the
  // failures can still be written.
  threads::WorkQueue<std::unique_ptr<platform::AtomicFile>> queue_;
};
