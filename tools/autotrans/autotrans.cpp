#include "autotrans.h"

#include <string>

#include "BaiduTranslate/baidu_translate.h"
#include "texts/texts.h"
#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "connection_failures.h"
#include "console/console.h"
#include "console/progress_text.h"
#include "batched_run.h"
#include "credentials.h"
#include "platform/platform.h"
#include "run_state.h"
#include "time_estimate.h"
#include "tool_io/dialogs.h"
#include "tool_io/exit_status.h"

namespace {

constexpr const char* credentials_name = "百度翻译用户密匙.ini";
constexpr long long save_every = 300;

// Number of entries summed over the packages of `collection`.
long long count_entries(const Collection& collection) {
  long long n = 0;
  for (const json::Member& package : collection)
    if (package.value.is_object()) n += static_cast<long long>(package.value.members().size());
  return n;
}

// True when the machine collection at `path` can be used, or is missing (the
// normal first run); false, with `err`, when it cannot be read as a
// collection. Only called when the whole read gave an empty collection.
bool machine_collection_usable(const std::string& path, std::string& err) {
  if (!platform::exists(path)) return true;
  json::Value document;
  if (!json::read_file(path, document, err)) return false;
  if (!document.is_object()) {
    err = texts::json_file_fault(path, texts::top_level_not_object());
    return false;
  }
  return true;
}

// Stores one translation; the progress line, then every 300th from the first
// an intermediate save. False when that save failed.
bool store(RunState& s, const std::string& package, json::Object& made, const std::string& key,
           const std::string& english, std::string translation, Console& console) {
  made.set(key, json::Value::make_pair(english, std::move(translation)));
  json::mark_changed(s.saved, package);
  ++s.done;
  std::string line = "翻译数： ";
  append_count(line, static_cast<std::size_t>(s.run));
  line +=
      " 预计剩余时间： " + format_time_estimate(s.pending - s.run) + " 还有" + std::to_string(s.pending) + "个未翻译";
  console.progress(line);
  bool saved = true;
  if (s.run % save_every == 0) {
    print_save_line(s, console);
    saved = save(s, console);
  }
  ++s.run;
  return saved;
}

}  // namespace

