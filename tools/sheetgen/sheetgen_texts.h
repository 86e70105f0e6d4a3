// The texts sheetgen shows beyond those of its run as it always goes: the
// old set kept aside, and what failed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/write_excel.h"

// The folder an old set is kept in, "被替换的表格-<date>-<time>", and what
// its files are called instead of "翻译参照表…": neither holds that
// fragment, so finalizer never reads them.
inline constexpr const char* kept_folder_prefix = "被替换的表格-";
inline constexpr const char* kept_file_fragment = "旧表格";

// The title of the boxes that say what failed, and of the notice of an old
// set kept aside.
inline constexpr const char* failure_title = "错误";
inline constexpr const char* kept_aside_title = "注意";

inline constexpr const char* checking_old_set_line = "检查现有的翻译参照表中是否有尚未读回定稿集的修正...";

inline std::string checked_progress(std::size_t done, std::size_t all) {
  return "已检查" + std::to_string(done) + "/" + std::to_string(all) + "个表格";
}

// No source collection could be read, and the working folder holds a set.
inline constexpr const char* no_source_text =
    "工作文件夹中没有可以读取的原文集.locPak，本次不生成表格，现有的翻译参照表保持原样。\n"
    "请确认选择的是工作文件夹（原文集.locPak 由 harvester 导出），然后再运行一次";

// The old set was kept aside: how many corrections it held, which of its
// workbooks could not be read, where it went and how to bring it back.
inline std::string kept_aside_text(std::size_t corrections, const std::vector<bao_bao_2::UnreadWorkbook>& unread,
                                   std::size_t workbooks, const std::string& kept) {
  std::string text = "现有的翻译参照表中有 " + std::to_string(corrections) + " 处修正还没有被 finalizer 读回定稿集";
  if (!unread.empty()) {
    text += "，另有 " + std::to_string(unread.size()) + " 个表格无法读取，其中也可能有修正：";
    for (const bao_bao_2::UnreadWorkbook& w : unread) text += "\n" + w.path;
  }
  return text + "\n为免丢失，已把现有的 " + std::to_string(workbooks) + " 个表格移到文件夹：\n" + kept +
         "\n文件名中的“翻译参照表”已改为“" + kept_file_fragment +
         "”，finalizer 不会读取它们。\n"
         "要取回这些修正：把新生成的翻译参照表移出工作文件夹，把这些文件名中的“" +
         kept_file_fragment + "”改回“翻译参照表”并移回工作文件夹，运行 finalizer，然后再运行 sheetgen";
}

// The old set could not be moved aside; nothing was replaced.
inline std::string not_kept_aside_text(const std::string& reason) {
  return "现有的翻译参照表中有尚未读回定稿集的修正，但无法把它们移到一旁：\n" + reason +
         "\n本次不生成表格，现有的表格保持原样。请关闭打开这些表格的程序，确认工作文件夹可以写入，然后再运行一次";
}

// Workbooks of the new set that could not be saved; `kept`, when not
// empty, is where the old set is.
inline std::string not_saved_text(const std::vector<bao_bao_2::UnsavedWorkbook>& unsaved, const std::string& kept) {
  std::string text = "有 " + std::to_string(unsaved.size()) + " 个表格没有保存成功，其中的行没有写入任何文件：";
  for (const bao_bao_2::UnsavedWorkbook& w : unsaved) text += "\n" + w.reason;
  text += "\n请确认工作文件夹可以写入、磁盘还有空间、表格没有在其他程序中打开，然后再运行一次";
  if (!kept.empty()) text += "\n原有的表格已移到：" + kept;
  return text;
}
