#include "game_file_builders.h"

#include <memory>

#include <string>
#include <string_view>
#include <vector>

#include "commit_queue.h"
#include "threads/read_ahead.h"
#include "console/console.h"
#include "json_text.h"
#include "language_package.h"
#include "platform/platform.h"
#include "console/progress_text.h"
#include "search_all_dir.h"
#include "texts/texts.h"

namespace {

enum class Builder { full, partial, merge_only };

const std::string verification_prefix_open = "【";
const std::string verification_prefix_close = "】";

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

  std::size_t packages = 0;          // package files done so far
  std::size_t package_total = 0;     // package files to do (full, partial)
  std::size_t strings_written = 0;   // texts written so far
  std::size_t strings_known = 0;     // texts met so far in the packages' Strings
  std::size_t prefixes = 0;          // verification numbers put in front of texts
  std::size_t words = 0;             // corrections written (merge-only)
  std::size_t files_failed = 0;      // files to build that were not written
  std::size_t folders_unlisted = 0;  // folders of the game folder that could not be listed
  std::string line;                  // the progress line, reused
  CommitQueue placing;               // written files on their way to their place
};

// Adds what the run could not do to `failures`, when given.
void add_failures(const BuildRun& r, BuildFailures* failures) {
  if (failures == nullptr) return;
  failures->files += r.files_failed;
  failures->folders += r.folders_unlisted;
}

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

// Reports a package whose file is not built, and counts it.
void report_failure(BuildRun& r, const std::string& failure) {
  ++r.files_failed;
  if (r.kind == Builder::full) {
    r.console.print("\n-------");
    r.console.print(failure);
  } else {
    r.console.error_report(failure);
  }
}

// What translating one game file counts, kept apart from the run's counts
// so that files can be translated on several threads and shown in order.
struct FileCounts {
  std::size_t known = 0;                // texts of its Strings
  std::vector<unsigned char> prefixed;  // per text written, in order: 1 when it got its verification number
  std::size_t words = 0;                // corrections written (merge-only)
};

// Adds a translated file's counts to the run's, with the progress line of
// every text written, as they came.
void show_counts(BuildRun& r, const FileCounts& counts) {
  r.strings_known += counts.known;
  r.words += counts.words;
  for (const unsigned char prefixed : counts.prefixed) {
    r.prefixes += prefixed;
    ++r.strings_written;
    print_translation_progress(r);
  }
}

// Rebuilds `strings` (an object) of the full or partial build in place of
// the game's texts. False, with `err`, when a value is not a text.
bool translate_strings(const BuildInputs& in, const std::string& package, json::Value& strings, FileCounts& counts,
                       std::string& err) {
  for (const json::Member& m : strings.members()) {
    if (!m.value.is_string()) {
      err = texts::string_value_not_text(m.key);
      return false;
    }
  }

  const json::Value* finals = package_in(*in.fin_cn, package);
  const json::Value* corrections = in.zeng_dg ? package_in(*in.zeng_dg, package) : nullptr;
  const json::Value* numbers = in.keycodes ? package_in(*in.keycodes, package) : nullptr;
  counts.known += strings.members().size();
  counts.prefixed.reserve(counts.prefixed.size() + strings.members().size());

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
    const std::string* number = text_in(numbers, m.key);
    if (number != nullptr) text.insert(0, verification_prefix(*number));
    counts.prefixed.push_back(number != nullptr ? 1 : 0);
  }
  return true;
}

// The `Strings` of the merge-only build: exactly the package's corrections.
json::Value correction_strings(const json::Value& corrections, FileCounts& counts) {
  json::Object strings;
  if (corrections.is_object()) {
    for (const json::Member& m : corrections.members()) {
      const std::string* text = correction_of(m.value);
      if (text == nullptr) continue;
      strings.set(m.key, json::Value::make_string(*text));
      ++counts.words;
    }
  }
  return json::Value::make_object(std::move(strings));
}

