#include "finalizer.h"

#include <cstddef>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"
#include "bao_bao_1/game_file_builders.h"
#include "bao_bao_1/language_package.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "texts/texts.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "platform/teardown.h"
#include "review_rows_interpret.h"

namespace {

// The answers of the dialogs: the three folders and the eight options, all
// No unless asked and answered Yes.
struct Choices {
  std::string xlsx_files_dir_path;
  std::string mfs_files_dir_path;
  std::string mfx_build_path;
  bool is_build_bool = false;
  bool is_build_bufen = false;
  bool is_build_ronghe = false;
  bool is_use_bd_bool = false;
  bool is_use_cn_bool = false;
  bool is_fix_cn_bool = false;
  bool is_add_fix_code = false;
  bool is_fr_language = false;
};

// `text` with every `key` replaced by `value`.
std::string fill(std::string text, const std::string& key, std::size_t value) {
  const std::string number = std::to_string(value);
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + number.size()))
    text.replace(at, key.size(), number);
  return text;
}

// How the dialogs ended.
enum class Answered {
  run,       // Yes at the confirmation
  declined,  // No at the confirmation
  refused,   // folders that cannot be used, after the error box
};

// Adds one line to the run summary and prints the matching console line.
void choose(std::string& message_txt, Console& console, bool yes, const char* yes_line, const char* yes_print,
            const char* no_line, const char* no_print) {
  message_txt += yes ? yes_line : no_line;
  message_txt += '\n';
  console.print(yes ? yes_print : no_print);
}

