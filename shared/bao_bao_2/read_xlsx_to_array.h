// Reading every review workbook below a folder back into one list of rows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rows.h"

class Console;

namespace bao_bao_2 {

// The order in which the found workbook paths are read: the search's order,
// except that the paths of one folder (which the search yields together)
// come in number_aware_less order of their names, so that "…100.xlsx"
// follows "…99.xlsx". REQUIRES: paths of one folder stand together.
void order_workbooks(std::vector<std::string>& paths);

// A found workbook that could not be read, and why.
struct UnreadWorkbook {
  std::string path;
  std::string reason;
};

// The paths of `unread`, in order.
inline std::vector<std::string> paths_of(const std::vector<UnreadWorkbook>& unread) {
  std::vector<std::string> paths;
  for (const UnreadWorkbook& w : unread) paths.push_back(w.path);
  return paths;
}

// True when the file name (without folder) is an office program's lock
// file ("~$…" of Excel, ".~lock.…#" of LibreOffice): such a file holds no
// rows, and failing to read it loses nothing.
bool is_lock_file_name(std::string_view name);

// One workbook file as read: its rows, or why it could not be read.
struct ReadWorkbook {
  Rows rows;
  bool ok = false;
  std::string err;
};

// Reads the workbook files `paths` on worker threads, a few ahead, and hands
// each to `take` on this thread, in order, with its index; `opening` (may be
// empty) is called with the index before the wait for each one.
void read_workbook_files(const std::vector<std::string>& paths, const std::function<void(std::size_t)>& opening,
                         const std::function<void(std::size_t, ReadWorkbook&)>& take);

// Every row of the first sheet of every file below `folder` whose name
// contains "翻译参照表", in reading order, the header rows included. Prints
// "正在获取xlsx，请耐心等候", the search's progress, "正在转换xlsx内容，请耐心
// 等候", the progress lines "已读取{rows}行，第{n}个xlsx文件，打开中" and
// "…，读取中" per file, and "\nxlsx整理完毕！". A file that is not a readable
// workbook is reported and skipped; unless it is a lock file, it is also
// added to `unread` (when given), so that a caller whose rows must be
// complete can refuse to go on; so is every folder below `folder` that
// could not be listed (as `folder` with the listing's reason, which names
// the folder). An empty `folder` gives no rows and prints
// nothing.
Rows read_xlsx_to_array(const std::string& folder, Console& console, std::vector<UnreadWorkbook>* unread = nullptr);

// The same reading, printing the same, but each workbook's rows go to
// `take` (called on this thread, in reading order, with rows it may move
// from) instead of into one list, so that a caller can work on one workbook
// while the next ones are read. The workbooks are read on worker threads, a
// few ahead of `take`. Returns the workbooks that could not be read (lock
// files left out).
std::vector<UnreadWorkbook> read_xlsx_each(const std::string& folder, Console& console,
                                           const std::function<void(Rows&)>& take);

}  // namespace bao_bao_2