// Turns the game file's `document`, read from `path`, into the document to
// write. False, with `err`, when it does not have the structure of a
// language package file.
bool translate_read_document(const BuildInputs& r, const std::string& path, const std::string& package,
                             json::Value& document, FileCounts& counts, std::string& err) {
  json::Value* localisation = nullptr;
  if (!find_localisation_package(document, localisation, err)) {
    err = texts::json_file_fault(path, err);
    return false;
  }
  if (localisation == nullptr) return true;

  json::Object& members = localisation->members();
  json::Value language = json::Value::make_string(r.fix_language.empty() ? r.language : r.fix_language);
  if (r.kind == Builder::merge_only) {
    members.set("Language", std::move(language));
    members.set("Strings", correction_strings(*package_in(*r.zeng_dg, package), counts));
    return true;
  }
  json::Value* strings = nullptr;
  if (!find_package_strings(*localisation, strings, err) ||
      (strings != nullptr && !translate_strings(r, package, *strings, counts, err))) {
    err = texts::json_file_fault(path, err);
    return false;
  }
  members.set("Language", std::move(language));
  return true;
}

// Writes the file built from the game file `path` for its place under the
// output root, uncommitted, into `file`: `write(target, file, err)` opens
// `file` on the target and writes it. Touches nothing of the run: it can
// run on any thread. False, with `err`, when that fails.
template <typename Write>
bool write_placed(const BuildInputs& in, const std::string& path, platform::AtomicFile& file, std::string& err,
                  Write write) {
  const std::string target = build_output_path(in.game_folder, in.output_root, path, in.language);
  return platform::make_folders(std::string(parent_folder(target)), err) && write(target, file, err);
}

// Puts a file written for its place on its way there, or reports why it
// could not be written.
void place_written(BuildRun& r, std::unique_ptr<platform::AtomicFile> file, bool written, const std::string& err) {
  if (written) {
    r.placing.put(std::move(file));
  } else {
    ++r.files_failed;
    r.console.error_report(err);
  }
}

// A game file as read ahead of its build: whether it is built at all, and
// its document or why it could not be read.
struct ReadDocument {
  std::string package;
  bool built = false;
  bool read = false;
  json::Value document;
  std::string err;
};

// Reads the game file `path` for the build of `in` when its package is built.
// Runs on a reading thread: touches nothing but the maps.
ReadDocument read_game_file(const BuildInputs& in, const std::string& path) {
  ReadDocument d;
  d.package = package_key_of(path);
  d.built = package_in(in.kind == Builder::full ? *in.fin_cn : *in.zeng_dg, d.package) != nullptr;
  if (d.built) d.read = json::read_file(path, d.document, d.err, platform::ReadAccess::read_and_write);
  return d;
}

// One build's file of a game file, made on a worker thread: what its
// translation counted and the file written for its place, or why it could
// not be written.
struct BuiltOutput {
  FileCounts counts;
  std::unique_ptr<platform::AtomicFile> file;
  bool written = false;  // else `err` says why
  std::string err;
};

// Writes the file of `out` for the game file `path` as write_placed does.
template <typename Write>
void write_output(const BuildInputs& in, const std::string& path, BuiltOutput& out, Write write) {
  out.file = std::make_unique<platform::AtomicFile>();
  out.written = write_placed(in, path, *out.file, out.err, write);
}

// The writing of `text`, for write_output.
auto writing_text(const std::string& text) {
  return [&text](const std::string& target, platform::AtomicFile& f, std::string& e) {
    return f.open(target, e) && f.write(text, e);
  };
}

// Shows what `out` counted and puts its file on its way to its place.
void take_output(BuildRun& r, BuiltOutput& out) {
  show_counts(r, out.counts);
  place_written(r, std::move(out.file), out.written, out.err);
}

// A game file built on a worker thread for one build, or for a build and
// the verification-number build beside it.
struct BuiltGameFile {
  bool built = false;       // its package is built
  bool translated = false;  // else `err` says why it is not built
  std::string err;
  BuiltOutput first;     // the (first) build's file
  BuiltOutput numbered;  // the verification-number build's, when made
};

