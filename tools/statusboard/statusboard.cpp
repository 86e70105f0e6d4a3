#include "statusboard.h"

#include <ctime>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/review_rows.h"
#include "bao_bao_2/workbook_set.h"
#include "bao_bao_2/write_excel.h"
#include "console/console.h"
#include "console/progress_text.h"
#include "platform/memory.h"
#include "platform/teardown.h"
#include "bao_bao_2/typed_corrections.h"
#include "review_set.h"
#include "road_home.h"
#include "status_json.h"
#include "status_page.h"
#include "status_summary.h"
#include "texts/texts.h"
#include "text_status.h"
#include "typed_corrections.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"
#include "tool_io/folder_prompt.h"

namespace {

// The local time now, as the page shows it: "2026-12-17 08:05:09".
std::string local_time_text() {
  const std::time_t now = std::time(nullptr);
  char text[32] = {};
  // The console tools run their work on one thread, so the shared result
  // of localtime is safe here.
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
  return text;
}

// The names of the review workbooks that `folder` itself holds.
std::vector<std::string> workbooks_in(const std::string& folder) {
  std::vector<std::string> names;
  std::string err;
  platform::list_directory(
      folder,
      [&names](std::string_view name, platform::EntryType) {
        if (name.find(bao_bao_2::workbook_name_fragment) != std::string_view::npos) names.emplace_back(name);
      },
      nullptr, err);
  return names;
}

// Warns of workbooks in `folder` that the set of `rows` rows just written
// did not replace (left from an earlier, larger set): finalizer would read
// them along with it.
void warn_of_other_workbooks(Dialogs& dialogs, Console& console, const std::string& folder, std::size_t rows) {
  std::set<std::string> written;
  for (std::size_t n = 1; n <= bao_bao_2::workbook_count(rows); ++n) written.insert(bao_bao_2::workbook_file_name(n));
  std::string others;
  for (const std::string& name : workbooks_in(folder)) {
    if (written.count(name) == 0) others += (others.empty() ? "" : "、") + name;
  }
  if (others.empty()) return;
  const std::string text =
      "校对子集的文件夹中还有其他翻译参照表：" + others + "\nfinalizer 会一并读取它们，请先把它们移出该文件夹";
  console.print(text);
  dialogs.warning("注意", text);
}

// The review workbooks below the working folder, read beside the
// collections.
bao_bao_2::CorrectionsRead read_workbooks(const std::string& folder) {
  bao_bao_2::CorrectionsRead r;
  Console held(&r.text);
  r.unread = bao_bao_2::read_xlsx_each(folder, held, [&r](bao_bao_2::Rows& rows) { r.corrections.take(rows); });
  return r;
}

// Counts the corrections typed into the review workbooks that the final
// collection lacks into `status`, and says which workbooks could not be
// read.
void count_typed_corrections(const bao_bao_2::CorrectionsRead& read, const bao_bao_2::StoredPairs& stored,
                             WorkStatus& status, Console& console) {
  console.print("读取表格中的人工修正...");
  replay(read.text, console);
  add_unstored_corrections(read.corrections.unstored(stored), status);
  if (!read.unread.empty())
    console.print(texts::statusboard::workbooks_not_read_text(bao_bao_2::paths_of(read.unread)));
}

// Asks whether to write a review set and where, refuses a folder that
// finalizer would read together with the working folder, and writes the
// set from the four collections of `work`, read again (their failures
// were reported by the count). Returns what failed, for the closing box (""
// when nothing did).
std::string offer_review_set(Dialogs& dialogs, Console& console, const std::string& work, const WorkStatus& status,
                             const std::function<void()>& let_go_of_held) {
  console.print("是否生成校对子集");
  if (!dialogs.question("是否生成校对子集",
                        "是否另外生成只含待校对行的xlsx表格集？\n"
                        "只含新文本（还没有定稿）、原文已改（定稿已过期）与检查发现问题的文本\n"
                        "表格集不能放在工作文件夹之内，也不能放在包含工作文件夹的文件夹中")) {
    console.print("选择了_不生成校对子集");
    return "";
  }
  const std::string folder = ask_folder(
      dialogs, console,
      {"请选择校对子集的文件夹", "请选择校对子集的文件夹\n不能是工作文件夹，也不能在工作文件夹之内或包含工作文件夹",
       "请选择校对子集的文件夹", "所选校对子集文件夹：", "没有选择文件夹，本次不生成校对子集"});
  if (folder.empty()) return "";
  const std::string refusal = review_folder_refusal(folder, work);
  if (!refusal.empty()) {
    const std::string text = refusal +
                             "：finalizer 会读取所给文件夹之下的所有翻译参照表，两套表格的行会互相冲突。"
                             "本次不生成校对子集";
    console.print(text);
    dialogs.error("错误", text);
    return "";
  }

  std::string err;
  if (!platform::make_folders(folder, err)) {
    console.error_report(err);
    return texts::statusboard::review_folder_not_made_text(err);
  }
  console.print("堆建校对子集...");
  let_go_of_held();
  std::string already_reported;
  Console quiet(&already_reported);
  WorkingCollections c = read_working_collections(work, 6, quiet);
  bao_bao_2::Rows rows =
      review_set_rows(build_review_rows(c.source, c.official, c.machine, c.final_collection, console),
                      c.final_collection, status.findings);
  std::string line = "\n校对子集行数：";
  append_count(line, rows.size());
  console.print(line);
  console.print("写入校对子集...");
  const std::vector<bao_bao_2::UnsavedWorkbook> unsaved =
      bao_bao_2::write_excel(bao_bao_2::review_header_row(), rows, folder, console);
  if (!unsaved.empty()) return texts::statusboard::review_set_not_saved_text(bao_bao_2::reasons_of(unsaved));
  warn_of_other_workbooks(dialogs, console, folder, rows.size());
  console.print(road_home_heading);
  for (const std::string& step : road_home_steps()) console.print(step);
  console.print(road_home_caveat);
  return "";
}

}  // namespace

