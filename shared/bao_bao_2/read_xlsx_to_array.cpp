/*
 * Finds the workbooks below a folder, reads them on worker threads and delivers their rows in
 * order on the calling thread. read_xlsx_each joins the steps: search, order_workbooks, then
 * read_workbook_files, whose callbacks print progress and pass rows on. read_xlsx_to_array is a
 * thin layer over it that gathers the rows into one list.
 */
#include "read_xlsx_to_array.h"

#include <algorithm>
#include <cstddef>

#include "console/console.h"
#include "console/progress_text.h"
#include "bao_bao_1/search_all_dir.h"
#include "threads/read_ahead.h"
#include "workbook_set.h"
#include "xlsx_reader.h"

namespace bao_bao_2 {
namespace {

// Gives a view into `path`, empty when there is no slash: "r/b/x.xlsx" gives "r/b".
std::string_view folder_of(std::string_view path) {
  std::string_view::size_type slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view name_of(std::string_view path) {
  std::string_view::size_type slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// `line` is the caller's buffer, rebuilt on each call; `file` counts from 1.
void show_progress(Console& console, std::string& line, std::size_t rows, std::size_t file, const char* state) {
  line = "已读取";
  append_count(line, rows);
  line += "行，第";
  append_count(line, file);
  line += "个xlsx文件，";
  line += state;
  console.progress(line);
}

}  // namespace

void order_workbooks(std::vector<std::string>& paths) {
  auto begin = paths.begin();
  while (begin != paths.end()) {
    // This view points into the first path of the run, so it must not be used once the sort below
    // moves the strings.
    const std::string_view folder = folder_of(*begin);
    auto end = std::find_if(begin, paths.end(), [&](const std::string& p) { return folder_of(p) != folder; });
    std::stable_sort(begin, end, [](const std::string& a, const std::string& b) {
      return number_aware_less(name_of(a), name_of(b));
    });
    begin = end;
  }
}

bool is_lock_file_name(std::string_view name) {
  const std::string_view excel = "~$", libreoffice = ".~lock.";
  if (name.substr(0, excel.size()) == excel) return true;
  return name.substr(0, libreoffice.size()) == libreoffice && !name.empty() && name.back() == '#';
}

void read_workbook_files(const std::vector<std::string>& paths, const std::function<void(std::size_t)>& opening,
                         const std::function<void(std::size_t, ReadWorkbook&)>& take) {
  using Reader = threads::ReadAhead<ReadWorkbook>;
  // The lambda runs on the workers and holds `paths` by reference; each call fills its own result.
  Reader readers(paths.size(), Reader::workers_beside_one(4), 4, [&paths](std::size_t i) {
    ReadWorkbook w;
    // A failed read travels in `ok` and `err`, so that it is reported in order on the calling
    // thread.
    w.ok = read_workbook_file(paths[i], w.rows, w.err);
    return w;
  });
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (opening) opening(i);
    ReadWorkbook w = readers.take(i);
    take(i, w);
  }
}

std::vector<UnreadWorkbook> read_xlsx_each(const std::string& folder, Console& console,
                                           const std::function<void(Rows&)>& take) {
  std::vector<UnreadWorkbook> unread;
  if (folder.empty()) return unread;
  console.print("正在获取xlsx，请耐心等候");
  // A folder that cannot be listed may hold workbooks: its failure counts as
  // theirs.
  std::vector<std::string> unlisted;
  SearchOptions options;
  options.listing_failures = &unlisted;
  std::vector<std::string> paths = search_all_dir(folder, workbook_name_fragment, &console, options);
  // Unlisted folders come first in the result, before any workbook that fails to read.
  for (std::string& reason : unlisted) unread.push_back({folder, std::move(reason)});
  order_workbooks(paths);
  console.print("正在转换xlsx内容，请耐心等候");
  std::string line;
  std::size_t read = 0;  // rows so far
  read_workbook_files(
      paths, [&](std::size_t i) { show_progress(console, line, read, i + 1, "打开中"); },
      [&](std::size_t i, ReadWorkbook& w) {
        if (!w.ok) {
          console.error_report(w.err);
          // A lock file is reported on the console too, but does not count as unread.
          if (!is_lock_file_name(name_of(paths[i]))) unread.push_back({paths[i], w.err});
          return;
        }
        // Counted before `take`, which may move the rows away.
        read += w.rows.size();
        show_progress(console, line, read, i + 1, "读取中");
        take(w.rows);
      });
  console.print("\nxlsx整理完毕！");
  return unread;
}

Rows read_xlsx_to_array(const std::string& folder, Console& console, std::vector<UnreadWorkbook>* unread) {
  Rows all;
  std::vector<UnreadWorkbook> failed = read_xlsx_each(folder, console, [&](Rows& rows) {
    // The first rows are taken over as a whole list; later ones are moved in row by row.
    if (all.empty()) {
      all = std::move(rows);
    } else {
      all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
  });
  // Replaces what the caller's list held before. Without a list, the failures show only on the
  // console.
  if (unread != nullptr) *unread = std::move(failed);
  return all;
}

}  // namespace bao_bao_2
