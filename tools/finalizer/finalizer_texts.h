// The texts finalizer shows when a run cannot be done or failed.
#pragma once

namespace finalizer_texts {

// The title of every error box.
inline constexpr const char* error_title = "错误";

// The build folder and the game folder lie one inside the other.
inline constexpr const char* nested_folders =
    "打包文件夹与MFS的90G下载文件夹不能互相包含！\n"
    "打包文件夹在游戏文件夹之内时，以后每次打包都会把已生成的文件再打包一层。\n"
    "请选择MFS的90G下载文件夹以外的另一个文件夹作为打包文件夹。";

// Workbooks that could not be read: the console line and the box, which
// goes on with each workbook's path and reason and ends with what to do.
// "{n}" stands for their number.
inline constexpr const char* unread_workbooks_line = "有{n}个xlsx表格无法读取，本次不储存定稿，也不生成语言文件！";
inline constexpr const char* unread_workbooks_opening =
    "有{n}个xlsx表格无法读取。为免丢失其中的译文，本次没有储存定稿，也没有修改或生成任何语言文件：";
inline constexpr const char* unread_workbook_reason = "原因：";
inline constexpr const char* unread_workbooks_closing =
    "请在表格程序中关闭并修复这些表格（首个工作表须是词典表，不要加密），"
    "或把与词典无关的文件移出xlsx集文件夹，然后重新运行。";

// The final collection could not be written: the console line and the box,
// whose text goes on with the path and then the closing text.
inline constexpr const char* store_failed_line = "储存定稿失败！";
inline constexpr const char* store_failed_opening = "无法储存定稿集：";
inline constexpr const char* store_failed_closing =
    "本次没有修改或生成任何语言文件，原因见控制台中的错误信息。\n"
    "请确认该文件夹可以写入、磁盘还有空间、定稿集没有被其他程序占用，然后重新运行。";

// Language files that could not be built: "{files}" files not written,
// "{folders}" folders of the game folder not listed. The console line ends
// the build in place of its completion line; the box names the counts, says
// whether the final collection was stored, and what to do.
inline constexpr const char* build_failed_line = "生成语言文件未全部完成：{files}个文件失败，{folders}个文件夹无法读取";
inline constexpr const char* build_failed_files = "有{files}个语言文件没有生成（无法打开游戏文件或无法写入），";
inline constexpr const char* build_failed_folders = "游戏文件夹中有{folders}个文件夹无法读取，其中的语言文件没有生成，";
inline constexpr const char* build_failed_reason = "原因见控制台中的错误信息。";
inline constexpr const char* build_failed_stored = "定稿集已储存，xlsx表格中的译文没有丢失。";
inline constexpr const char* build_failed_closing =
    "请确认游戏文件夹可以读取、输出的文件夹可以写入、磁盘还有空间，然后重新运行。";

}  // namespace finalizer_texts