void print_title(Console& console) {
  console.print("收集生成定稿文件");
  console.print("MFS汉化工具之四：读回人工校对后的xlsx表格，生成定稿集与汉化语言文件。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("将xlsx文件集中的[人工修正]与[修正后定稿]列转化为定稿文件");
  console.print("修改游戏语言或打包游戏语言");
  console.print("添加/移除 汉化校验码");
  console.print("添加/移除 校验码");
  console.print("覆盖法语");
  console.print("------------");
}

// The build-folder part of the dialogs. False when the build folder is the
// game folder, or one of the two lies inside the other (after the error box):
// a build inside the game folder would be walked, and built again inside
// itself, by every later build.
bool ask_build_choices(Dialogs& dialogs, Console& console, Choices& c, std::string& message_txt) {
  console.print("选择了打包新的游戏语言文件");
  dialogs.information("请选择打包游戏的输出文件夹",
                      "已选择为打包游戏，请选择打包游戏的目\n本次操作将不修改游戏文件，将翻译文件按照游戏路径打包\n"
                      "请选择打包游戏的输出文件夹");
  console.print("请选择打包游戏的输出位置");
  c.mfx_build_path = dialogs.folder();
  if (c.mfx_build_path == c.mfs_files_dir_path) {
    dialogs.error("错误", "打包文件夹的位置不能与MFS的90G下载文件夹的位置相同！");
    return false;
  }
  if (platform::lies_within(c.mfx_build_path, c.mfs_files_dir_path) ||
      platform::lies_within(c.mfs_files_dir_path, c.mfx_build_path)) {
    dialogs.error(texts::finalizer::error_title, texts::finalizer::nested_folders);
    return false;
  }
  message_txt += "所选打包生成游戏文件夹：" + c.mfx_build_path + "\n";
  console.print("所选择打包游戏的输出文件夹为 " + c.mfx_build_path);
  message_txt += "(√)打包新游戏\n(×)_覆盖原语言\n";

  console.print("请选择是否仅打包人工修正部分");
  c.is_build_bufen = dialogs.question(
      "请选择是否仅打包人工修正部分",
      "请选择是否仅打包人工修正部分\n是的话，仅输出进行过人工修正部分的文件，同文件内未人工修正部分将采用修正后定稿\n"
      "可选择百度汉化和官中\n当汉化字段全空时，采用原英文填充\nPS:打包的文件可用于覆盖游戏目录");
  if (c.is_build_bufen) {
    message_txt += "(√)仅人工修正部分\n";
    console.print("选择了仅打包人工修正部分");
    console.print("请选择是否作为仅供融合使用");
    c.is_build_ronghe = dialogs.question(
        "请选择是否作为仅供融合使用",
        "请选择是否作为仅供融合使用\n是的话，将仅输出人工修正段落，其文件仅供融合使用，切勿直接复制进游戏中\n"
        "PS:融合打包的文件不可直接复制进游戏目录！！！");
    choose(message_txt, console, c.is_build_ronghe, "(√)仅供融合使用", "选择了作为仅供融合使用", "(×)_仅供融合使用",
           "选择了_不作为仅供融合使用");
  } else {
    message_txt += "(×)_仅人工修正部分\n";
    console.print("选择了_全打包");
  }
  return true;
}

// The dialogs up to the confirmation.
Answered ask_choices(Dialogs& dialogs, Console& console, Choices& c) {
  std::string message_txt;

  dialogs.information("请选择xlsx集位置", "请选择xlsx集位置\n请勿放置与词典无关的xlsx文件以及更改文件名");
  console.print("请选择xlsx集位置");
  c.xlsx_files_dir_path = dialogs.folder();
  message_txt += "所选xlsx集位置：" + c.xlsx_files_dir_path + "\n";
  console.print("所选xlsx集位置： " + c.xlsx_files_dir_path);

  dialogs.information("请选择MFS的90G下载包位置",
                      "请选择MFS的90G下载包位置\n获取位置后，后面可以选择是直接修改游戏文件，还是新打包另一个位置\n"
                      "选择游戏文件是为了读取原英文按照字典来进行翻译");
  console.print("请选择MFS的90G下载包位置");
  c.mfs_files_dir_path = dialogs.folder();
  message_txt += "所选MFS的90G下载包位置为：" + c.mfs_files_dir_path + "\n";
  console.print("所选MFS的90G下载包位置为 " + c.mfs_files_dir_path);

  console.print("是否打包游戏汉化文件");
  c.is_build_bool = dialogs.question(
      "是否打包游戏汉化文件",
      "是，则在指定文件夹位置生成游戏语言包，用于分享他人；否，则是在游戏目录中，直接翻译修改原游戏文件\n"
      "PS:如果时只有部分xlsx文件，或仅输出修正部分，请勿选否");
  if (c.is_build_bool) {
    if (!ask_build_choices(dialogs, console, c, message_txt)) return Answered::refused;
  } else {
    message_txt += "(×)_打包新游戏\n(√)覆盖原语言\n";
    console.print("选择了覆盖游戏语言文件");
  }

  if (!c.is_build_ronghe) {
    c.is_use_bd_bool =
        dialogs.question("是否使用百度汉化文件",
                         "是否使用百度汉化文件\n汉化优先选用（无则次之）为：人工修真-定稿-官中-百度汉化\n"
                         "当百度汉化与官中同时使用，官中将优先，百度汉化仅校验纯英语\n否，则不加载百度汉化");
    choose(message_txt, console, c.is_use_bd_bool, "(√)百度汉化文件", "选择了使用百度汉化文件", "(×)_百度汉化文件",
           "选择了_不使用百度汉化文件");
    c.is_use_cn_bool = dialogs.question("是否使用官方中文",
                                        "是否使用官方中\n汉化优先选用（无则次之）为：人工修真-定稿-官中-百度汉化\n"
                                        "当百度汉化与官中同时使用，官中将优先，百度汉化仅校验纯英语\n否，则不加载官中");
    choose(message_txt, console, c.is_use_cn_bool, "(√)官方中文", "选择了使用官方中文文件", "(×)_官方中文",
           "选择了_不使用官方中文文件");
  }

  c.is_fix_cn_bool =
      dialogs.question("是否使用中字格子修正",
                       "是否使用中字格子修正\n将文件中的Language的en更改为zh-CN的方式，让游戏使用中文字体来解决\n"
                       "游戏中设置的语言只是加载文件区别，里面的Language则是选择调用字体");
  choose(message_txt, console, c.is_fix_cn_bool, "(√)修正中字格子", "选择了修正中字格子", "(×)_修正中字格子",
         "选择了_不使用中字格子修正");

  if (!c.is_build_ronghe) {
    c.is_add_fix_code = dialogs.question(
        "选择是否添加校验码",
        "校验码用于对照游戏中需要完善的按键所用\n其作用在游戏内显示词条对应的校验码，方便再字典中找到相应的汉化词行\n"
        "目前校验码会生成再德语de中一面与法语冲突频繁切换");
    choose(message_txt, console, c.is_add_fix_code, "(√)校验码", "添加校验码，在汉化词前面，用于校验", "(×)_校验码",
           "_不添加校验码");
    c.is_fr_language = dialogs.question("是否选择覆盖法语",
                                        "是否选择覆盖法语\n覆盖法语就不影响英语文件更新的问题了，推荐选是，覆盖法语");
    choose(message_txt, console, c.is_fr_language, "(√)覆盖法语", "选择覆盖法语", "(×)_覆盖法语", "选择_不覆盖法语");
  }

  message_txt += "-----------\n执行前，请勿打开excel编辑文件，以免出现缓存文件导致识别问题\n";
  message_txt += "----------\n请确认是否执行？\n（是）执行以上操作。\n（否）退出程序";
  console.print("确认是否执行操作");
  if (!dialogs.question("确认是否执行操作", message_txt)) return Answered::declined;
  console.print("执行操作！");
  console.print("----------");
  return Answered::run;
}

// Stops the run over workbooks that could not be read: their rows would be
// missing from the final collection, which a full run replaces whole.
void refuse_unread_workbooks(const std::vector<bao_bao_2::UnreadWorkbook>& unread, Dialogs& dialogs, Console& console) {
  console.print(fill(texts::finalizer::unread_workbooks_line, "{n}", unread.size()));
  std::string text = fill(texts::finalizer::unread_workbooks_opening, "{n}", unread.size());
  for (const bao_bao_2::UnreadWorkbook& w : unread)
    text += "\n" + w.path + "\n" + texts::finalizer::unread_workbook_reason + w.reason;
  text += "\n";
  text += texts::finalizer::unread_workbooks_closing;
  dialogs.error(texts::finalizer::error_title, text);
}

// What became of the final collection.
enum class Stored { yes, left_alone, failed };

// Stores the final collection beside the workbooks: the manual corrections
// merged in after a partial run, the whole final-pair map otherwise. A run
// without a workbook folder stores nothing (the path would be at the
// file-system root), and a run that read no data row leaves the stored
// collection as it is instead of emptying it. A write that failed is
// reported here (box and all).
Stored store_final_collection(const Choices& c, const ReviewState& state, Dialogs& dialogs, Console& console) {
  console.print("正在储存定稿...");
  if (c.xlsx_files_dir_path.empty()) {
    console.print("没有选择xlsx集位置，本次不储存定稿");
    return Stored::left_alone;
  }
  const std::string path = c.xlsx_files_dir_path + "/" + final_collection_name;
  if (state.counts.numbers == 0) {
    console.print("没有读取到任何词条，定稿保持原样：" + path);
    return Stored::left_alone;
  }
  const bool written = c.is_build_bufen ? write_addon_include_dictionary(path, state.maps.zeng_dg_cn, console)
                                        : write_include_dictionary(path, state.maps.fix_fin_cn, console);
  if (!written) {
    console.print(texts::finalizer::store_failed_line);
    dialogs.error(texts::finalizer::error_title, std::string(texts::finalizer::store_failed_opening) + "\n" + path +
                                                     "\n" + texts::finalizer::store_failed_closing);
    return Stored::failed;
  }
  console.print("储存定稿完成！");
  return Stored::yes;
}

// The box over language files that could not be built.
std::string build_failed_text(const BuildFailures& failures, Stored stored) {
  std::string text;
  if (failures.files > 0) text += fill(texts::finalizer::build_failed_files, "{files}", failures.files);
  if (failures.folders > 0) text += fill(texts::finalizer::build_failed_folders, "{folders}", failures.folders);
  text += texts::finalizer::build_failed_reason;
  if (stored == Stored::yes) {
    text += "\n";
    text += texts::finalizer::build_failed_stored;
  }
  text += "\n";
  text += texts::finalizer::build_failed_closing;
  return text;
}

std::string language_of(const Choices& c) { return c.is_fr_language ? french_tag : english_tag; }

// Whether both builds are made from one reading of the game files: with
// verification numbers, unless the first build writes English files, which
// the second would then read.
bool builds_numbers_beside(const Choices& c) {
  return !c.is_build_ronghe && c.is_add_fix_code && language_of(c) != english_tag;
}

// The console line that ends the builds: their completion line, or what
// failed.
void print_build_end(const Choices& c, const BuildFailures& failures, Console& console) {
  if (failures.any()) {
    console.print("\n" + fill(fill(texts::finalizer::build_failed_line, "{files}", failures.files), "{folders}",
                              failures.folders));
  } else {
    console.print(c.is_build_bool ? "\n打包新语言文件完成！" : "\n修改原语言文件完成！");
  }
}

// Whether the game folder is walked while the workbooks are read, before
// the final collection is stored: unless the workbook folder lies within
// the game folder, where the stored collection would be one more entry of
// the walk. The builds from one reading walk it beforehand in any case.
bool walks_game_folder_early(const Choices& c) {
  if (c.mfs_files_dir_path.empty()) return false;
  return builds_numbers_beside(c) || c.xlsx_files_dir_path.empty() ||
         !platform::lies_within(c.xlsx_files_dir_path, c.mfs_files_dir_path);
}

// The build calls for the chosen kind of run. `searched`: the walk of the
// game folder made beforehand, if any, for the first build. Returns what
// the builds could not do.
BuildFailures write_language_files(const Choices& c, const ReviewMaps& maps, Console& console,
                                   GameFileSearch* searched) {
  const std::string& game = c.mfs_files_dir_path;
  const std::string language = language_of(c);
  const std::string fix_language = c.is_fix_cn_bool ? chinese_tag : "";
  BuildFailures failures;
  if (c.is_build_ronghe) {
    console.print("开始打包新语言文件...");
    build_game_files_ronghe(game, c.mfx_build_path, maps.zeng_dg_cn, english_tag, fix_language, console, &failures,
                            searched);
    print_build_end(c, failures, console);
    return failures;
  }
  const std::string& root = c.is_build_bool ? c.mfx_build_path : game;
  console.print(c.is_build_bool ? "开始打包新语言文件..." : "开始修改原语言文件...");
  // One pass for the chosen language and, with verification numbers, a
  // second one for the German files, each over the whole output root.
  auto build = [&](const Collection* keycodes, const std::string& tag, Console& text, GameFileSearch* walk) {
    if (c.is_build_bufen)
      build_game_files_bufen(game, root, maps.fin_cn, maps.zeng_dg_cn, keycodes, tag, fix_language, text, &failures,
                             walk);
    else
      build_game_files(game, root, maps.fin_cn, keycodes, tag, fix_language, text, &failures, walk);
  };
  // Both passes read the game's English files. Unless the first one writes
  // English files, which the second would then read, both are built from
  // one reading of each file, the second on a thread of its own, its
  // console text held back until the first is done.
  if (builds_numbers_beside(c)) {
    HeldLines german_text;
    {
      Console held(&german_text);
      build_game_files_with_numbers(game, root, maps.fin_cn, c.is_build_bufen ? &maps.zeng_dg_cn : nullptr,
                                    maps.keycode, language, german_tag, fix_language, console, held, searched,
                                    &failures);
    }
    console.print("\n开始输出校验码文件！");
    replay(german_text, console);
  } else {
    build(nullptr, language, console, searched);
    // The second build walks the folder again, after the first one's files.
    if (c.is_add_fix_code) {
      console.print("\n开始输出校验码文件！");
      build(&maps.keycode, german_tag, console, nullptr);
    }
  }
  print_build_end(c, failures, console);
  return failures;
}

}  // namespace

