// The texts of autotrans's own boxes beyond the fixed ones of its run: each
// says what failed and what to do. Pieces that a box joins with a value are
// named by where they stand.
#pragma once

namespace autotrans_texts {

inline constexpr const char* error_title = "错误";

inline constexpr const char* no_folder_chosen = "没有选择文件夹，本次不翻译任何文本";

// + the path + "\n" + the reason
inline constexpr const char* machine_collection_unreadable =
    "百度集文件无法读取，为免覆盖其中的翻译，本次不进行翻译：\n";

// + error code + " " + error message + account_refused_end
inline constexpr const char* account_refused_begin = "百度翻译拒绝了请求（";
inline constexpr const char* account_refused_end = "），请检查百度翻译用户密匙与账户。";

// + count + unreachable_middle + cause + unreachable_end, then the service lines
inline constexpr const char* unreachable_begin = "连续";
inline constexpr const char* unreachable_middle = "次无法连接百度翻译服务（";
inline constexpr const char* unreachable_end =
    "），已停止翻译。\n请检查网络连接，以及密匙文件中 api_host 的设置，然后重新运行。";

// The causes of a failed connection.
inline constexpr const char* cause_name_not_resolved = "无法解析服务器名称";
inline constexpr const char* cause_no_connection = "无法建立连接";
inline constexpr const char* cause_timed_out = "连接超时";

// + count + all_failed_end, then the service lines
inline constexpr const char* all_failed_begin = "本次发送的";
inline constexpr const char* all_failed_end =
    "个文本全部翻译失败，百度集没有新的翻译。\n请检查网络连接、百度翻译用户密匙与账户，然后重新运行。";

// The service lines: + api_host in use, + the last failure's description.
inline constexpr const char* service_address = "服务地址（api_host）：";
inline constexpr const char* last_failure = "最后一次的错误：";

// The description of a reply whose translation is empty.
inline constexpr const char* empty_translation = "百度翻译返回了空的译文";

inline constexpr const char* translations_saved = "已翻译的内容已经储存。";

// + the path + save_failed_end
inline constexpr const char* save_failed_begin = "无法储存百度集文件：\n";
inline constexpr const char* save_failed_end =
    "\n原因见控制台上的错误信息。本次未能储存的翻译已丢失；请确认工作文件夹可以写入、磁盘空间足够，然后重新运行。";
// Before the above when the run stopped because of it.
inline constexpr const char* stopped_to_spare_the_account = "为免继续消耗百度翻译的额度，已停止翻译。\n";

}  // namespace autotrans_texts
