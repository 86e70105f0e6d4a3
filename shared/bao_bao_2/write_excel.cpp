#include "write_excel.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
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

// One workbook, built and saved on a thread of its own: its rows, its
// console text (held back, to be shown in the order of a one-by-one run)
// and how it ended. Jobs are reused, so that their rows keep their room.
struct WorkbookJob {
  std::size_t number = 0;       // 1 for the first workbook
  std::size_t rows_before = 0;  // rows of the workbooks before it
  Rows rows;                    // rows[0 .. row_count)
  std::size_t row_count = 0;
  std::string path;
  HeldLines held;
  std::string not_created;  // why it could not be made, when it could not
  bool save_tried = false;
  SaveOutcome outcome;
};

// How many workbooks are built and saved at a time: as many as there are
// cores beside the thread that makes the rows, at least one, at most six
// (each holds its rows and its cells until saved).
std::size_t workbooks_at_once() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 6);
}

// Copies `from` into `to`, reusing the room of `to`'s texts.
void copy_row(const Row& from, Row& to) {
  to.resize(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) to[i].assign(from[i]);
}

// Builds the workbook of `job` and saves it into its place.
void build_and_save(WorkbookJob& job, const Row& header, SheetLook look) {
  Console text(&job.held);
  std::string line = "正在创建第";
  append_count(line, job.number);
  line += "个表";
  text.print(line);

  BuiltWorkbook built;
  built.file = std::make_unique<platform::AtomicFile>();
  built.opened = built.file->open(job.path, built.open_error);
  built.temp = built.opened ? built.file->release_temp() : job.path;
  built.workbook = workbook_new(built.temp.c_str());
  lxw_worksheet* sheet = built.workbook != nullptr ? workbook_add_worksheet(built.workbook, data_sheet_name) : nullptr;
  if (sheet == nullptr || workbook_add_worksheet(built.workbook, empty_sheet_name) == nullptr) {
    // Its rows are skipped with it, as with a failed save.
    job.not_created = texts::workbook_not_created(job.path);
    text.error_report(job.not_created);
    if (built.workbook != nullptr) lxw_workbook_free(built.workbook);
    return;
  }
  RowFormats header_formats{}, package_formats{}, data_formats{};
  ReviewFormats formats;
  if (look == SheetLook::for_review) {
    formats = add_review_formats(built.workbook);
    lay_out_data_sheet(sheet, formats);
    header_formats.fill(formats.header);
    package_formats.fill(formats.package);
    data_formats = formats.data;
  }
  std::string scratch;
  write_row(sheet, 0, header, header_formats, scratch, text);
  for (std::size_t in_this = 0; in_this < job.row_count; ++in_this) {
    const Row& row = job.rows[in_this];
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
    line = "该表写入： ";
    append_count(line, in_this + 1);
    line += " 行，总行文写入： ";
    append_count(line, job.rows_before + in_this + 1);
    text.progress(line);
  }
  if (look == SheetLook::for_review) filter_data_rows(sheet, static_cast<std::uint32_t>(job.row_count));
  text.print("\n正在保存表格，路径为" + job.path + " 内容正在写入，可能需要几分钟，请勿终止程序...");
  job.save_tried = true;
  job.outcome = save(built);
}

// Runs `work` on a thread of its own, or at once where no thread can be had.
std::future<void> start_job(std::function<void()> work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    std::promise<void> done;
    work();
    done.set_value();
    return done.get_future();
  }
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
  // Building and compressing a workbook take far longer than making its
  // rows: the rows of each workbook are taken here, and the workbooks are
  // built and saved a few at a time on threads of their own. Each one's
  // console text comes out once every workbook before it is done, followed
  // by what its save reports, as in a one-by-one run.
  const std::size_t at_once = workbooks_at_once();
  std::deque<std::pair<std::unique_ptr<WorkbookJob>, std::future<void>>> pending;
  std::vector<std::unique_ptr<WorkbookJob>> spare;
  const auto retire_front = [&] {
    pending.front().second.get();
    std::unique_ptr<WorkbookJob> job = std::move(pending.front().first);
    pending.pop_front();
    replay(job->held, console);
    if (job->save_tried && !job->outcome.saved) {
      console.error_report(job->outcome.reason);
      unsaved.push_back({job->path, job->outcome.reason});
    }
    if (!job->not_created.empty()) unsaved.push_back({job->path, job->not_created});
    spare.push_back(std::move(job));
  };
  std::size_t next = 0;
  for (std::size_t k = 1; k <= count; ++k) {
    std::unique_ptr<WorkbookJob> job;
    if (spare.empty()) {
      job = std::make_unique<WorkbookJob>();
    } else {
      job = std::move(spare.back());
      spare.pop_back();
    }
    job->number = k;
    job->rows_before = next;
    job->path = folder + "/" + workbook_file_name(k);
    job->held = HeldLines();
    job->not_created.clear();
    job->save_tried = false;
    job->outcome = SaveOutcome();
    job->row_count = std::min(rows_per_workbook, row_count - next);
    if (job->rows.size() < job->row_count) job->rows.resize(job->row_count);
    for (std::size_t i = 0; i < job->row_count; ++i) copy_row(next_row(), job->rows[i]);
    next += job->row_count;
    WorkbookJob& work = *job;
    pending.emplace_back(std::move(job), start_job([&work, &header, look] { build_and_save(work, header, look); }));
    while (pending.size() > at_once) retire_front();
    // Workbooks done meanwhile are reported at once.
    while (!pending.empty() && pending.front().second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      retire_front();
  }
  while (!pending.empty()) retire_front();
  console.print("存储表格(7/7)！");
  return unsaved;
}

}  // namespace bao_bao_2
