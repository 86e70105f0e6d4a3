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
