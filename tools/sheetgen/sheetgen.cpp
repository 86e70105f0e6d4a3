#include "sheetgen.h"

#include <future>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"
#include "console/progress_text.h"
#include "bao_bao_2/review_rows.h"
#include "bao_bao_2/write_excel.h"
#include "kept_aside.h"
#include "old_set.h"
#include "platform/teardown.h"
#include "texts/texts.h"

namespace {

// True when the source collection of `folder` was read: not empty, or a
// file that reads as an empty collection.
bool source_read(const std::string& folder, const Collection& source) {
  if (!source.empty()) return true;
  Collection ignored;
  std::string err;
  return read_collection(folder + "/" + source_collection_name, ignored, err);
}

// Before a new set replaces the workbooks of `folder`: moves them aside when
// they hold corrections that the final collection lacks, or workbooks that
// cannot be read, and says so. False, after an error box, when they could
// not be moved; `kept` is the folder they went to ("" when they stay).
bool keep_typed_work(Dialogs& dialogs, Console& console, const std::string& folder,
                     const std::vector<std::string>& old_names, const bao_bao_2::CorrectionsRead& read,
                     const Collection& final_collection, std::string& kept) {
  const OldSetWork work = old_set_work(read, final_collection, console);
  if (!work.holds_work()) return true;
  std::string err;
  if (!keep_aside(folder, old_names, local_time_stamp(), kept, err)) {
    console.error_report(err);
    dialogs.error(texts::sheetgen::failure_title, texts::sheetgen::not_kept_aside_text(err));
    kept.clear();
    return false;
  }
  const std::string text =
      texts::sheetgen::kept_aside_text(work.corrections, bao_bao_2::paths_of(work.unread), old_names.size(), kept);
  console.print(text);
  dialogs.warning(texts::sheetgen::kept_aside_title, text);
  return true;
}

}  // namespace

int run_sheetgen(Dialogs& dialogs, Console& console) {
  return run_sheetgen_with_look(dialogs, console, bao_bao_2::SheetLook::for_review);
}

int run_sheetgen_with_look(Dialogs& dialogs, Console& console, bao_bao_2::SheetLook look) {
  console.print("MFS汉化工具之三：把原文、官中、百度翻译与定稿排进xlsx表格，供人工校对。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("根据原文、官中、百度、人工修订生成xlsx表格");
  console.print("xlsx表格方便进行人工修正中文");
  console.print("------------");

  dialogs.information("百度翻译与导出xlsx格式", "请选择原文集与原译集所在的文件夹");
  console.print("请选择原文集与原译集所在的文件夹");
  const std::string folder = dialogs.folder();
  if (folder.empty()) {
    // Without a folder the collections would be looked for, and the
    // workbooks written, at the file-system root.
    dialogs.warning("错误", "没有选择文件夹，本次不导出任何文件");
    return kStatusDone;
  }

  // The set already there is the work of reviewers: never replaced by a set
  // of header rows alone, nor before the corrections typed into it are safe.
  // It is read beside the collections.
  const std::vector<std::string> old_names = old_workbook_names(folder);
  std::future<bao_bao_2::CorrectionsRead> old_set;
  if (!old_names.empty()) old_set = std::async(std::launch::async, read_old_set, folder, old_names);

  WorkingCollections c = read_working_collections(folder, 7, console);

  std::string kept;
  if (!old_names.empty()) {
    const bao_bao_2::CorrectionsRead read = old_set.get();
    if (!source_read(folder, c.source)) {
      console.print(texts::sheetgen::no_source_text);
      dialogs.error(texts::sheetgen::failure_title, texts::sheetgen::no_source_text);
      return kStatusFailed;
    }
    if (!keep_typed_work(dialogs, console, folder, old_names, read, c.final_collection, kept)) return kStatusFailed;
  }

  console.print("组织头文(5/7)...");
  const bao_bao_2::Row header = bao_bao_2::review_header_row();

  console.print("组织行文(6/7)...");
  console.print("------\n建立数据模型...");
  const std::size_t packages = c.source.size();
  const std::size_t text_count = count_texts(c.source);

  console.print("堆建xlsx表...");
  // The rows are made as the workbooks are written, one at a time: a list
  // of every row would hold all the texts a second time.
  show_review_row_progress(c.source, console);
  ReviewRowMaker rows(c.source, c.official, c.machine, c.final_collection);

  std::string total = "\n表格总行数：";
  append_count(total, rows.count());
  total += '/';
  append_count(total, text_count + packages);
  console.print(total);

  console.print("写入表格(6/7)...");
  const std::vector<bao_bao_2::UnsavedWorkbook> unsaved = bao_bao_2::write_excel(
      header, rows.count(), [&rows]() -> const bao_bao_2::Row& { return rows.next(); }, folder, console, look);
  if (!unsaved.empty()) {
    dialogs.error(texts::sheetgen::failure_title,
                  texts::sheetgen::not_saved_text(bao_bao_2::reasons_of(unsaved), kept));
    return kStatusFailed;
  }

  platform::let_go(c);
  console.print("完成！");
  dialogs.information("完成", "xlsx表格集合已经导出完成！");
  return kStatusDone;
}
