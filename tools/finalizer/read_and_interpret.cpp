#include "read_and_interpret.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "bao_bao_2/read_xlsx_to_array.h"

namespace {

// Workbooks read and not yet interpreted. The reader waits while `limit`
// of them are waiting, so that at most a few workbooks' rows are held.
class WorkbookQueue {
 public:
  void put(bao_bao_2::Rows rows) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return waiting_.size() < limit || stopped_; });
    if (stopped_) return;
    waiting_.push_back(std::move(rows));
    ready_.notify_one();
  }

  // The next workbook; false once the reader has finished and all are taken.
  bool take(bao_bao_2::Rows& rows) {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !waiting_.empty() || finished_; });
    if (waiting_.empty()) return false;
    rows = std::move(waiting_.front());
    waiting_.pop_front();
    room_.notify_one();
    return true;
  }

  // No more workbooks will come.
  void finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    ready_.notify_one();
  }

  // The interpreter has given up: the reader no longer waits for room.
  void stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    room_.notify_one();
  }

 private:
  static constexpr std::size_t limit = 4;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::deque<bao_bao_2::Rows> waiting_;
  bool finished_ = false;
  bool stopped_ = false;
};

}  // namespace

ReviewState read_and_interpret(const std::string& folder, bool use_cn, bool use_bd, Console& console) {
  ReviewState state;
  std::vector<RowFigures> figures;
  WorkbookQueue queue;
  std::exception_ptr failure;
  std::thread interpreter([&] {
    try {
      bao_bao_2::Rows rows;
      while (queue.take(rows)) take_review_rows(state, rows, use_cn, use_bd, figures);
    } catch (...) {
      failure = std::current_exception();
      queue.stop();
    }
  });
  try {
    bao_bao_2::read_xlsx_workbooks(folder, console, [&queue](bao_bao_2::Rows& rows) { queue.put(std::move(rows)); });
  } catch (...) {
    queue.finish();
    interpreter.join();
    throw;
  }
  queue.finish();
  interpreter.join();
  if (failure) std::rethrow_exception(failure);
  state.counts.all = figures.size();
  print_review_progress(figures, console);
  return state;
}