// Reads the game file `path` and translates it for the build of `in` into
// `package` and `document`, counting into `b.first`. True when it was
// translated; `b` says what became of it.
bool translate_game_file(const BuildInputs& in, const std::string& path, BuiltGameFile& b, std::string& package,
                         json::Value& document) {
  ReadDocument read = read_game_file(in, path);
  b.built = read.built;
  if (!b.built) return false;
  package = std::move(read.package);
  document = std::move(read.document);
  b.translated = read.read && translate_read_document(in, path, package, document, b.first.counts, read.err);
  if (!b.translated) b.err = std::move(read.err);
  return b.translated;
}

// Reads, translates and writes the game file `path` for the build of `in`.
// Runs on a worker thread: the document is made and let go there.
BuiltGameFile build_game_file(const BuildInputs& in, const std::string& path) {
  BuiltGameFile b;
  std::string package;
  json::Value document;
  if (translate_game_file(in, path, b, package, document)) {
    write_output(in, path, b.first, [&](const std::string& target, platform::AtomicFile& f, std::string& e) {
      return json::write_file_uncommitted(target, document, f, e);
    });
  }
  return b;
}

// Shows the game file built on a worker, in the order of the files, and
// puts what was written on its way to its place.
void take_built_file(BuildRun& r, BuiltGameFile& b) {
  if (!b.built) return;
  if (r.kind != Builder::merge_only) ++r.packages;
  if (b.translated) {
    take_output(r, b.first);
  } else {
    report_failure(r, b.err);
  }
  if (r.kind == Builder::merge_only) {
    ++r.packages;
    r.console.progress("产出" + std::to_string(r.packages) + "个文件，词" + std::to_string(r.words) + "个...");
  }
}

// The console lines after the search for `found`, the game files; sets the
// number of files to do.
void start_builder(BuildRun& r, const std::vector<std::string>& found) {
  r.console.print("获取游戏目录对应文件完毕！");
  const std::string n = std::to_string(found.size());
  switch (r.kind) {
    case Builder::full:
      r.console.print("共有" + n + "个文件需要翻译，开始翻译文件...");
      break;
    case Builder::partial:
      r.console.print("取出" + n + "个用于校对，开始校对文件...");
      break;
    case Builder::merge_only:
      r.console.print("共有" + n + "个文件，开始校验文件...");
      break;
  }
  r.package_total = r.kind == Builder::full ? found.size() : r.zeng_dg->size();
}

// A file that could not be put in place is reported once all are done.
void end_builder(BuildRun& r) {
  for (const std::string& failure : r.placing.finish()) {
    ++r.files_failed;
    r.console.error_report(failure);
  }
}

const char* const searching_line = "正在获取游戏目录对应文件，可能需要几分钟，请耐心等候...";

bool run_builder(BuildRun& r, const Collection& map, GameFileSearch* searched, BuildFailures* failures) {
  if (r.game_folder.empty() || r.output_root.empty() || map.empty()) return false;

  std::vector<std::string> found;
  if (searched != nullptr) {
    replay(searched->text, r.console);
    searched->text = HeldLines();
    found = std::move(searched->found);
    r.folders_unlisted = searched->folders_unlisted;
  } else {
    r.console.print(searching_line);
    std::vector<std::string> unlisted;
    SearchOptions options;
    options.listing_failures = &unlisted;
    found = search_all_dir(r.game_folder, english_file_name, &r.console, options);
    r.folders_unlisted = unlisted.size();
  }
  start_builder(r, found);
  // The game files are read, translated and written a few ahead, on worker
  // threads, and shown here in their order, each as its build would show it.
  const BuildInputs& in = r;
  threads::ReadAhead<BuiltGameFile> building(found.size(), threads::ReadAhead<BuiltGameFile>::workers_beside_one(4), 8,
                                             [&in, &found](std::size_t i) { return build_game_file(in, found[i]); });
  for (std::size_t i = 0; i < found.size(); ++i) {
    BuiltGameFile built = building.take(i);
    take_built_file(r, built);
  }
  end_builder(r);
  add_failures(r, failures);
  return true;
}

