#include "write_excel.h"

#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cell_text.h"
#include "console/console.h"
#include "platform/platform.h"
#include "console/progress_text.h"
#include "review_look.h"
#include "workbook_set.h"
#include "write_excel_check.h"
#include "texts/texts.h"

namespace bao_bao_2 {
namespace {

constexpr const char* data_sheet_name = "翻译参照表";
constexpr const char* empty_sheet_name = "Sheet1";

// The format of each cell of a row, by column; null for none.
using RowFormats = std::array<lxw_format*, column_count>;

// Writes the texts of `row` into sheet row `row_index`, empty texts as no
// cell, each in its column's format. A cell the library refuses (a text past
// the cell limit of 32767 characters) is reported and left empty.
void write_row(lxw_worksheet* sheet, std::uint32_t row_index, const Row& row, const RowFormats& formats,
               std::string& scratch, Console& text) {
  for (std::size_t col = 0; col < row.size(); ++col) {
    const std::string& cell = row[col];
    if (cell.empty()) continue;
    std::string_view safe = escape_cell_text(cell, scratch);
    lxw_format* format = col < column_count ? formats[col] : nullptr;
    // Both the original text and the scratch text end with a NUL.
    lxw_error e = worksheet_write_string(sheet, row_index, static_cast<lxw_col_t>(col), safe.data(), format);
    if (e != LXW_NO_ERROR) {
      text.error_report(texts::workbook_cell_not_written(static_cast<int>(col + 1), row_index + 1, lxw_strerror(e)));
    }
  }
}

// A built workbook waiting to be saved.
struct BuiltWorkbook {
  lxw_workbook* workbook = nullptr;
  std::unique_ptr<platform::AtomicFile> file;
  std::string temp;  // the file the library writes, once opened
  bool opened = false;
  std::string open_error;
};

// How the save of one workbook ended.
struct SaveOutcome {
  bool saved = false;
  std::string reason;  // why not, when not saved
};

// Checks the saved file `temp` (of the workbook at `path`) as
// write_excel_check.h says. `system_error`, the last failure the system
// reported while the library saved, is the likely reason of a part cut
// short.
bool saved_whole(const std::string& path, const std::string& temp, int system_error, std::string& reason) {
  std::string bytes, err;
  if (!platform::read_whole_file(temp, bytes, err)) {
    reason = texts::workbook_not_saved(path, err);
    return false;
  }
  if (workbook_parts_whole(bytes, err)) return true;
  reason = texts::workbook_not_saved(path, err);
  if (system_error != 0)
    reason += "（" + texts::system_reason(std::error_code(system_error, std::system_category())) + "）";
  return false;
}

// Saves the workbook into its temporary file and puts that in place. Frees
// the workbook in every case.
SaveOutcome save(BuiltWorkbook& built) {
  SaveOutcome outcome;
  if (!built.opened) {
    lxw_workbook_free(built.workbook);
    outcome.reason = built.open_error;
    return outcome;
  }
  errno = 0;
  const lxw_error e = workbook_close(built.workbook);
  const int system_error = errno;
  if (e != LXW_NO_ERROR) {
    outcome.reason = save_failure(built.file->path(), e, system_error);
    return outcome;
  }
  if (!saved_whole(built.file->path(), built.temp, system_error, outcome.reason)) return outcome;
  outcome.saved = built.file->commit(outcome.reason);
  return outcome;
}

// Starts the save on a thread of its own, or does it at once where no thread
// can be had.
std::future<SaveOutcome> start_save(std::shared_ptr<BuiltWorkbook> built) {
  try {
    return std::async(std::launch::async, [built] { return save(*built); });
  } catch (const std::system_error&) {
    std::promise<SaveOutcome> done;
    done.set_value(save(*built));
    return done.get_future();
  }
}

// Waits for a started save and reports its failure, adding it to `unsaved`.
void finish_save(std::future<SaveOutcome>& started, const std::string& path, Console& console,
                 std::vector<UnsavedWorkbook>& unsaved) {
  if (!started.valid()) return;
  const SaveOutcome outcome = started.get();
  if (outcome.saved) return;
  console.error_report(outcome.reason);
  unsaved.push_back({path, outcome.reason});
}

}  // namespace

std::vector<UnsavedWorkbook> write_excel(const Row& header, const Rows& rows, const std::string& folder,
                                         Console& console, SheetLook look) {
  std::size_t next = 0;
  return write_excel(
      header, rows.size(), [&]() -> const Row& { return rows[next++]; }, folder, console, look);
}

std::vector<UnsavedWorkbook> write_excel(const Row& header, std::size_t row_count, const NextRow& next_row,
                                         const std::string& folder, Console& console, SheetLook look) {
  std::vector<UnsavedWorkbook> unsaved;
  const std::size_t count = workbook_count(row_count);
  std::size_t next = 0;
  std::string scratch;
  std::string line;
  // Compressing a workbook takes most of the time: the previous one is saved
  // on another thread while this one is built and starts its own save.
  std::future<SaveOutcome> previous_save;
  std::string previous_path;
  for (std::size_t k = 1; k <= count; ++k) {
    // This workbook's console text, held back until every workbook before
    // it is saved, so that it comes out in the order of a one-by-one run.
    HeldLines held;
    Console text(&held);
    line = "正在创建第";
    append_count(line, k);
    line += "个表";
    text.print(line);

    const std::string path = folder + "/" + workbook_file_name(k);
    auto built = std::make_shared<BuiltWorkbook>();
    built->file = std::make_unique<platform::AtomicFile>();
    built->opened = built->file->open(path, built->open_error);
    built->temp = built->opened ? built->file->release_temp() : path;
    built->workbook = workbook_new(built->temp.c_str());
    lxw_worksheet* sheet =
        built->workbook != nullptr ? workbook_add_worksheet(built->workbook, data_sheet_name) : nullptr;
    std::future<SaveOutcome> this_save;
    std::string not_created;  // why this workbook could not be made, when it could not
    if (sheet == nullptr || workbook_add_worksheet(built->workbook, empty_sheet_name) == nullptr) {
      not_created = texts::workbook_not_created(path);
      text.error_report(not_created);
      if (built->workbook != nullptr) lxw_workbook_free(built->workbook);
      // Its rows are skipped with it, as with a failed save.
      for (std::size_t skip = std::min(rows_per_workbook, row_count - next); skip > 0; --skip, ++next) next_row();
    } else {
      RowFormats header_formats{}, package_formats{}, data_formats{};
      ReviewFormats formats;
      if (look == SheetLook::for_review) {
        formats = add_review_formats(built->workbook);
        lay_out_data_sheet(sheet, formats);
        header_formats.fill(formats.header);
        package_formats.fill(formats.package);
        data_formats = formats.data;
      }
      write_row(sheet, 0, header, header_formats, scratch, text);
      std::size_t in_this = 0;
      while (in_this < rows_per_workbook && next < row_count) {
        const Row& row = next_row();
        const auto row_index = static_cast<std::uint32_t>(in_this + 1);
        const bool package_header = is_built_package_header(row);
        write_row(sheet, row_index, row, package_header ? package_formats : data_formats, scratch, text);
        if (look == SheetLook::for_review) {
          if (package_header) {
            mark_package_header_row(sheet, row_index, formats);
          } else {
            fit_data_row(sheet, row_index, row);
          }
        }
        ++in_this;
        ++next;
        line = "该表写入： ";
        append_count(line, in_this);
        line += " 行，总行文写入： ";
        append_count(line, next);
        text.progress(line);
      }
      if (look == SheetLook::for_review) filter_data_rows(sheet, static_cast<std::uint32_t>(in_this));
      text.print("\n正在保存表格，路径为" + path + " 内容正在写入，可能需要几分钟，请勿终止程序...");
      this_save = start_save(built);
    }

    finish_save(previous_save, previous_path, console, unsaved);
    if (!not_created.empty()) unsaved.push_back({path, not_created});
    replay(held, console);
    previous_save = std::move(this_save);
    previous_path = path;
  }
  finish_save(previous_save, previous_path, console, unsaved);
  console.print("存储表格(7/7)！");
  return unsaved;
}

}  // namespace bao_bao_2
