#include "harvester.h"

#include <string>
#include <utility>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/language_package.h"
#include "bao_bao_1/package_collecting.h"
#include "bao_bao_1/search_all_dir.h"
#include "console/console.h"
#include "texts/texts.h"
#include "platform/platform.h"
#include "platform/teardown.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"
#include "tool_io/folder_prompt.h"

namespace {

// Collects one language of the game folder and writes it whole to `target`.
// False when the write failed (after its error report).
bool export_collection(const std::string& game_folder, const std::string& fragment, const std::string& tag,
                       const std::string& target, const char* search_label, const char* export_label,
                       Console& console) {
  Collection collection = include_dictionary(game_folder, fragment, tag, console);
  console.print(std::string("\n") + search_label + "：收录完成");
  console.print(std::string(export_label) + "：正在导出...");
  if (!write_include_dictionary(target, collection, console)) return false;
  console.print(std::string(export_label) + "：导出完成");
  return true;
}

// What the export of the two collections came to.
constexpr int kSourceUnwritten = -1;
constexpr int kOfficialUnwritten = -2;

// The export with one walk of the game folder for both collecting steps,
// each printing the walk's console text as its own walk would. The files of
// each language are read on worker threads; the Chinese ones while the
// source collection is written.
int export_walking_once(const std::string& game_folder, const std::string& source_path,
                        const std::string& official_path, Console& console) {
  SharedSearch search = search_all_dir_once(game_folder, {english_file_name, chinese_file_name});
  std::vector<std::string> chinese_files = std::move(search.found[1]);
  {
    PackageCollecting english(std::move(search.found[0]), english_tag);
    console.write(collecting_search_text(english_file_name));
    print_search(search, 0, console);
    Collection source = english.finish(console);
    PackageCollecting chinese(std::move(chinese_files), chinese_tag);
    console.print("\n原文检索(1/4)：收录完成");
    console.print("原文导出(2/4)：正在导出...");
    if (!write_include_dictionary(source_path, source, console)) return kSourceUnwritten;
    source = Collection();
    console.print("原文导出(2/4)：导出完成");

    console.print("原译检索(3/4)：开始收录...");
    console.write(collecting_search_text(chinese_file_name));
    print_search(search, 1, console);
    search = SharedSearch();
    Collection official = chinese.finish(console);
    console.print("\n原译检索(3/4)：收录完成");
    console.print("原译导出(4/4)：正在导出...");
    const bool written = write_include_dictionary(official_path, official, console);
    platform::let_go(official);
    if (!written) return kOfficialUnwritten;
  }
  console.print("原译导出(4/4)：导出完成");
  return kStatusDone;
}

// The export with a walk of its own for each collecting step: for an export
// folder inside the game folder, which the second walk must find with the
// source collection written into it.
int export_walking_twice(const std::string& game_folder, const std::string& source_path,
                         const std::string& official_path, Console& console) {
  if (!export_collection(game_folder, english_file_name, english_tag, source_path, "原文检索(1/4)", "原文导出(2/4)",
                         console))
    return kSourceUnwritten;
  console.print("原译检索(3/4)：开始收录...");
  if (!export_collection(game_folder, chinese_file_name, chinese_tag, official_path, "原译检索(3/4)", "原译导出(4/4)",
                         console))
    return kOfficialUnwritten;
  return kStatusDone;
}

// The error box of a collection that could not be written.
int write_failed(const std::string& target, Dialogs& dialogs) {
  dialogs.error(texts::harvester::error_title,
                texts::harvester::write_failed_begin + target + texts::harvester::write_failed_end);
  return kStatusFailed;
}

}  // namespace

int run_harvester(Dialogs& dialogs, Console& console) {
  console.print("MFS汉化工具之一：从游戏文件中导出英文原文与官方中文译文。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("导出游戏中的英文词汇");
  console.print("导出游戏中的中文词汇");
  console.print("生成英文和中文字典");
  console.print("------------");

  // A cancelled picker ends the run before anything is written: without a
  // folder the collections would land at the file-system root.
  const char* const cancelled = texts::harvester::no_folder_chosen;
  const std::string game_folder = ask_folder(dialogs, console,
                                             {"提示", "请选择MSF的90G下载文件夹\n本程序将把英文内容以及汉化以同导出",
                                              "请选择MSF的90G下载文件夹", "已选择的MSF的90G下载文件夹：", cancelled});
  if (game_folder.empty()) return kStatusDone;
  const std::string export_folder =
      ask_folder(dialogs, console, {"提示", "请选择导出目录", "请选择导出目录", "已选择导出目录：", cancelled});
  if (export_folder.empty()) return kStatusDone;

  // A collection that cannot be written ends the run: the rest of the work
  // would be for nothing.
  console.print("----------\n原文检索(1/4)：开始收录...");
  const std::string source_path = export_folder + "/" + source_collection_name;
  const std::string official_path = export_folder + "/" + official_collection_name;
  const int status = platform::lies_within(export_folder, game_folder)
                         ? export_walking_twice(game_folder, source_path, official_path, console)
                         : export_walking_once(game_folder, source_path, official_path, console);
  if (status != kStatusDone) return write_failed(status == kSourceUnwritten ? source_path : official_path, dialogs);

  dialogs.information("完成", "已收集原文到导出文件夹中的'原文集.locPak'\n已收集原译到导出文件夹中的'原译集.locPak'");
  return kStatusDone;
}