// One game file on its way from the first build to the verification-number
// build: the first build's document and text, with the places of the
// values of the package's and the Strings' members in the text.
struct FirstBuild {
  std::string package;
  json::Value document;
  std::string text;
  std::vector<json::MarkedValue> places;  // object 0: the package's members, 1: the Strings'
  const json::Object* strings = nullptr;  // null when there are none
};

// The first build's text of a translated document, with the places
// FirstBuild keeps.
void write_marked_text(FirstBuild& d) {
  json::Value* localisation = nullptr;
  json::Value* strings = nullptr;
  std::string ignored;  // the document was checked by the translation
  std::vector<const json::Object*> marked;
  if (find_localisation_package(d.document, localisation, ignored) && localisation != nullptr) {
    marked.push_back(&localisation->members());
    if (find_package_strings(*localisation, strings, ignored) && strings != nullptr) {
      d.strings = &strings->members();
      marked.push_back(d.strings);
    }
  }
  json::append_text_marked(d.text, d.document, marked, d.places);
}

// The verification-number build's text of a document of the first build,
// made from the first build's text: its own `Language` tag, and each text
// that has a number with the prefix put in after its opening quote. Counts
// into `counts` as translate_strings does.
std::string numbered_text(const BuildInputs& r, const FirstBuild& d, FileCounts& counts) {
  std::vector<const std::string*> number_of;  // by position in Strings
  std::size_t added = 0;
  if (d.strings != nullptr) {
    const json::Value* numbers = package_in(*r.keycodes, d.package);
    counts.known += d.strings->size();
    counts.prefixed.reserve(d.strings->size());
    number_of.assign(d.strings->size(), nullptr);
    std::size_t k = 0;
    for (const json::Member& m : *d.strings) {
      const std::string* number = text_in(numbers, m.key);
      if (number != nullptr) {
        number_of[k] = number;
        added += verification_prefix_open.size() + number->size() + verification_prefix_close.size();
      }
      counts.prefixed.push_back(number != nullptr ? 1 : 0);
      ++k;
    }
  }
  std::string language;
  if (r.fix_language.empty()) {
    language = "\"";
    json::append_string_content(language, r.language);
    language += '"';
  }

  std::string out;
  out.reserve(d.text.size() + added + language.size());
  std::size_t from = 0;
  for (const json::MarkedValue& place : d.places) {
    if (place.object == 0) {
      if (language.empty() || place.member->key != "Language") continue;
      out.append(d.text, from, place.begin - from);
      out += language;
      from = place.end;
    } else {
      const std::string* number = number_of[static_cast<std::size_t>(place.member - &*d.strings->begin())];
      if (number == nullptr) continue;
      out.append(d.text, from, place.begin + 1 - from);  // through the opening quote
      json::append_string_content(out, verification_prefix_open);
      json::append_string_content(out, *number);
      json::append_string_content(out, verification_prefix_close);
      from = place.begin + 1;
    }
  }
  out.append(d.text, from, std::string::npos);
  return out;
}

// Reads and translates the game file `path`, and writes the first build's
// file and, from its text, the verification-number build's.
BuiltGameFile build_game_file_pair(const BuildInputs& in, const BuildInputs& numbers, const std::string& path) {
  BuiltGameFile b;
  FirstBuild d;
  if (!translate_game_file(in, path, b, d.package, d.document)) return b;
  write_marked_text(d);
  write_output(in, path, b.first, writing_text(d.text));
  const std::string numbered = numbered_text(numbers, d, b.numbered.counts);
  write_output(numbers, path, b.numbered, writing_text(numbered));
  return b;
}

