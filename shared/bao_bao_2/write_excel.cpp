#include "write_excel.h"

#include <xlsxwriter.h>

#include <cstdint>
#include <string>

#include "cell_text.h"
#include "console.h"
#include "platform.h"
#include "progress_text.h"
#include "workbook_set.h"

namespace bao_bao_2 {
namespace {

constexpr const char* data_sheet_name = "翻译参照表";
constexpr const char* empty_sheet_name = "Sheet1";

// Writes the texts of `row` into sheet row `row_index`, empty texts as no
// cell. A cell the library refuses (a text past the cell limit of 32767
// characters) is reported and left empty.
void write_row(lxw_worksheet* sheet, std::uint32_t row_index, const Row& row, std::string& scratch,
               Console& console) {
  for (std::size_t col = 0; col < row.size(); ++col) {
    const std::string& text = row[col];
    if (text.empty()) continue;
    std::string_view safe = escape_cell_text(text, scratch);
    // Both the original text and the scratch text end with a NUL.
    lxw_error e = worksheet_write_string(sheet, row_index, static_cast<lxw_col_t>(col), safe.data(), nullptr);
    if (e != LXW_NO_ERROR) {
      console.error_report("cannot write cell " + std::to_string(col + 1) + " of sheet row " +
                           std::to_string(row_index + 1) + ": " + lxw_strerror(e));
    }
  }
}

// Saves the built workbook into the temporary file of `file` and puts it in
// place. Frees `workbook` in every case. False, with `err`, on failure.
bool save(lxw_workbook* workbook, platform::AtomicFile& file, bool opened, std::string& err) {
  if (!opened) {
    lxw_workbook_free(workbook);
    return false;
  }
  lxw_error e = workbook_close(workbook);
  if (e != LXW_NO_ERROR) {
    err = std::string("cannot save workbook: ") + lxw_strerror(e);
    return false;
  }
  return file.commit(err);
}

}  // namespace

void write_excel(const Row& header, const Rows& rows, const std::string& folder, Console& console) {
  const std::size_t count = workbook_count(rows.size());
  std::size_t next = 0;
  std::string scratch;
  std::string line;
  for (std::size_t k = 1; k <= count; ++k) {
    line = "正在创建第";
    append_count(line, k);
    line += "个表";
    console.print(line);

    const std::string path = folder + "/" + workbook_file_name(k);
    platform::AtomicFile file;
    std::string err;
    const bool opened = file.open(path, err);
    const std::string temp = opened ? file.release_temp() : path;
    lxw_workbook* workbook = workbook_new(temp.c_str());
    lxw_worksheet* sheet = workbook != nullptr ? workbook_add_worksheet(workbook, data_sheet_name) : nullptr;
    if (sheet == nullptr || workbook_add_worksheet(workbook, empty_sheet_name) == nullptr) {
      console.error_report("cannot create workbook '" + path + "'");
      if (workbook != nullptr) lxw_workbook_free(workbook);
      // Its rows are skipped with it, as with a failed save.
      next += std::min(rows_per_workbook, rows.size() - next);
      continue;
    }
    write_row(sheet, 0, header, scratch, console);
    std::size_t in_this = 0;
    while (in_this < rows_per_workbook && next < rows.size()) {
      write_row(sheet, static_cast<std::uint32_t>(in_this + 1), rows[next], scratch, console);
      ++in_this;
      ++next;
      line = "该表写入： ";
      append_count(line, in_this);
      line += " 行，总行文写入： ";
      append_count(line, next);
      console.progress(line);
    }
    console.print("\n正在保存表格，路径为" + path + " 内容正在写入，可能需要几分钟，请勿终止程序...");
    if (!save(workbook, file, opened, err)) console.error_report(err);
  }
  console.print("存储表格(7/7)！");
}

}  // namespace bao_bao_2
