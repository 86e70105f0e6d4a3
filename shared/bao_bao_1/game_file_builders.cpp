#include "game_file_builders.h"

#include <memory>

#include <string>
#include <vector>

#include "commit_queue.h"
#include "console/console.h"
#include "json_text.h"
#include "language_package.h"
#include "platform/platform.h"
#include "console/progress_text.h"
#include "search_all_dir.h"

namespace {

enum class Builder { full, partial, merge_only };

// The text of `map[package][key]` when it is a non-empty text, else null.
const std::string* text_in(const json::Value* package_map, const std::string& key) {
  if (package_map == nullptr || !package_map->is_object()) return nullptr;
  const json::Value* v = package_map->members().find(key);
  return v != nullptr && v->is_string() && !v->text().empty() ? &v->text() : nullptr;
}

// The second element of a translation pair when it is a text, else null.
const std::string* correction_of(const json::Value& pair) {
  if (!pair.is_array() || pair.items().size() < 2 || !pair.items()[1].is_string()) return nullptr;
  return &pair.items()[1].text();
}

// The package's inner map when it is there and not empty, else null.
const json::Value* package_in(const Collection& map, const std::string& package) {
  const json::Value* v = map.find(package);
  return v != nullptr && !v->is_empty() ? v : nullptr;
}

// What one builder call is given.
struct BuildInputs {
  Builder kind;
  const std::string& game_folder;
  const std::string& output_root;
  const std::string& language;
  const std::string& fix_language;
  const Collection* fin_cn;    // full and partial
  const Collection* zeng_dg;   // partial and merge-only
  const Collection* keycodes;  // full and partial, may be null
  Console& console;
};

// Everything one builder call keeps from file to file: its inputs and its counts.
struct BuildRun : BuildInputs {
  explicit BuildRun(const BuildInputs& inputs) : BuildInputs(inputs) {}