int run_finalizer(Dialogs& dialogs, Console& console) {
  print_title(console);
  Choices c;
  switch (ask_choices(dialogs, console, c)) {
    case Answered::run:
      break;
    case Answered::declined:
      return kStatusDone;
    case Answered::refused:
      return kStatusFailed;
  }

  // The game folder is walked while the workbooks are read; the walk's
  // console text is held until the builds start.
  std::future<GameFileSearch> game_search;
  if (walks_game_folder_early(c)) game_search = std::async(std::launch::async, search_game_files, c.mfs_files_dir_path);

  // Each workbook's rows are interpreted while the next ones are read; the
  // progress lines of the interpretation follow the reading's, as they
  // need the number of rows in all. A workbook that could not be read
  // (lock files aside) stops the run before anything is stored or built.
  ReviewState state;
  // A partial run stores and builds from the manual corrections, any other
  // run stores the final pairs; only verification numbers need the numbers.
  state.used.fix_fin_cn = !c.is_build_bufen;
  state.used.zeng_dg_cn = c.is_build_bufen;
  state.used.keycode = c.is_add_fix_code;
  {
    std::vector<ReviewRowFigures> figures;
    const std::vector<bao_bao_2::UnreadWorkbook> unread = bao_bao_2::read_xlsx_each(
        c.xlsx_files_dir_path, console,
        [&](bao_bao_2::Rows& rows) { take_review_rows(state, rows, c.is_use_cn_bool, c.is_use_bd_bool, figures); });
    if (!unread.empty()) {
      refuse_unread_workbooks(unread, dialogs, console);
      return kStatusFailed;
    }
    print_review_progress(state, figures, console);
  }
  // Nothing is built over a final collection that could not be stored. One
  // that was stored stays so when the builds fail: it holds settled work.
  const Stored stored = store_final_collection(c, state, dialogs, console);
  if (stored == Stored::failed) return kStatusFailed;
  // The final pairs are let go on a thread of their own while the builds
  // start. The builds allocate on threads of their own, which do not reuse
  // the room the pairs leave: it goes back to the system once they are gone.
  std::thread freeing([pairs = std::move(state.maps.fix_fin_cn)]() mutable {
    pairs = Collection();
    platform::release_free_memory();
  });
  const bool walked = game_search.valid();
  GameFileSearch searched = walked ? game_search.get() : GameFileSearch();
  const BuildFailures failures = write_language_files(c, state.maps, console, walked ? &searched : nullptr);
  freeing.join();
  platform::let_go(state);
  if (failures.any()) {
    dialogs.error(texts::finalizer::error_title, build_failed_text(failures, stored));
    return kStatusFailed;
  }

  dialogs.information("完成", "操作已完成！祝你游戏愉快！");
  return kStatusDone;
}