int run_statusboard(Dialogs& dialogs, Console& console) {
  console.print("MFS汉化工具之八：看清翻译进度、游戏更新改了什么，并只导出需要校对的行。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("统计每个包的原文、官中、百度翻译与定稿");
  console.print("列出游戏更新后改动的原文，检查译文，列出已删除的键");
  console.print("生成翻译状态网页与数据，可另外生成只含待校对行的xlsx表格集");
  console.print("------------");

  const std::string folder = ask_folder(dialogs, console,
                                        {"翻译状态", "请选择原文集等四个集所在的工作文件夹", "请选择工作文件夹",
                                         "所选工作文件夹：", "没有选择文件夹，本次不生成任何文件"});
  if (folder.empty()) return kStatusDone;

  // The review workbooks are read beside the collections, their
  // corrections kept as digests. Each collection is counted as it is read
  // and let go before the next; the typed corrections are judged against
  // digests of the final pairs.
  std::future<bao_bao_2::CorrectionsRead> workbooks;
  if (!workbooks_in(folder).empty()) workbooks = std::async(std::launch::async, read_workbooks, folder);
  WorkStatus status;
  std::optional<bao_bao_2::StoredPairs> stored;
  std::pair<Collection, Collection> held;  // the source and final collections
  {
    Collection& source = held.first;
    source = read_working_collection(folder, 1, 6, console);
    StatusCounter counter(source);
    counter.take_official(read_working_collection(folder, 2, 6, console));
    counter.take_machine(read_working_collection(folder, 3, 6, console));
    Collection& final_collection = held.second;
    final_collection = read_working_collection(folder, 4, 6, console);
    console.print("统计与检查(5/6)...");
    status = counter.take_final(final_collection);
    stored.emplace(final_collection);
  }
  if (workbooks.valid()) count_typed_corrections(workbooks.get(), *stored, status, console);
  stored.reset();

  console.print("写入翻译状态(6/6)...");
  const std::string json_path = folder + "/" + status_json_name;
  const std::string page_path = folder + "/" + status_page_name;
  std::vector<std::string> not_written;
  std::string err;
  const bool json_written = write_text_file(
      json_path, [&status](TextOut& out) { write_status_json(out, status); }, err);
  if (!json_written) {
    console.error_report(err);
    not_written.push_back(err);
  }
  const std::string made_at = local_time_text();
  const bool page_written = write_text_file(
      page_path, [&](TextOut& out) { write_status_page(out, status, folder, made_at); }, err);
  if (!page_written) {
    console.error_report(err);
    not_written.push_back(err);
  }
  if (!json_written && !page_written) {
    dialogs.error(texts::statusboard::failure_title, texts::statusboard::pages_not_written_text(not_written));
    return kStatusFailed;
  }

  console.write(status_summary(status));
  if (page_written) console.print("翻译状态网页：" + page_path);
  if (json_written) console.print("翻译状态数据：" + json_path);

  std::string failed = not_written.empty() ? "" : texts::statusboard::page_not_written_text(not_written.front());
  // The collections held go before the review set reads them again, and
  // otherwise with the process.
  const std::string review_failed = offer_review_set(dialogs, console, folder, status, [&held] {
    held = {};
    platform::release_free_memory();
  });
  platform::let_go(held);
  if (!review_failed.empty()) failed += (failed.empty() ? "" : "\n") + review_failed;
  if (!failed.empty()) {
    dialogs.error(texts::statusboard::failure_title, failed);
    return kStatusFailed;
  }
  dialogs.information("完成", "翻译状态已经生成！");
  return kStatusDone;
}
