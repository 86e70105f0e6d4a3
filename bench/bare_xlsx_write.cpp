// The floor for writing the review workbooks: libxlsxwriter alone writing the
// rows of a dump_review_rows file into workbooks of a header row and 5000
// rows each, every non-empty cell as a string, nothing else done.
//
//   bare_xlsx_write ROWS_FILE OUTPUT_FOLDER
#include <xlsxwriter.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare_xlsx_write ROWS_FILE OUTPUT_FOLDER\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  for (char c : text) {
    if (c == '\x1F') {
      row.push_back(cell);
      cell.clear();
    } else if (c == '\x1E') {
      rows.push_back(row);
      row.clear();
    } else {
      cell += c;
    }
  }
  const char* header[] = {"校验编号", "关键字",     "原文",     "游戏内置中文",
                          "百度翻译", "修正后定稿", "人工修正", "批注与建议"};
  const std::size_t per_book = 5000;
  const std::size_t books = rows.size() > per_book ? rows.size() / per_book + 1 : 1;
  std::size_t next = 0;
  for (std::size_t k = 1; k <= books; ++k) {
    const std::string path = std::string(argv[2]) + "/bare" + std::to_string(k) + ".xlsx";
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    workbook_add_worksheet(book, nullptr);
    for (lxw_col_t c = 0; c < 8; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
    for (std::uint32_t r = 1; r <= per_book && next < rows.size(); ++r, ++next) {
      for (std::size_t c = 0; c < rows[next].size(); ++c) {
        if (!rows[next][c].empty()) {
          worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), rows[next][c].c_str(), nullptr);
        }
      }
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
      std::fprintf(stderr, "cannot save %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
