#include "read_xlsx_to_array.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "console/console.h"
#include "console/progress_text.h"
#include "bao_bao_1/search_all_dir.h"
#include "workbook_set.h"
#include "xlsx_reader.h"

namespace bao_bao_2 {
namespace {

std::string_view folder_of(std::string_view path) {
  std::string_view::size_type slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view name_of(std::string_view path) {
  std::string_view::size_type slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void show_progress(Console& console, std::string& line, std::size_t rows, std::size_t file, const char* state) {
  line = "已读取";
  append_count(line, rows);
  line += "行，第";
  append_count(line, file);
  line += "个xlsx文件，";
  line += state;
  console.progress(line);
}

// The workbooks of one read, read by worker threads in order, at most
// `ahead` of them beyond the one the caller waits for.
class WorkbookReaders {
 public:
  explicit WorkbookReaders(const std::vector<std::string>& paths) : paths_(paths), readings_(paths.size()) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({cores, max_workers, paths.size()});
    for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
  }
  ~WorkbookReaders() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  WorkbookReaders(const WorkbookReaders&) = delete;
  WorkbookReaders& operator=(const WorkbookReaders&) = delete;

  // Waits for workbook `i` (taken in order from 0) and moves its rows into
  // `rows`: false, with `err`, when it could not be read.
  bool take(std::size_t i, Rows& rows, std::string& err) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return readings_[i].done; });
    Reading& r = readings_[i];
    const bool ok = r.ok;
    rows = std::move(r.rows);
    err = std::move(r.err);
    r = Reading();
    waited_for_ = i + 1;
    lock.unlock();
    changed_.notify_all();
    return ok;
  }

 private:
  static constexpr std::size_t max_workers = 4;
  static constexpr std::size_t ahead = 4;

  struct Reading {
    Rows rows;
    std::string err;
    bool ok = false;
    bool done = false;
  };

  void work() {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || next_ >= paths_.size() || next_ < waited_for_ + ahead; });
        if (stop_ || next_ >= paths_.size()) return;
        i = next_++;
      }
      Reading r;
      r.ok = read_workbook_file(paths_[i], r.rows, r.err);
      r.done = true;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        readings_[i] = std::move(r);
      }
      changed_.notify_all();
    }
  }

  const std::vector<std::string>& paths_;
  std::vector<Reading> readings_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;        // the next workbook a worker takes on
  std::size_t waited_for_ = 0;  // workbooks handed to the caller
  bool stop_ = false;
};

}  // namespace

void order_workbooks(std::vector<std::string>& paths) {
  auto begin = paths.begin();
  while (begin != paths.end()) {
    const std::string_view folder = folder_of(*begin);
    auto end = std::find_if(begin, paths.end(), [&](const std::string& p) { return folder_of(p) != folder; });
    std::stable_sort(begin, end,
                     [](const std::string& a, const std::string& b) { return number_aware_less(name_of(a), name_of(b)); });
    begin = end;
  }
}

void read_xlsx_each(const std::string& folder, Console& console, const std::function<void(Rows&)>& take) {
  if (folder.empty()) return;
  console.print("正在获取xlsx，请耐心等候");
  std::vector<std::string> paths = search_all_dir(folder, workbook_name_fragment, &console);
  order_workbooks(paths);
  console.print("正在转换xlsx内容，请耐心等候");
  {
    WorkbookReaders readers(paths);
    std::string line, err;
    std::size_t read = 0;  // rows so far
    Rows rows;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      show_progress(console, line, read, i + 1, "打开中");
      if (!readers.take(i, rows, err)) {
        console.error_report(err);
        continue;
      }
      read += rows.size();
      show_progress(console, line, read, i + 1, "读取中");
      take(rows);
    }
  }
  console.print("\nxlsx整理完毕！");
}

Rows read_xlsx_to_array(const std::string& folder, Console& console) {
  Rows all;
  read_xlsx_each(folder, console, [&](Rows& rows) {
    if (all.empty()) {
      all = std::move(rows);
    } else {
      all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
  });
  return all;
}

}  // namespace bao_bao_2
