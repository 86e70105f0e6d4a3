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

// The section [service] of the credentials file: the file's name +
// service_key_begin + the key + what the key takes.
inline constexpr const char* service_key_begin = "：[service] 段中的 ";
inline constexpr const char* service_plan_expected = " 无效，应为 standard、premium 或 enterprise，请改正后重新运行。";
// + low + service_number_to + high + service_number_end
inline constexpr const char* service_number_expected = " 无效，应为 ";
inline constexpr const char* service_number_to = " 到 ";
inline constexpr const char* service_number_end = " 之间的整数，请改正后重新运行。";
inline constexpr const char* service_reuse_expected = " 无效，应为 yes 或 no，请改正后重新运行。";
inline constexpr const char* service_key_unknown =
    " 不是可用的设置（可用的有 plan、requests_per_second、"
    "max_request_chars、character_budget、reuse），请改正后重新运行。";

// The estimate before the first request of a run with [service], printed
// and asked; each line + a count + its end.
inline constexpr const char* estimate_title = "百度翻译";
inline constexpr const char* estimate_head = "翻译估算：";
inline constexpr const char* estimate_needing = "待翻译：";
inline constexpr const char* estimate_needing_end = " 个";
inline constexpr const char* estimate_not_sent = "（其中不是纯英文、不发送的 ";
inline constexpr const char* estimate_not_sent_end = " 个）";
inline constexpr const char* estimate_reused = "沿用相同英文的已有译文：";
inline constexpr const char* estimate_unique = "需发送的不同英文：";
inline constexpr const char* estimate_chars = "需发送的字符：";
inline constexpr const char* estimate_chars_end = " 个";
inline constexpr const char* estimate_requests = "请求次数：";
inline constexpr const char* estimate_requests_end = " 次";
// + requests per second + estimate_time_middle + the time
inline constexpr const char* estimate_time = "按每秒 ";
inline constexpr const char* estimate_time_middle = " 次请求，预计用时：";
inline constexpr const char* estimate_budget_none = "字符预算：不限";
// + budget + estimate_budget_middle + what is left after the run
inline constexpr const char* estimate_budget = "字符预算：";
inline constexpr const char* estimate_budget_middle = " 个字符，本次全部发送后剩余 ";
inline constexpr const char* estimate_budget_end = " 个";
inline constexpr const char* estimate_budget_short = "（预算不够发送全部文本：用完预算前会储存并停止，其余的留待下次）";
inline constexpr const char* estimate_question = "\n是否开始发送？选“否”则不发送任何请求，也不写入任何文件。";
inline constexpr const char* estimate_declined = "已取消：没有发送任何请求，也没有写入任何文件。";

// The second line of a failed request of several texts: + count +
// batch_texts_middle + the first text.
inline constexpr const char* batch_texts_begin = "本次请求的 ";
inline constexpr const char* batch_texts_middle = " 条文本，第一条为：";
inline constexpr const char* batch_one_by_one = "这次请求的回复无法逐条对应原文，改为逐条发送。";

// + wait in seconds + retry_middle + number of the repeat + retry_end
inline constexpr const char* retry_begin = "百度翻译服务繁忙或出错，";
inline constexpr const char* retry_middle = " 秒后重试同一请求（第 ";
inline constexpr const char* retry_end = " 次，最多 5 次）";
// + code + " " + message + retries_exhausted_end
inline constexpr const char* retries_exhausted_begin = "同一请求重试 5 次仍然失败（";
inline constexpr const char* retries_exhausted_end =
    "），已停止翻译。\n请稍后重新运行；若一再出现，请在密匙文件的 [service] 段中调低 requests_per_second。";

// + budget + budget_reached_middle + characters of the next request +
// budget_reached_sent + characters sent + budget_reached_end
inline constexpr const char* budget_title = "百度翻译";
inline constexpr const char* budget_reached_begin = "已到字符预算（character_budget = ";
inline constexpr const char* budget_reached_middle = "）：下一次请求需要 ";
inline constexpr const char* budget_reached_sent = " 个字符，会超出预算，已停止翻译。本次已发送 ";
inline constexpr const char* budget_reached_end =
    " 个字符。\n要继续翻译其余文本，请重新运行（每次运行另有一份预算），或在密匙文件中调高 character_budget。";
inline constexpr const char* budget_saved = "已翻译的内容已经储存。";

// The progress line: + texts done + "/" + texts to do + progress_requests +
// requests + progress_chars + characters + progress_time + the time left.
inline constexpr const char* progress_done = "翻译进度： ";
inline constexpr const char* progress_requests = " 个 请求 ";
inline constexpr const char* progress_chars = " 次 已发送 ";
inline constexpr const char* progress_time = " 个字符 预计剩余时间： ";

}  // namespace autotrans_texts