int run_autotrans(Dialogs& dialogs, Console& console, const ServiceSettings& service, RunClock clock) {
  console.print("MFS汉化工具之二：把英文原文交给百度翻译，机器翻译存入百度集。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("根据英文字典，通过百度翻译进行翻译");
  console.print("生成百度字典");
  console.print("------------");

  dialogs.information("百度翻译", "请选择原文集与原译集所在的文件夹");
  const std::string folder = dialogs.folder();
  if (folder.empty()) {
    // Without a folder the collections would be looked for, and written, at
    // the file-system root.
    dialogs.warning(texts::autotrans::error_title, texts::autotrans::no_folder_chosen);
    return kStatusDone;
  }

  console.print("打开原文(1/6)...");
  const Collection source = read_include_dictionary(folder + "/" + source_collection_name, console);

  console.print("打开百度翻译用户文本(2/6)...");
  dialogs.information("请选择百度翻译用户密匙文本",
                      "请选择百度翻译用户密匙文本\n百度翻译用户密匙.ini 文件，请确认里面的密匙已经填写\n"
                      "由于一个用户只能1秒访问一次，这里不提供密匙\n请自行到百度翻译开放平台获取");
  Credentials credentials;
  std::string err;
  if (!read_credentials(dialogs.open_file(credentials_name, "密匙配置文件 (*.ini)"), credentials, err)) {
    console.print(err);
    dialogs.warning("错误", "请配置好百度翻译用户密匙");
    return kStatusDone;
  }
  if (credentials.app_id.empty() && credentials.secret_key.empty()) {
    dialogs.warning("错误", "请配置好百度翻译用户密匙");
    return kStatusDone;
  }
  ServiceSettings settings = service;
  if (!credentials.api_host.empty()) settings.api_host = credentials.api_host;

  RunState s;
  s.machine_path = folder + "/" + machine_collection_name;
  console.print("打开百度文件(3/6)...");
  if (platform::exists(s.machine_path)) {
    s.machine = read_include_dictionary(s.machine_path, console);
  } else {
    // The normal first run: the first intermediate save makes the file.
    console.error_report(texts::machine_collection_first_run(s.machine_path));
  }
  if (s.machine.empty()) {
    std::string reason;
    if (!machine_collection_usable(s.machine_path, reason)) {
      dialogs.error(texts::autotrans::error_title,
                    texts::autotrans::machine_collection_unreadable + s.machine_path + "\n" + reason);
      return kStatusDone;
    }
  }

  console.print("\n百度翻译(4/6)：开始...");
  const long long total = count_entries(source);
  s.done = count_entries(s.machine);
  s.pending = total - s.done;
  console.print("原文共" + std::to_string(total) + "个");
  console.print("已翻译" + std::to_string(s.done) + "个");
  console.print("待翻译共" + std::to_string(s.pending) + "个");

  if (credentials.service) {
    if (const std::optional<int> stopped =
            translate_in_batches(s, source, credentials, settings, clock, dialogs, console))
      return *stopped;
  }
  // Without [service]: one text per request, one a second.
  for (const json::Member& package : source) {
    if (credentials.service) break;
    if (!package.value.is_object()) continue;
    json::Object& made = package_texts_to_fill(s.machine, package.key);
    if (made.empty()) json::mark_changed(s.saved, package.key);
    for (const json::Member& text : package.value.members()) {
      if (!text.value.is_string()) continue;
      const std::string& english = text.value.text();
      if (is_made_for(made.find(text.key), english)) {
        console.progress("【正在忽略已翻译词汇】");
        continue;
      }
      TranslationFailure failure;
      std::optional<std::string> translation =
          check_and_translate(english, credentials.app_id, credentials.secret_key, console, settings, &failure);
      if (translation && !translation->empty()) {
        service_unreachable(s.connection, HttpOutcome::done);
        if (!store(s, package.key, made, text.key, english, std::move(*translation), console)) {
          // A run that cannot save would go on spending the account's
          // allowance on translations that are lost.
          dialogs.error(texts::autotrans::error_title,
                        texts::autotrans::stopped_to_spare_the_account + save_failed_text(s));
          return kStatusFailed;
        }
        continue;
      }
      if (!is_sent_for_translation(english)) continue;  // not plain English: no request, no failure
      ++s.failed;
      s.last_failure = failure;
      if (translation) s.last_failure.description = texts::autotrans::empty_translation;
      if (is_account_error(failure.service.code)) {
        // Every further request would be refused the same way, one a second.
        return stop_run(s,
                        texts::autotrans::account_refused_begin + failure.service.code + " " + failure.service.message +
                            texts::autotrans::account_refused_end,
                        dialogs, console);
      }
      if (service_unreachable(s.connection, failure.outcome)) {
        return stop_run(s,
                        texts::autotrans::unreachable_begin + std::to_string(connection_failures_to_stop) +
                            texts::autotrans::unreachable_middle + connection_failure_cause(failure.outcome) +
                            texts::autotrans::unreachable_end + service_lines(s, settings),
                        dialogs, console);
      }
    }
  }

  if (s.run == 0 && s.failed > 0) {
    // Every text sent failed: nothing to store, and not a finished run.
    dialogs.error(texts::autotrans::error_title, texts::autotrans::all_failed_begin + std::to_string(s.failed) +
                                                     texts::autotrans::all_failed_end + service_lines(s, settings));
    return kStatusFailed;
  }
  console.print("\n翻译完成，正在储存百度翻译文件...");
  if (!save(s, console)) {
    dialogs.error(texts::autotrans::error_title, save_failed_text(s));
    return kStatusFailed;
  }
  console.print("存储百度翻译(6/6)！");
  return kStatusDone;
}