// The first build as run_builder runs it, and beside it the
// verification-number build `numbers`, whose files are made from the first
// build's text of each document, and which reports on its own console what
// its own run would. The one search's console text goes to both consoles.
// The game files are read, translated and both files written a few ahead
// on worker threads, and shown in order: nothing either build writes is
// read.
bool run_builder_with_numbers(BuildRun& r, BuildRun& numbers, GameFileSearch* searched, BuildFailures* failures) {
  if (r.game_folder.empty() || r.output_root.empty() || r.fin_cn->empty()) return false;

  GameFileSearch search = searched != nullptr ? std::move(*searched) : search_game_files(r.game_folder);
  r.folders_unlisted = search.folders_unlisted;  // one walk for both builds
  replay(search.text, r.console);
  replay(search.text, numbers.console);
  search.text = HeldLines();
  const std::vector<std::string>& found = search.found;
  start_builder(r, found);
  start_builder(numbers, found);

  const BuildInputs& in = r;
  const BuildInputs& numbers_in = numbers;
  threads::ReadAhead<BuiltGameFile> building(
      found.size(), threads::ReadAhead<BuiltGameFile>::workers_beside_one(4), 8,
      [&in, &numbers_in, &found](std::size_t i) { return build_game_file_pair(in, numbers_in, found[i]); });
  for (std::size_t i = 0; i < found.size(); ++i) {
    BuiltGameFile b = building.take(i);
    if (!b.built) continue;
    ++r.packages;
    ++numbers.packages;
    if (b.translated) {
      take_output(r, b.first);
      take_output(numbers, b.numbered);
    } else {
      report_failure(r, b.err);
      report_failure(numbers, b.err);
    }
  }
  end_builder(r);
  end_builder(numbers);
  add_failures(r, failures);
  add_failures(numbers, failures);
  return true;
}

}  // namespace

GameFileSearch search_game_files(const std::string& game_folder) {
  GameFileSearch search;
  Console text(&search.text);
  text.print(searching_line);
  std::vector<std::string> unlisted;
  SearchOptions options;
  options.listing_failures = &unlisted;
  search.found = search_all_dir(game_folder, english_file_name, &text, options);
  search.folders_unlisted = unlisted.size();
  return search;
}

std::string verification_prefix(const std::string& number) {
  return verification_prefix_open + number + verification_prefix_close;
}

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
                      Console& console, BuildFailures* failures, GameFileSearch* searched) {
  BuildRun r({Builder::full, replace_path, build_path, language, fix_language, &fin_cn, nullptr, keycodes, console});
  return run_builder(r, fin_cn, searched, failures);
}

bool build_game_files_bufen(const std::string& replace_path, const std::string& build_path, const Collection& fin_cn,
                            const Collection& zeng_dg_cn, const Collection* keycodes, const std::string& language,
                            const std::string& fix_language, Console& console, BuildFailures* failures,
                            GameFileSearch* searched) {
  BuildRun r(
      {Builder::partial, replace_path, build_path, language, fix_language, &fin_cn, &zeng_dg_cn, keycodes, console});
  return run_builder(r, fin_cn, searched, failures);
}

bool build_game_files_with_numbers(const std::string& replace_path, const std::string& build_path,
                                   const Collection& fin_cn, const Collection* zeng_dg_cn, const Collection& keycodes,
                                   const std::string& language, const std::string& numbers_language,
                                   const std::string& fix_language, Console& console, Console& numbers_console,
                                   GameFileSearch* searched, BuildFailures* failures) {
  const Builder kind = zeng_dg_cn != nullptr ? Builder::partial : Builder::full;
  BuildRun r({kind, replace_path, build_path, language, fix_language, &fin_cn, zeng_dg_cn, nullptr, console});
  BuildRun numbers({kind, replace_path, build_path, numbers_language, fix_language, &fin_cn, zeng_dg_cn, &keycodes,
                    numbers_console});
  return run_builder_with_numbers(r, numbers, searched, failures);
}

bool build_game_files_ronghe(const std::string& files_dir_path, const std::string& build_path,
                             const Collection& zeng_dg, const std::string& language, const std::string& fix_language,
                             Console& console, BuildFailures* failures, GameFileSearch* searched) {
  BuildRun r(
      {Builder::merge_only, files_dir_path, build_path, language, fix_language, nullptr, &zeng_dg, nullptr, console});
  return run_builder(r, zeng_dg, searched, failures);
}
