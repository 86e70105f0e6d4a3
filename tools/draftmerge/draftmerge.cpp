#include "draftmerge.h"

#include <future>
#include <string>
#include <thread>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"
#include "tool_io/folder_prompt.h"
#include "bao_bao_1/language_package.h"
#include "texts/texts.h"
#include "platform/platform.h"
#include "platform/teardown.h"
#include "merge_folder.h"
#include "ronghe.h"

namespace {

constexpr const char* cancelled_text = "没有选择文件夹，本次不融合任何文件";
constexpr const char* working_folder_title = "请选择\"定稿集.locPak\"所在的文件夹";

// One collection of the working folder as read: whether the read succeeded
// and, when not, why.
struct ReadCollection {
  Collection collection;
  bool read = false;
  std::string err;
};

// Reads the collection at `path`. Nothing is reported here: run_draftmerge
// reports in its own order, so this can run on a thread of its own.
ReadCollection read_collection_on_thread(const std::string& path) {
  ReadCollection r;
  r.read = read_collection(path, r.collection, r.err);
  return r;
}

// Whether the merge can go on with the collections as read: the final
// collection read or missing (the first merge into a new working folder),
// and a source collection that holds something.
bool can_merge(const ReadCollection& final_read, const std::string& final_path, const ReadCollection& source_read) {
  return (final_read.read || !platform::exists(final_path)) && source_read.read && !source_read.collection.empty();
}

// Takes the final collection from `read` into `out`. A missing file is an
// empty collection (the first merge into a new working folder); a file that
// is there but cannot be read gives false, so that it is never overwritten.
bool take_final_collection(ReadCollection& read, const std::string& path, Collection& out, Console& console) {
  if (read.read) {
    out = std::move(read.collection);
    return true;
  }
  console.error_report(read.err);
  // What was merged into the empty collection a missing file stands for.
  out = std::move(read.collection);
  return !platform::exists(path);
}

// Takes the source collection from `read`: an empty one, after an error
// report, when it could not be read.
Collection take_source_collection(ReadCollection& read, Console& console) {
  if (read.read) return std::move(read.collection);
  console.error_report(read.err);
  return Collection();
}

}  // namespace

int run_draftmerge(Dialogs& dialogs, Console& console) {
  console.print("融合定稿文件");
  console.print("MFS汉化工具之五：把另一套语言文件中的译文融合进定稿集。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("读取优先汉化文件目录");
  console.print("覆盖定稿文件");
  console.print("------------");

  const std::string merge_folder =
      ask_folder(dialogs, console,
                 {"请选择要融合的文件夹", "请选择要融合的文件夹\n该文件夹下应该含有en-US.locPak文件，并有目录结构",
                  "请选择要融合的文件夹", "所选融合的文件夹位置：", cancelled_text});
  if (merge_folder.empty()) return kStatusDone;
  const std::string working_folder =
      ask_folder(dialogs, console,
                 {working_folder_title, std::string(working_folder_title) + "\n待融合文件将覆盖定稿文件",
                  working_folder_title, "所选\"定稿集.locPak\"位置为", cancelled_text});
  if (working_folder.empty()) return kStatusDone;

  console.print("请选择是否简单过滤");
  const bool simple_filter = dialogs.question("是否简单过滤", "是否简单过滤\n启动简单过滤功能，仅含有中文字段才会融合");
  console.print(simple_filter ? "开启简单过滤" : "不使用简单过滤");

  console.print("开始融合...");
  // The working folder's collections are read meanwhile, each on a thread of
  // its own: nothing is written before the merge, so they read the same now
  // as after the merge folder. Each package of the merge folder is merged
  // as soon as it is read; the console shows the steps in their order.
  const std::string final_path = working_folder + "/" + final_collection_name;
  std::future<ReadCollection> final_reading = std::async(std::launch::async, read_collection_on_thread, final_path);
  std::future<ReadCollection> source_reading =
      std::async(std::launch::async, read_collection_on_thread, working_folder + "/" + source_collection_name);
  ReadCollection final_read, source_read;
  const auto target = [&] {
    final_read = final_reading.get();
    source_read = source_reading.get();
    if (!can_merge(final_read, final_path, source_read)) return MergeTarget();
    if (!final_read.read) final_read.collection = Collection();
    return MergeTarget{&source_read.collection, &final_read.collection};
  };
  console.print("正在读取融合文件夹...");
  const MergedFolder merged =
      read_and_merge(merge_folder, english_file_name, english_tag, target, simple_filter, console);
  console.print("\n读取融合文件夹完成！");

  console.print("正在读取定稿集...");
  Collection final_collection;
  if (!take_final_collection(final_read, final_path, final_collection, console)) {
    dialogs.error("错误", "无法读取定稿集文件：\n" + final_path + "\n为免覆盖其中的译文，本次不融合任何文件");
    return kStatusFailed;
  }
  console.print("读取读取定稿集完成！");

  console.print("正在读取原文集...");
  Collection source = take_source_collection(source_read, console);
  if (source.empty()) {
    dialogs.error("错误", "所选文件夹中没有找到原文集\"原文集.locPak\"，或原文集为空\n本次不融合任何文件");
    return kStatusFailed;
  }

  console.print("正在融合...");
  show_merge_progress(merged.merges, merged.total, simple_filter, console);
  console.print("\n融合完成！");

  // The source collection is given back while the final collection is
  // written.
  std::thread freeing([source = std::move(source)]() mutable { const Collection gone = std::move(source); });
  console.print("正在存储定稿集...");
  const bool stored = write_include_dictionary(final_path, final_collection, console);
  freeing.join();
  if (!stored) {
    console.print(texts::draftmerge::store_failed_line);
    dialogs.error(texts::draftmerge::error_title, std::string(texts::draftmerge::store_failed_opening) + "\n" +
                                                      final_path + "\n" + texts::draftmerge::store_failed_closing);
    return kStatusFailed;
  }
  console.print("存储定稿集完成！");
  platform::let_go(final_collection);
  dialogs.information("融合完成", "融合完成，请继续生成xlsx");
  return kStatusDone;
}
