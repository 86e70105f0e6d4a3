#include "autotrans.h"

#include <string>

#include "BaiduTranslate/baidu_translate.h"
#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "credentials.h"
#include "tool_io/dialogs.h"
#include "bao_bao_1/json_text.h"
#include "platform/platform.h"
#include "console/progress_text.h"
#include "time_estimate.h"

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

// True when `entry` is a non-empty pair whose first element is `english`.
bool has_matching_pair(const json::Value* entry, const std::string& english) {
  if (entry == nullptr || !entry->is_array() || entry->items().empty()) return false;
  const json::Value& first = entry->items().front();
  return first.is_string() && first.text() == english;
}

// True when the machine collection at `path` can be used, or is missing (the
// normal first run); false, with `err`, when it cannot be read as a
// collection. Only called when the whole read gave an empty collection.
bool machine_collection_usable(const std::string& path, std::string& err) {
  if (!platform::exists(path)) return true;
  json::Value document;
  if (!json::read_file(path, document, err)) return false;
  if (!document.is_object()) {
    err = "'" + path + "': the top-level value is not an object";
    return false;
  }
  return true;
}

struct RunState {
  Collection machine;
  std::string machine_path;
  json::MemberTexts saved;  // the machine collection's package texts as last saved
  long long done = 0;     // entries of the machine collection
  long long pending = 0;  // total minus done at the start
  long long run = 0;      // translations stored in this run before the current one
};

// Stores one translation; the progress line, then every 300th from the first
// an intermediate save.
void store(RunState& s, const std::string& package, json::Object& texts, const std::string& key,
           const std::string& english, std::string translation, Console& console) {
  texts.set(key, json::Value::make_pair(english, std::move(translation)));
  json::mark_changed(s.saved, package);
  ++s.done;
  std::string line = "翻译数： ";
  append_count(line, static_cast<std::size_t>(s.run));
  line += " 预计剩余时间： " + format_time_estimate(s.pending - s.run) + " 还有" + std::to_string(s.pending) +
          "个未翻译";
  console.progress(line);
  if (s.run % save_every == 0) {
    console.progress("本次翻译已经达 " + std::to_string(s.run) + " 个，已翻译总数为 " + std::to_string(s.done) +
                     " 个,正在进行中间储存，请勿关闭。翻译过程中可随时关闭程序。");
    console.print("");
    write_include_dictionary(s.machine_path, s.machine, s.saved, console);
  }
  ++s.run;
}

}  // namespace

int run_autotrans(Dialogs& dialogs, Console& console, const ServiceSettings& service) {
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
    dialogs.warning("错误", "没有选择文件夹，本次不翻译任何文本");
    return 0;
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
    return 0;
  }
  if (credentials.app_id.empty() && credentials.secret_key.empty()) {
    dialogs.warning("错误", "请配置好百度翻译用户密匙");
    return 0;
  }
  ServiceSettings settings = service;
  if (!credentials.api_host.empty()) settings.api_host = credentials.api_host;

  RunState s;
  s.machine_path = folder + "/" + machine_collection_name;
  console.print("打开百度文件(3/6)...");
  s.machine = read_include_dictionary(s.machine_path, console);
  if (s.machine.empty()) {
    std::string reason;
    if (!machine_collection_usable(s.machine_path, reason)) {
      dialogs.error("错误", "百度集文件无法读取，为免覆盖其中的翻译，本次不进行翻译：\n" + s.machine_path + "\n" +
                              reason);
      return 0;
    }
  }

  console.print("\n百度翻译(4/6)：开始...");
  const long long total = count_entries(source);
  s.done = count_entries(s.machine);
  s.pending = total - s.done;
  console.print("原文共" + std::to_string(total) + "个");
  console.print("已翻译" + std::to_string(s.done) + "个");
  console.print("待翻译共" + std::to_string(s.pending) + "个");

  for (const json::Member& package : source) {
    if (!package.value.is_object()) continue;
    json::Value& slot = s.machine.get_or_add(package.key);
    if (!slot.is_object() || slot.members().empty()) {
      slot = json::Value::make_object();
      json::mark_changed(s.saved, package.key);
    }
    json::Object& texts = slot.members();
    for (const json::Member& text : package.value.members()) {
      if (!text.value.is_string()) continue;
      const std::string& english = text.value.text();
      if (has_matching_pair(texts.find(text.key), english)) {
        console.progress("【正在忽略已翻译词汇】");
        continue;
      }
      ServiceError refused;
      std::optional<std::string> translation =
          check_and_translate(english, credentials.app_id, credentials.secret_key, console, settings, &refused);
      if (translation && !translation->empty()) {
        store(s, package.key, texts, text.key, english, std::move(*translation), console);
      } else if (is_account_error(refused.code)) {
        // Every further request would be refused the same way, one a second.
        write_include_dictionary(s.machine_path, s.machine, s.saved, console);
        dialogs.error("错误", "百度翻译拒绝了请求（" + refused.code + " " + refused.message +
                                  "），请检查百度翻译用户密匙与账户。\n已翻译的内容已经储存。");
        return 0;
      }
    }
  }

  console.print("\n翻译完成，正在储存百度翻译文件...");
  write_include_dictionary(s.machine_path, s.machine, s.saved, console);
  console.print("存储百度翻译(6/6)！");
  return 0;
}