  std::size_t packages = 0;         // package files done so far
  std::size_t package_total = 0;    // package files to do (full, partial)
  std::size_t strings_written = 0;  // texts written so far
  std::size_t strings_known = 0;    // texts met so far in the packages' Strings
  std::size_t prefixes = 0;         // verification numbers put in front of texts
  std::size_t words = 0;            // corrections written (merge-only)
  std::string line;                 // the progress line, reused
  CommitQueue placing;              // written files on their way to their place
};

void print_translation_progress(BuildRun& r) {
  r.line.assign("翻译进度 文件：");
  append_count(r.line, r.packages);
  r.line.push_back('/');
  append_count(r.line, r.package_total);
  r.line.append(" 内容：");
  append_count(r.line, r.strings_written);
  r.line.push_back('/');
  append_count(r.line, r.strings_known);
  if (r.prefixes > 0) {
    r.line.append(" 校验数：");
    append_count(r.line, r.prefixes);
  }
  r.console.progress(r.line);
}

void report_failure(BuildRun& r, const std::string& failure) {
  if (r.kind == Builder::full) {
    r.console.print("\n-------");
    r.console.print(failure);
  } else {
    r.console.error_report(failure);
  }
}

// Rebuilds `strings` (an object) of the full or partial build in place of
// the game's texts. False, with `err`, when a value is not a text.
bool translate_strings(BuildRun& r, const std::string& package, json::Value& strings, std::string& err) {
  for (const json::Member& m : strings.members()) {
    if (!m.value.is_string()) {
      err = "the value of string key '" + m.key + "' is not a text";
      return false;
    }
  }

  const json::Value* finals = package_in(*r.fin_cn, package);
  const json::Value* corrections = r.zeng_dg ? package_in(*r.zeng_dg, package) : nullptr;
  const json::Value* numbers = r.keycodes ? package_in(*r.keycodes, package) : nullptr;
  r.strings_known += strings.members().size();

  // Each text is replaced where it stands: the keys stay those of the game
  // file, in its order.
  for (json::Member& m : strings.members()) {
    const std::string* chosen = nullptr;
    if (corrections != nullptr && corrections->is_object()) {
      if (const json::Value* pair = corrections->members().find(m.key)) chosen = correction_of(*pair);
    }
    if (chosen == nullptr) chosen = text_in(finals, m.key);
    std::string& text = m.value.text();
    if (chosen != nullptr) text = *chosen;
    if (const std::string* number = text_in(numbers, m.key)) {
      text.insert(0, verification_prefix(*number));
      ++r.prefixes;
    }
    ++r.strings_written;
    print_translation_progress(r);
  }
  return true;
}

// The `Strings` of the merge-only build: exactly the package's corrections.
json::Value correction_strings(BuildRun& r, const json::Value& corrections) {
  json::Object strings;
  if (corrections.is_object()) {
    for (const json::Member& m : corrections.members()) {
      const std::string* text = correction_of(m.value);
      if (text == nullptr) continue;
      strings.set(m.key, json::Value::make_string(*text));
      ++r.words;
    }
  }
  return json::Value::make_object(std::move(strings));
}

// Reads the game file and turns it into the document to write. False, with
// `err`, when the file cannot be read or does not have the structure of a
// language package file.
bool translate_document(BuildRun& r, const std::string& path, const std::string& package, json::Value& document,
                        std::string& err) {
  if (!json::read_file(path, document, err, platform::ReadAccess::read_and_write)) return false;
  json::Value* localisation = nullptr;
  if (!find_localisation_package(document, localisation, err)) {
    err = "'" + path + "': " + err;
    return false;
  }
  if (localisation == nullptr) return true;

  json::Object& members = localisation->members();
  json::Value language = json::Value::make_string(r.fix_language.empty() ? r.language : r.fix_language);
  if (r.kind == Builder::merge_only) {
    members.set("Language", std::move(language));
    members.set("Strings", correction_strings(r, *package_in(*r.zeng_dg, package)));
    return true;
  }
  json::Value* strings = nullptr;
  if (!find_package_strings(*localisation, strings, err) ||
      (strings != nullptr && !translate_strings(r, package, *strings, err))) {
    err = "'" + path + "': " + err;
    return false;
  }
  members.set("Language", std::move(language));
  return true;
}

void build_package(BuildRun& r, const std::string& path) {
  const std::string package = package_key_of(path);
  const Collection& map = r.kind == Builder::full ? *r.fin_cn : *r.zeng_dg;
  if (package_in(map, package) == nullptr) return;
  if (r.kind != Builder::merge_only) ++r.packages;

  json::Value document;
  std::string err;
  if (!translate_document(r, path, package, document, err)) {
    report_failure(r, err);
  } else {
    const std::string target = build_output_path(r.game_folder, r.output_root, path, r.language);
    auto file = std::make_unique<platform::AtomicFile>();
    if (platform::make_folders(std::string(parent_folder(target)), err) &&
        json::write_file_uncommitted(target, document, *file, err))
      r.placing.put(std::move(file));
    else
      r.console.error_report(err);
  }

  if (r.kind == Builder::merge_only) {
    ++r.packages;
    r.console.progress("产出" + std::to_string(r.packages) + "个文件，词" + std::to_string(r.words) + "个...");
  }
}

bool run_builder(BuildRun& r, const Collection& map) {
  if (r.game_folder.empty() || r.output_root.empty() || map.empty()) return false;

  r.console.print("正在获取游戏目录对应文件，可能需要几分钟，请耐心等候...");
  std::vector<std::string> found = search_all_dir(r.game_folder, english_file_name, &r.console);
  r.console.print("获取游戏目录对应文件完毕！");
  const std::string n = std::to_string(found.size());
  switch (r.kind) {
    case Builder::full: r.console.print("共有" + n + "个文件需要翻译，开始翻译文件..."); break;
    case Builder::partial: r.console.print("取出" + n + "个用于校对，开始校对文件..."); break;
    case Builder::merge_only: r.console.print("共有" + n + "个文件，开始校验文件..."); break;
  }
  r.package_total = r.kind == Builder::full ? found.size() : r.zeng_dg->size();

  for (const std::string& path : found) build_package(r, path);
  // A file that could not be put in place is reported once all are done.
  for (const std::string& failure : r.placing.finish()) r.console.error_report(failure);
  return true;
}

}  // namespace

std::string verification_prefix(const std::string& number) { return "【" + number + "】"; }

std::string build_output_path(const std::string& game_folder, const std::string& output_root, const std::string& found,
                              const std::string& language) {
  std::string_view folder = parent_folder(found);
  if (folder.compare(0, game_folder.size(), game_folder) == 0) folder.remove_prefix(game_folder.size());
  std::string path = output_root;
  path.append(folder);
  path += "/";
  path += language;
  path += ".locPak";
  return path;
}

bool build_game_files(const std::string& replace_path, const std::string& build_path, const Collection& fin_cn,
                      const Collection* keycodes, const std::string& language, const std::string& fix_language,
                      Console& console) {
  BuildRun r({Builder::full, replace_path, build_path, language, fix_language, &fin_cn, nullptr, keycodes, console});
  return run_builder(r, fin_cn);
}

bool build_game_files_bufen(const std::string& replace_path, const std::string& build_path, const Collection& fin_cn,
                            const Collection& zeng_dg_cn, const Collection* keycodes, const std::string& language,
                            const std::string& fix_language, Console& console) {
  BuildRun r({Builder::partial, replace_path, build_path, language, fix_language, &fin_cn, &zeng_dg_cn, keycodes,
              console});
  return run_builder(r, fin_cn);
}

bool build_game_files_ronghe(const std::string& files_dir_path, const std::string& build_path,
                             const Collection& zeng_dg, const std::string& language, const std::string& fix_language,
                             Console& console) {
  BuildRun r({Builder::merge_only, files_dir_path, build_path, language, fix_language, nullptr, &zeng_dg, nullptr,
              console});
  return run_builder(r, zeng_dg);
}
