#include "read_xlsx_to_array.h"

#include <algorithm>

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

Rows read_xlsx_to_array(const std::string& folder, Console& console) {
  Rows rows;
  if (folder.empty()) return rows;
  console.print("正在获取xlsx，请耐心等候");
  std::vector<std::string> paths = search_all_dir(folder, workbook_name_fragment, &console);
  order_workbooks(paths);
  console.print("正在转换xlsx内容，请耐心等候");
  std::string line;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    show_progress(console, line, rows.size(), i + 1, "打开中");
    std::string err;
    if (!read_workbook_file(paths[i], rows, err)) {
      console.error_report(err);
      continue;
    }
    show_progress(console, line, rows.size(), i + 1, "读取中");
  }
  console.print("\nxlsx整理完毕！");
  return rows;
}

}  // namespace bao_bao_2
