// The texts of harvester's own boxes beyond the fixed ones of its run: each
// says what failed and what to do.
#pragma once

namespace harvester_texts {

inline constexpr const char* error_title = "错误";

inline constexpr const char* no_folder_chosen = "没有选择文件夹，本次不导出任何文件";

// + the path of the collection + write_failed_end
inline constexpr const char* write_failed_begin = "无法写入导出文件：\n";
inline constexpr const char* write_failed_end =
    "\n原因见控制台上的错误信息。请确认导出目录存在并且可以写入、磁盘空间足够，然后重新运行。";

}  // namespace harvester_texts
