// The Chinese wording of the per-tool texts and of the failures of backups,
// restores, command lines and scripted runs (texts.h).
#include <string>
#include <vector>

#include "texts.h"

namespace texts {
namespace {

// Sets a name in full-width quotation marks, so that a path with blanks in it still shows where it
// begins and ends: a b.txt becomes “a b.txt”. Nothing inside the name is escaped.
std::string quoted(const std::string& name) { return "“" + name + "”"; }

}  // namespace

namespace restore {

// The path opens the sentence here, while most restore texts first say what kind of thing it is.
// The advice fits only a path the user can choose anew.
std::string game_folder_is_a_file(const std::string& path) {
  return quoted(path) + "是一个文件，不是文件夹，其中没有可以备份的内容。请选择游戏文件夹后重新运行。";
}

std::string gone_from_the_game(const std::string& path) {
  return "游戏文件" + quoted(path) + "在检查之后不见了，没有还原。请确认没有其他程序在改动游戏文件夹，然后重新运行。";
}

std::string backup_holds_a_link(const std::string& path) {
  return "备份中的" + quoted(path) + "是一个链接，只还原真实的文件。请把链接换成它指向的文件夹或文件后重新运行。";
}

// `problem` follows the colon and ends the message, so it has to bring its own full stop if one is
// wanted.
std::string not_a_language_file(const std::string& path, const std::string& problem) {
  return "备份中的文件" + quoted(path) + "不是可以读取的语言文件：" + problem;
}

// The error code is put into words by system_reason, here and in place_unchecked, so both give the
// same reason for the same code.
std::string game_folder_unresolved(const std::string& path, const std::error_code& error) {
  return "无法确定游戏文件夹" + quoted(path) + "的实际位置：" + system_reason(error);
}

std::string place_unchecked(const std::string& path, const std::error_code& error) {
  return "无法检查" + quoted(path) + "：" + system_reason(error);
}

// One of three texts about links: this one is for a link standing where a game file should be,
// backup_holds_a_link is for the source side, and link_leaves_the_game is for a link whose target
// lies outside the game folder.
std::string game_file_is_a_link(const std::string& path) {
  return "游戏文件" + quoted(path) + "是一个链接，还原不会替换链接。请把它换成普通文件后重新运行。";
}

std::string link_leaves_the_game(const std::string& path) {
  return quoted(path) + "是一个指向游戏文件夹以外的链接，不会往那里写入。请把它换成游戏文件夹内的文件夹后重新运行。";
}

// The reason comes from not_regular_file(), so a change of wording there shows here too.
std::string game_place_not_a_file(const std::string& path) { return quoted(path) + "：" + not_regular_file(); }

}  // namespace restore

namespace command_line {

// Arguments stand between plain spaces instead of quotation marks, so they read just as typed,
// e.g. “命令行参数 --answers 必须写在最前面”.
std::string must_come_first(const std::string& argument) {
  return "命令行参数 " + argument + " 必须写在最前面，请改正命令行后重新运行。";
}

std::string unknown_argument(const std::string& argument) {
  return "不认识的命令行参数：" + argument + "，请改正命令行后重新运行。";
}

std::string given_twice(const std::string& argument) {
  return "命令行参数 " + argument + " 出现了两次，请只写一次后重新运行。";
}

std::string needs_value(const std::string& argument) {
  return "命令行参数 " + argument + " 后面缺少它的值，请补上后重新运行。";
}

// Names both arguments whichever one is absent, so the caller need not find out which it was.
std::string both_needed(const std::string& first, const std::string& second) {
  return "命令行参数 " + first + " 和 " + second + " 都必须给出，请补上后重新运行。";
}

}  // namespace command_line

namespace tool_io {

// `tool` appears twice, first as the speaker and then as the command to type, so it should be the
// name the program is started by.
std::string usage(const std::string& tool) {
  return tool + "：命令行参数无效。用法：" + tool + " [--answers 应答文件]";
}

std::string answers_file_unreadable(const std::string& tool, const std::string& why) {
  return tool + "：无法读取应答文件（--answers）：" + why;
}

// Builds the name that answers_ran_out and answer_not_yes_no can set into their sentences: the
// kind of dialog, then its title in quotation marks. A question titled 百度翻译 gives 问题框“百度翻译”. The
// switch has no default, so a new kind needs a case here, or its name stays empty.
std::string scripted_dialog_name(ScriptedDialog dialog, const std::string& title) {
  std::string name;
  switch (dialog) {
    case ScriptedDialog::question:
      name = "问题框";
      break;
    case ScriptedDialog::folder_picker:
      name = "文件夹选择框";
      break;
    case ScriptedDialog::file_picker:
      name = "文件选择框";
      break;
  }
  // Without this test a dialog that has no title would be shown with an empty pair of quotation
  // marks.
  return title.empty() ? name : name + quoted(title);
}

// `line` is printed as given, with nothing added, so it must be counted from 1 to match what an
// editor shows. `dialog` goes in without quotation marks, since a title in it is already quoted.
std::string answers_ran_out(const std::string& dialog, std::size_t line) {
  return "应答文件已到末尾，没有第 " + std::to_string(line) + " 行来应答" + dialog +
         "。请在应答文件中补上这一行后重新运行。";
}

// The answer is quoted so that an empty line shows as “” and stray blanks can be seen.
std::string answer_not_yes_no(std::size_t line, const std::string& dialog, const std::string& answer) {
  return "应答文件第 " + std::to_string(line) + " 行应答" + dialog + "，应为 yes 或 no，而不是" + quoted(answer) +
         "。请改正应答文件后重新运行。";
}

const char* const escaped_failure_heading = "程序出错，已中止：";
const char* const escaped_failure_unknown = "未知的异常";
const char* const escaped_failure_title = "错误";

// Begins with a colon, so the program's name has to be put in front, as usage() does for its own
// text.
const char* const no_dialogs_in_this_build =
    "：此版本没有对话框，无法交互运行。请用 --answers 应答文件 运行，或改用带对话框的版本。";

}  // namespace tool_io

namespace harvester {

const char* const error_title = "错误";
const char* const no_folder_chosen = "没有选择文件夹，本次不导出任何文件";
// Goes before the file's path and write_failed_end after it. The line breaks at the inner ends of
// the two pieces put the path on a line of its own.
const char* const write_failed_begin = "无法写入导出文件：\n";
const char* const write_failed_end =
    "\n原因见控制台上的错误信息。请确认导出目录存在并且可以写入、磁盘空间足够，然后重新运行。";

}  // namespace harvester

namespace autotrans {

const char* const error_title = "错误";
const char* const no_folder_chosen = "没有选择文件夹，本次不翻译任何文本";
const char* const machine_collection_unreadable = "百度集文件无法读取，为免覆盖其中的翻译，本次不进行翻译：\n";
// The reason goes between this piece and account_refused_end, which closes the bracket opened
// here.
const char* const account_refused_begin = "百度翻译拒绝了请求（";
const char* const account_refused_end = "），请检查百度翻译用户密匙与账户。";
// The three pieces enclose a count and a cause: with 3 and cause_timed_out they read
// “连续3次无法连接百度翻译服务（连接超时），已停止翻译。”
const char* const unreachable_begin = "连续";
const char* const unreachable_middle = "次无法连接百度翻译服务（";
const char* const unreachable_end = "），已停止翻译。\n请检查网络连接，以及密匙文件中 api_host 的设置，然后重新运行。";
const char* const cause_name_not_resolved = "无法解析服务器名称";
const char* const cause_no_connection = "无法建立连接";
const char* const cause_timed_out = "连接超时";
// Takes the number of texts sent between its two pieces. The wording says that all of them failed,
// so it is wrong for a run in which even one text was translated.
const char* const all_failed_begin = "本次发送的";
const char* const all_failed_end =
    "个文本全部翻译失败，百度集没有新的翻译。\n请检查网络连接、百度翻译用户密匙与账户，然后重新运行。";
const char* const service_address = "服务地址（api_host）：";
const char* const last_failure = "最后一次的错误：";
const char* const empty_translation = "百度翻译返回了空的译文";
const char* const translations_saved = "已翻译的内容已经储存。";
const char* const save_failed_begin = "无法储存百度集文件：\n";
const char* const save_failed_end =
    "\n原因见控制台上的错误信息。本次未能储存的翻译已丢失；请确认工作文件夹可以写入、磁盘空间足够，然后重新运行。";
const char* const stopped_to_spare_the_account = "为免继续消耗百度翻译的额度，已停止翻译。\n";
// Starts with a colon, to follow the name of the settings file, and ends with a blank, to be
// followed by the key. One of the service_*_expected texts or service_key_unknown then ends the
// sentence.
const char* const service_key_begin = "：[service] 段中的 ";
// The accepted plan names are spelled out here, so a plan added to or dropped from the settings
// needs this text changed too.
const char* const service_plan_expected = " 无效，应为 standard、premium 或 enterprise，请改正后重新运行。";
// Joined with the two pieces after it around the lowest and highest value: for 1 and 10 the
// sentence ends “无效，应为 1 到 10 之间的整数，请改正后重新运行。”
const char* const service_number_expected = " 无效，应为 ";
const char* const service_number_to = " 到 ";
const char* const service_number_end = " 之间的整数，请改正后重新运行。";
const char* const service_reuse_expected = " 无效，应为 yes 或 no，请改正后重新运行。";
// Lists the known keys by hand; a new key in the [service] section has to be added here as well.
const char* const service_key_unknown =
    " 不是可用的设置（可用的有 plan、requests_per_second、"
    "max_request_chars、character_budget、reuse），请改正后重新运行。";
const char* const estimate_title = "百度翻译";
const char* const estimate_head = "翻译估算：";
const char* const estimate_needing = "待翻译：";
const char* const estimate_needing_end = " 个";
// An addition in brackets to the estimate_needing line, closed by estimate_not_sent_end. These
// texts are part of the count before it and not a further number to add.
const char* const estimate_not_sent = "（其中不是纯英文、不发送的 ";
const char* const estimate_not_sent_end = " 个）";
const char* const estimate_reused = "沿用相同英文的已有译文：";
const char* const estimate_unique = "需发送的不同英文：";
const char* const estimate_chars = "需发送的字符：";
const char* const estimate_chars_end = " 个";
const char* const estimate_requests = "请求次数：";
const char* const estimate_requests_end = " 次";
const char* const estimate_time = "按每秒 ";
const char* const estimate_time_middle = " 次请求，预计用时：";
// Stands alone when there is no budget; otherwise the three estimate_budget pieces take its place,
// around the budget and what is left of it.
const char* const estimate_budget_none = "字符预算：不限";
const char* const estimate_budget = "字符预算：";
const char* const estimate_budget_middle = " 个字符，本次全部发送后剩余 ";
const char* const estimate_budget_end = " 个";
// Says that the remaining texts wait for the next run, and so replaces a remainder that would fall
// below zero.
const char* const estimate_budget_short = "（预算不够发送全部文本：用完预算前会储存并停止，其余的留待下次）";
// Opens with a line break to follow the estimate. It promises that “否” sends no request and writes
// no file, so the question has to come before the first of either.
const char* const estimate_question = "\n是否开始发送？选“否”则不发送任何请求，也不写入任何文件。";
const char* const estimate_declined = "已取消：没有发送任何请求，也没有写入任何文件。";
const char* const batch_texts_begin = "本次请求的 ";
const char* const batch_texts_middle = " 条文本，第一条为：";
const char* const batch_one_by_one = "这次请求的回复无法逐条对应原文，改为逐条发送。";
// The pieces take the seconds to wait and the number of the retry: “2 秒后重试同一请求（第 1 次，最多 5 次）”. The
// limit of 5 is written into retry_end and again into retries_exhausted_begin, so a change of the
// limit touches both.
const char* const retry_begin = "百度翻译服务繁忙或出错，";
const char* const retry_middle = " 秒后重试同一请求（第 ";
const char* const retry_end = " 次，最多 5 次）";
const char* const retries_exhausted_begin = "同一请求重试 5 次仍然失败（";
const char* const retries_exhausted_end =
    "），已停止翻译。\n请稍后重新运行；若一再出现，请在密匙文件的 [service] 段中调低 requests_per_second。";
const char* const budget_title = "百度翻译";
// Four pieces around three numbers: the budget, the size of the next request and the characters
// already sent. With a budget of 10000, 8000 sent and 3000 to come, the next request would make
// 11000, so the run stops and reports 10000, 3000 and 8000 in that order.
const char* const budget_reached_begin = "已到字符预算（character_budget = ";
const char* const budget_reached_middle = "）：下一次请求需要 ";
const char* const budget_reached_sent = " 个字符，会超出预算，已停止翻译。本次已发送 ";
const char* const budget_reached_end =
    " 个字符。\n要继续翻译其余文本，请重新运行（每次运行另有一份预算），或在密匙文件中调高 character_budget。";
const char* const budget_saved = "已翻译的内容已经储存。";
// In the progress line the unit of each number stands at the start of the next piece, so the
// pieces fit only in this order: texts, requests, characters, time left.
const char* const progress_done = "翻译进度： ";
const char* const progress_requests = " 个 请求 ";
const char* const progress_chars = " 次 已发送 ";
const char* const progress_time = " 个字符 预计剩余时间： ";

}  // namespace autotrans

namespace sheetgen {

const char* const kept_folder_prefix = "被替换的表格-";
// Takes the place of “翻译参照表” in the names of the workbooks moved aside. It must not contain those
// words itself, as kept_aside_text tells the user that finalizer passes the renamed files over.
// That text also quotes this constant, so its instructions follow a change made here.
const char* const kept_file_fragment = "旧表格";
const char* const failure_title = "错误";
const char* const kept_aside_title = "注意";
const char* const checking_old_set_line = "检查现有的翻译参照表中是否有尚未读回定稿集的修正...";
const char* const no_source_text =
    "工作文件夹中没有可以读取的原文集.locPak，本次不生成表格，现有的翻译参照表保持原样。\n"
    "请确认选择的是工作文件夹（原文集.locPak 由 harvester 导出），然后再运行一次";

std::string checked_progress(std::size_t done, std::size_t all) {
  return "已检查" + std::to_string(done) + "/" + std::to_string(all) + "个表格";
}

// Tells the user what was moved aside and how to get the corrections back. `corrections` can cover
// only workbooks that could be read; the unreadable ones are counted apart, as they may hold more.
std::string kept_aside_text(std::size_t corrections, const std::vector<std::string>& unread_paths,
                            std::size_t workbooks, const std::string& kept) {
  std::string text = "现有的翻译参照表中有 " + std::to_string(corrections) + " 处修正还没有被 finalizer 读回定稿集";
  // The clause starts with a comma and goes on with the sentence above. With no unreadable
  // workbook it is left out whole, and the next paragraph follows directly.
  if (!unread_paths.empty()) {
    text += "，另有 " + std::to_string(unread_paths.size()) + " 个表格无法读取，其中也可能有修正：";
    for (const std::string& path : unread_paths) text += "\n" + path;
  }
  // The order of the steps matters: the new workbooks leave the folder first, because the old ones
  // then get the “翻译参照表” names back.
  return text + "\n为免丢失，已把现有的 " + std::to_string(workbooks) + " 个表格移到文件夹：\n" + kept +
         "\n文件名中的“翻译参照表”已改为“" + kept_file_fragment +
         "”，finalizer 不会读取它们。\n"
         "要取回这些修正：把新生成的翻译参照表移出工作文件夹，把这些文件名中的“" +
         kept_file_fragment + "”改回“翻译参照表”并移回工作文件夹，运行 finalizer，然后再运行 sheetgen";
}

std::string not_kept_aside_text(const std::string& reason) {
  return "现有的翻译参照表中有尚未读回定稿集的修正，但无法把它们移到一旁：\n" + reason +
         "\n本次不生成表格，现有的表格保持原样。请关闭打开这些表格的程序，确认工作文件夹可以写入，然后再运行一次";
}

// The number of workbooks is taken from the length of `reasons`, so each workbook that failed must
// have exactly one entry.
std::string not_saved_text(const std::vector<std::string>& reasons, const std::string& kept) {
  std::string text = "有 " + std::to_string(reasons.size()) + " 个表格没有保存成功，其中的行没有写入任何文件：";
  for (const std::string& r : reasons) text += "\n" + r;
  text += "\n请确认工作文件夹可以写入、磁盘还有空间、表格没有在其他程序中打开，然后再运行一次";
  // An empty `kept` means that no earlier workbooks were moved, and the last line is dropped.
  if (!kept.empty()) text += "\n原有的表格已移到：" + kept;
  return text;
}

}  // namespace sheetgen

namespace finalizer {

const char* const error_title = "错误";
const char* const nested_folders =
    "打包文件夹与MFS的90G下载文件夹不能互相包含！\n"
    "打包文件夹在游戏文件夹之内时，以后每次打包都会把已生成的文件再打包一层。\n"
    "请选择MFS的90G下载文件夹以外的另一个文件夹作为打包文件夹。";
// {n} is a plain marker that the caller has to replace with the number; nothing here fills it in.
// The same goes for {files} and {folders} below, so the markers must keep their spelling when the
// wording changes.
const char* const unread_workbooks_line = "有{n}个xlsx表格无法读取，本次不储存定稿，也不生成语言文件！";
const char* const unread_workbooks_opening =
    "有{n}个xlsx表格无法读取。为免丢失其中的译文，本次没有储存定稿，也没有修改或生成任何语言文件：";
const char* const unread_workbook_reason = "原因：";
const char* const unread_workbooks_closing =
    "请在表格程序中关闭并修复这些表格（首个工作表须是词典表，不要加密），"
    "或把与词典无关的文件移出xlsx集文件夹，然后重新运行。";
const char* const store_failed_line = "储存定稿失败！";
const char* const store_failed_opening = "无法储存定稿集：";
const char* const store_failed_closing =
    "本次没有修改或生成任何语言文件，原因见控制台中的错误信息。\n"
    "请确认该文件夹可以写入、磁盘还有空间、定稿集没有被其他程序占用，然后重新运行。";
const char* const build_failed_line = "生成语言文件未全部完成：{files}个文件失败，{folders}个文件夹无法读取";
// Ends in a comma, as does build_failed_folders, so that either one or both can stand before
// build_failed_reason, which completes the sentence. With 2 files and no folders only this clause
// is needed.
const char* const build_failed_files = "有{files}个语言文件没有生成（无法打开游戏文件或无法写入），";
const char* const build_failed_folders = "游戏文件夹中有{folders}个文件夹无法读取，其中的语言文件没有生成，";
const char* const build_failed_reason = "原因见控制台中的错误信息。";
const char* const build_failed_stored = "定稿集已储存，xlsx表格中的译文没有丢失。";
const char* const build_failed_closing = "请确认游戏文件夹可以读取、输出的文件夹可以写入、磁盘还有空间，然后重新运行。";

}  // namespace finalizer

namespace draftmerge {

const char* const error_title = "错误";
const char* const store_failed_line = "存储定稿集失败！";
const char* const store_failed_opening = "无法存储定稿集：";
// States that the collection is unchanged, which holds only if a failed store leaves the earlier
// file in place.
const char* const store_failed_closing =
    "融合的结果没有存储，定稿集保持原样，原因见控制台中的错误信息。\n"
    "请确认该文件夹可以写入、磁盘还有空间、定稿集没有被其他程序占用，然后重新运行。";

}  // namespace draftmerge

namespace statusboard {

const char* const failure_title = "错误";

// A report file that would grow larger than the toolkit reads back.
std::string report_too_large_text(const std::string& path, std::uint64_t limit_bytes) {
  // Shifting by 20 bits divides by 1048576 and drops the rest: 67108864 bytes show as 64 MiB, but
  // 1572864 (one and a half) as 1. A limit of whole MiB is shown exactly.
  return "翻译状态文件 " + path + " 会超过 " + std::to_string(limit_bytes >> 20) +
         " MiB，超出本工具集能读回的大小，没有写入（原有的文件保留）。"
         "请先校对一部分原文已改与检查发现问题的译文，再运行一次";
}

// Neither the page nor the data could be written; `reasons` are the
// failures as reported.
std::string pages_not_written_text(const std::vector<std::string>& reasons) {
  std::string text = "翻译状态网页和数据都无法写入工作文件夹，本次没有生成任何文件：";
  for (const std::string& r : reasons) text += "\n" + r;
  return text + "\n请确认工作文件夹可以写入、磁盘还有空间，然后再运行一次";
}

// One of the two report files could not be written.
std::string page_not_written_text(const std::string& reason) {
  return "有一个翻译状态文件无法写入：\n" + reason + "\n请确认工作文件夹可以写入、磁盘还有空间，然后再运行一次";
}

// The review folder could not be made.
std::string review_folder_not_made_text(const std::string& reason) {
  return "无法创建校对子集的文件夹，本次不生成校对子集：\n" + reason + "\n请确认所选位置可以写入，然后再运行一次";
}

// Workbooks of the review set that could not be saved.
std::string review_set_not_saved_text(const std::vector<std::string>& reasons) {
  // Counts the entries of `reasons` as workbooks, so one workbook must not give two of them.
  std::string text = "校对子集有 " + std::to_string(reasons.size()) + " 个表格没有保存成功，其中的行没有写入任何文件：";
  for (const std::string& r : reasons) text += "\n" + r;
  return text + "\n请确认该文件夹可以写入、磁盘还有空间、表格没有在其他程序中打开，然后再生成一次";
}

// Workbooks of the working folder that could not be read: the corrections
// typed into them are not counted.
std::string workbooks_not_read_text(const std::vector<std::string>& paths) {
  std::string text = "有 " + std::to_string(paths.size()) + " 个翻译参照表无法读取，其中的人工修正没有计入：";
  for (const std::string& p : paths) text += "\n" + p;
  return text;
}

// The page's headline: the share of the game's texts a build from the
// current collections shows in Chinese, and the counts behind it.
std::string headline_share_text(const std::string& percent) {
  // `percent` is finished text with its own sign, such as 97.3%; neither rounding nor “%” is added
  // here.
  return "按当前的集打包后，游戏中 " + percent + " 的文本将显示中文";
}
// Bracketed so that it can follow the headline: 950 of 1000 gives “（950 / 1000 条，…）”.
std::string headline_counts_text(std::size_t shown, std::size_t texts) {
  return "（" + std::to_string(shown) + " / " + std::to_string(texts) + " 条，打包时使用官中与百度翻译）";
}

// The label before the next step on the page.
const char* const next_step_label = "下一步：";

// The next steps, one of which the page names.
std::string step_harvest_text() {
  return "原文集中没有任何文本：请先运行 harvester，从游戏文件夹导出原文集与原译集，再运行本程序";
}
// The corrections counted here exist only in the workbooks, which is why the text warns that
// making the workbooks anew would lose them.
std::string step_store_corrections_text(std::size_t n) {
  return "表格中有 " + std::to_string(n) +
         " 条人工修正还没有存入定稿集：请运行 finalizer 读取表格，把它们存入定稿集，否则重新生成表格时会丢失";
}
std::string step_review_changed_text(std::size_t n) {
  return "有 " + std::to_string(n) +
         " 条原文已改的译文待校对：请运行 sheetgen 生成表格（或在本程序最后生成校对子集），"
         "改好后运行 finalizer";
}
std::string step_review_findings_text(std::size_t n) {
  return "有 " + std::to_string(n) +
         " 处译文检查发现问题待校对（见下方“检查发现”）：请在表格的“人工修正”中改正，然后运行 finalizer";
}
std::string step_translate_text(std::size_t n) {
  return "有 " + std::to_string(n) + " 条文本还没有当前的百度翻译：请运行 autotrans 补齐，再运行 sheetgen 生成表格";
}
// The count may include names and codes that are meant to stay English, so it need not ever reach
// zero.
std::string step_review_english_text(std::size_t n) {
  return "有 " + std::to_string(n) +
         " 条文本打包后仍会显示英文（没有定稿、官中与百度翻译）：请在表格的“人工修正”中填写译文，"
         "名称、代号等不需要翻译的可以不管";
}
// Claims that every text has Chinese and that the checks found nothing, so it is right only when
// none of the steps above applies.
std::string step_build_text() { return "全部文本都有中文，检查也没有发现问题：请运行 finalizer 打包"; }

// The line that says when the page was made.
const char* const made_at_label = "生成时间：";

// What an empty table shows in place of its header.
const char* const empty_table_text = "无";

// The four blanks are given names because they could not be told apart on the page if shown as
// themselves.
const char* const blank_space_title = "空格";
const char* const blank_tab_title = "制表符";
const char* const blank_no_break_space_title = "不换行空格";
const char* const blank_ideographic_space_title = "全角空格";

}  // namespace statusboard

namespace overlayer {

// Ends in a colon for the report's path, as does report_in_patch_folder. Both advise a place
// outside the two folders, so that obeying one does not lead to the other.
const char* const report_in_game_folder =
    "报告不能写在游戏文件夹内：它会替换或混入游戏的语言文件。请把报告放到游戏文件夹和汉化补丁文件夹以外：";
const char* const report_in_patch_folder =
    "报告不能写在汉化补丁文件夹内：它会替换或混入汉化补丁的语言文件。请把报告放到游戏文件夹和汉化补丁文件夹以外：";
const char* const report_not_written = "无法写入报告：";
const char* const report_needs_a_file = "报告只能写成普通文件（不能是文件夹、设备、管道或套接字），请换一个报告路径。";

const char* const config_file_missing = "配置文件不存在：";
const char* const config_file_faulty = "配置文件有误";

std::string report_spool_not_opened(const std::string& path) {
  return "无法打开报告的临时文件" + quoted(path) + "。请确认报告所在的文件夹可以写入、磁盘还有空间，然后重新运行。";
}

const char* const report_spool_failed =
    "报告的临时文件无法写入或读回。请确认报告所在的文件夹可以写入、磁盘还有空间，然后重新运行。";

std::string patch_file_failed(const std::string& path, const std::string& why) {
  return "汉化补丁文件" + quoted(path) + "无法应用：" + why;
}

// Points to the error messages above it, so it has to be shown after the failures of the single
// folders.
std::string folders_not_listed(std::size_t count) {
  return "有 " + std::to_string(count) +
         " 个文件夹无法读取，其中的语言文件没有汉化，原因见上方的错误信息。请确认这些文件夹可以读取，然后重新运行。";
}

const char* const unknown_failure = "出现了无法说明原因的错误。请重新运行；若一再出现，请检查磁盘与内存是否正常。";

// `message` and `offset` are printed unchanged inside the brackets; the offset tells the user
// where in the rule to look.
std::string pattern_invalid(const std::string& pattern, const std::string& message, std::size_t offset) {
  return "不汉化规则" + quoted(pattern) + "不是有效的正则表达式（位置 " + std::to_string(offset) + "：" + message +
         "）。请在配置中改正这条规则后重新运行。";
}

// `steps` is the limit that was passed and not the steps a match would have needed. Rule and key
// are both strings, so swapping them would compile and merely name them the wrong way round.
std::string pattern_budget_spent(std::uint64_t steps, const std::string& pattern, const std::string& key) {
  return "不汉化规则在这个文件中的匹配超过了 " + std::to_string(steps) + " 步，已放弃（规则" + quoted(pattern) +
         "，键" + quoted(key) + "）。请把规则改得简单些后重新运行。";
}

std::string pattern_gave_up(const std::string& pattern, const std::string& key, const std::string& message) {
  return "不汉化规则" + quoted(pattern) + "无法判断键" + quoted(key) + "（" + message +
         "）。请把规则改得简单些后重新运行。";
}

// A bare code in words, short enough to serve as the `message` of pattern_invalid or
// pattern_gave_up.
std::string pattern_library_error(int code) { return "正则表达式库错误 " + std::to_string(code); }

}  // namespace overlayer

}  // namespace texts
