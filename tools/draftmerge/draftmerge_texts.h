// The texts draftmerge shows when a run failed.
#pragma once

namespace draftmerge_texts {

// The title of every error box.
inline constexpr const char* error_title = "错误";

// The final collection could not be written: the console line in place of
// the completion line, and the box, whose text goes on with the path and
// then the closing text.
inline constexpr const char* store_failed_line = "存储定稿集失败！";
inline constexpr const char* store_failed_opening = "无法存储定稿集：";
inline constexpr const char* store_failed_closing =
    "融合的结果没有存储，定稿集保持原样，原因见控制台中的错误信息。\n"
    "请确认该文件夹可以写入、磁盘还有空间、定稿集没有被其他程序占用，然后重新运行。";

}  // namespace draftmerge_texts
