// The texts statusboard shows when a part of its work failed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/write_excel.h"
#include "platform/platform.h"

// The title of the boxes that say what failed.
inline constexpr const char* failure_title = "错误";

// A report file that would grow larger than the toolkit reads back.
inline std::string report_too_large_text(const std::string& path) {
  return "翻译状态文件 " + path + " 会超过 " + std::to_string(platform::max_read_size >> 20) +
         " MiB，超出本工具集能读回的大小，没有写入（原有的文件保留）。"
         "请先校对一部分原文已改与检查发现问题的译文，再运行一次";
}

// Neither the page nor the data could be written; `reasons` are the
// failures as reported.
inline std::string pages_not_written_text(const std::vector<std::string>& reasons) {
  std::string text = "翻译状态网页和数据都无法写入工作文件夹，本次没有生成任何文件：";
  for (const std::string& r : reasons) text += "\n" + r;
  return text + "\n请确认工作文件夹可以写入、磁盘还有空间，然后再运行一次";
}

// One of the two report files could not be written.
inline std::string page_not_written_text(const std::string& reason) {
  return "有一个翻译状态文件无法写入：\n" + reason + "\n请确认工作文件夹可以写入、磁盘还有空间，然后再运行一次";
}

// The review folder could not be made.
inline std::string review_folder_not_made_text(const std::string& reason) {
  return "无法创建校对子集的文件夹，本次不生成校对子集：\n" + reason + "\n请确认所选位置可以写入，然后再运行一次";
}

// Workbooks of the review set that could not be saved.
inline std::string review_set_not_saved_text(const std::vector<bao_bao_2::UnsavedWorkbook>& unsaved) {
  std::string text = "校对子集有 " + std::to_string(unsaved.size()) + " 个表格没有保存成功，其中的行没有写入任何文件：";
  for (const bao_bao_2::UnsavedWorkbook& w : unsaved) text += "\n" + w.reason;
  return text + "\n请确认该文件夹可以写入、磁盘还有空间、表格没有在其他程序中打开，然后再生成一次";
}

// Workbooks of the working folder that could not be read: the corrections
// typed into them are not counted.
inline std::string workbooks_not_read_text(const std::vector<bao_bao_2::UnreadWorkbook>& unread) {
  std::string text = "有 " + std::to_string(unread.size()) + " 个翻译参照表无法读取，其中的人工修正没有计入：";
  for (const bao_bao_2::UnreadWorkbook& w : unread) text += "\n" + w.path;
  return text;
}

// The page's headline: the share of the game's texts a build from the
// current collections shows in Chinese, and the counts behind it.
inline std::string headline_share_text(const std::string& percent) {
  return "按当前的集打包后，游戏中 " + percent + " 的文本将显示中文";
}
inline std::string headline_counts_text(std::size_t shown, std::size_t texts) {
  return "（" + std::to_string(shown) + " / " + std::to_string(texts) + " 条，打包时使用官中与百度翻译）";
}

// The label before the next step on the page.
inline constexpr const char* next_step_label = "下一步：";

// The next steps, one of which the page names.
inline std::string step_harvest_text() {
  return "原文集中没有任何文本：请先运行 harvester，从游戏文件夹导出原文集与原译集，再运行本程序";
}
inline std::string step_store_corrections_text(std::size_t n) {
  return "表格中有 " + std::to_string(n) +
         " 条人工修正还没有存入定稿集：请运行 finalizer 读取表格，把它们存入定稿集，否则重新生成表格时会丢失";
}
inline std::string step_review_changed_text(std::size_t n) {
  return "有 " + std::to_string(n) +
         " 条原文已改的译文待校对：请运行 sheetgen 生成表格（或在本程序最后生成校对子集），"
         "改好后运行 finalizer";
}
inline std::string step_review_findings_text(std::size_t n) {
  return "有 " + std::to_string(n) +
         " 处译文检查发现问题待校对（见下方“检查发现”）：请在表格的“人工修正”中改正，然后运行 finalizer";
}
inline std::string step_translate_text(std::size_t n) {
  return "有 " + std::to_string(n) + " 条文本还没有当前的百度翻译：请运行 autotrans 补齐，再运行 sheetgen 生成表格";
}
inline std::string step_review_english_text(std::size_t n) {
  return "有 " + std::to_string(n) +
         " 条文本打包后仍会显示英文（没有定稿、官中与百度翻译）：请在表格的“人工修正”中填写译文，"
         "名称、代号等不需要翻译的可以不管";
}
inline std::string step_build_text() { return "全部文本都有中文，检查也没有发现问题：请运行 finalizer 打包"; }

// The line that says when the page was made.
inline constexpr const char* made_at_label = "生成时间：";

// What an empty table shows in place of its header.
inline constexpr const char* empty_table_text = "无";
