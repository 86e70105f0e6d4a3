// The whole pipeline on a generated game folder, checked across programs:
// harvester exports, autotrans translates against the stand-in service (in
// process, without the one-second pause), sheetgen lays the texts out, a
// reviewer's corrections are typed into the workbooks, finalizer builds a
// build folder and a merge-only folder, draftmerge merges the latter into a
// colleague's working folder, sheetgen shows the merged translations there,
// and overlayer --apply lays the build onto a copy of the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/autotrans/autotrans.h"
#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "tests/support/scripted_run.h"
#include "tests/standin/standin_service.h"
#include "tests/support/test_support.h"
#include "bao_bao_2/write_excel.h"

namespace {

namespace fs = std::filesystem;
using bao_bao_2::Column;
using bao_bao_2::Row;
using bao_bao_2::Rows;
using test_support::read_text;
using test_support::shell_quoted;
using test_support::TempDir;
using test_support::write_text;

using TextId = std::pair<std::string, std::string>;  // package, key

// Runs a built program without a display (the headless apply takes none
// at all, the others their scripted mode); its output goes below `dir`.
int run_program(const TempDir& dir, const std::string& name, const std::string& arguments) {
  const std::string display = name == "overlayer" ? "-u QT_QPA_PLATFORM " : "QT_QPA_PLATFORM=none ";
  return test_support::run_command(
      "env -u DISPLAY " + display + shell_quoted(test_support::program_path(name)) + " " + arguments,
      dir / (name + ".out"), dir / (name + ".err"));
}
int run_with_answers(const TempDir& dir, const std::string& name, const std::vector<std::string>& answers) {
  std::string text;
  for (const std::string& a : answers) text += a + "\n";
  write_text(dir / (name + ".answers"), text);
  return run_program(dir, name, "--answers " + shell_quoted(dir / (name + ".answers")));
}

Collection read_collection_file(const std::string& path) {
  std::string ignored;
  Console quiet(&ignored);
  return read_include_dictionary(path, quiet);
}

// A member of the "LocalisationPackage" object of a language file (null
// when missing).
json::Value package_member(const std::string& path, const std::string& name) {
  json::Value document;
  std::string err;
  EXPECT_TRUE(json::read_file(path, document, err)) << path << ": " << err;
  json::Value* package = document.is_object() ? document.members().find("LocalisationPackage") : nullptr;
  json::Value* member = package != nullptr && package->is_object() ? package->members().find(name) : nullptr;
  return member != nullptr ? std::move(*member) : json::Value();
}
std::string language_of(const std::string& path) {
  const json::Value language = package_member(path, "Language");
  return language.is_string() ? language.text() : "?";
}
// Strings of a language file: key → text.
std::map<std::string, std::string> strings_of(const std::string& path) {
  std::map<std::string, std::string> strings;
  const json::Value object = package_member(path, "Strings");
  if (object.is_object())
    for (const json::Member& m : object.members())
      if (m.value.is_string()) strings[m.key] = m.value.text();
  return strings;
}

// Every file named `name` below `root`, relative, with "/" separators.
std::vector<std::string> files_named(const std::string& root, const std::string& name) {
  std::vector<std::string> found;
  if (!fs::exists(root)) return found;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename() == name)
      found.push_back(fs::relative(e.path(), root).generic_string());
  return found;
}

// The review rows of the workbooks in `folder`: (package, key) → row.
std::map<TextId, Row> review_rows(const std::string& folder) {
  std::string ignored;
  Console quiet(&ignored);
  std::map<TextId, Row> rows;
  std::string package;
  for (const Row& row : bao_bao_2::read_xlsx_to_array(folder, quiet)) {
    if (row.size() < bao_bao_2::column_count) continue;
    switch (bao_bao_2::review_row_kind(row, !package.empty())) {
      case bao_bao_2::ReviewRowKind::nothing:
        break;
      case bao_bao_2::ReviewRowKind::package_header:
        package = bao_bao_2::package_key_of(row);
        break;
      case bao_bao_2::ReviewRowKind::data:
        rows[{package, cell(row, Column::key)}] = row;
        break;
    }
  }
  return rows;
}

// Rewrites the workbooks of `folder` with `corrections` typed into the
// "人工修正" column, as a reviewer's edit leaves them.
void type_corrections(const std::string& folder, const std::map<TextId, std::string>& corrections) {
  std::string ignored;
  Console quiet(&ignored);
  Rows body;
  std::string package;
  for (Row row : bao_bao_2::read_xlsx_to_array(folder, quiet)) {
    if (row == bao_bao_2::review_header_row()) continue;
    const bao_bao_2::ReviewRowKind kind = bao_bao_2::review_row_kind(row, !package.empty());
    if (kind == bao_bao_2::ReviewRowKind::package_header) package = bao_bao_2::package_key_of(row);
    auto found = kind == bao_bao_2::ReviewRowKind::data && row.size() == bao_bao_2::column_count
                     ? corrections.find({package, cell(row, Column::key)})
                     : corrections.end();
    for (std::string& text : row)
      if (text == bao_bao_2::empty_cell_text) text.clear();
    if (found != corrections.end()) cell(row, Column::manual) = found->second;
    body.push_back(std::move(row));
  }
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".xlsx") fs::remove(e.path());
  bao_bao_2::write_excel(bao_bao_2::review_header_row(), body, folder, quiet);
}

TEST(PipelineAcceptance, ACorrectionTravelsThroughEveryProgram) {
  TempDir dir;
  const std::string game = dir / "game";
  const std::string work = dir / "work";
  const std::string patches = dir / "patches";
  const std::string build = patches + "/build";
  const std::string merge = dir / "merge";
  const std::string colleague = dir / "colleague";
  const std::string applied = dir / "game-applied";

  ASSERT_EQ(run_program(dir, "make_sample_game", shell_quoted(game) + " small"), 0)
      << read_text(dir / "make_sample_game.err");
  write_text(work + "/.keep", "");
  ASSERT_EQ(run_with_answers(dir, "harvester", {game, work}), 0) << read_text(dir / "harvester.err");
  const Collection source = read_collection_file(work + "/原文集.locPak");
  ASSERT_FALSE(source.empty());

  // Machine translation of every text, against the stand-in service.
  standin::Service service;
  std::string err;
  ASSERT_TRUE(service.start(0, err)) << err;
  write_text(dir / "keys.ini", std::string("[user]\napp_id = ") + standin::app_id +
                                   "\nsecret_key = " + standin::secret_key +
                                   "\napi_host = 127.0.0.1:" + std::to_string(service.port()) + "\n");
  ServiceSettings settings;
  settings.pause_ms = 0;
  const test_support::ScriptedRun translated = test_support::run_scripted(
      [&settings](Dialogs& d, Console& c) { return run_autotrans(d, c, settings); }, {work, dir / "keys.ini"});
  ASSERT_EQ(translated.status, 0) << translated.log;
  ASSERT_NE(translated.out.find("存储百度翻译(6/6)！"), std::string::npos) << translated.out;

  ASSERT_EQ(run_with_answers(dir, "sheetgen", {work}), 0) << read_text(dir / "sheetgen.err");

  // Every text of the source collection has a row with its number: the
  // place of the text among all texts, in the collection's order.
  const std::map<TextId, Row> rows = review_rows(work);
  std::size_t n = 0;
  std::vector<TextId> english;  // texts with an English text and one game file
  std::set<std::string> packages_with_one_file;
  {
    std::map<std::string, int> files;
    for (const std::string& rel : files_named(game, "en-US.locPak"))
      ++files[fs::path(rel).parent_path().filename().string()];
    for (const auto& [package, count] : files)
      if (count == 1) packages_with_one_file.insert(package);
  }
  for (const json::Member& package : source) {
    if (!package.value.is_object()) continue;
    for (const json::Member& text : package.value.members()) {
      char number[16];
      std::snprintf(number, sizeof number, "%06zu", n++);
      auto row = rows.find({package.key, text.key});
      ASSERT_NE(row, rows.end()) << package.key << " / " << text.key;
      EXPECT_EQ(row->second[0], number) << package.key << " / " << text.key;
      if (text.value.is_string() && !text.value.text().empty() && packages_with_one_file.count(package.key))
        english.push_back({package.key, text.key});
    }
  }
  EXPECT_EQ(rows.size(), n);

  // Two corrections in two packages.
  ASSERT_GE(english.size(), 2u);
  const TextId first = english.front();
  TextId second;
  for (const TextId& t : english)
    if (t.first != first.first) second = t;
  ASSERT_FALSE(second.first.empty());
  const std::map<TextId, std::string> corrections = {{first, "人工修正一"}, {second, "人工修正二"}};
  type_corrections(work, corrections);

  // The build folder: machine and official texts, verification numbers.
  ASSERT_EQ(
      run_with_answers(dir, "finalizer", {work, game, "yes", build, "no", "yes", "yes", "no", "yes", "no", "yes"}), 0)
      << read_text(dir / "finalizer.err");
  std::map<std::string, std::string> folder_of;  // package → its folder below the game folder
  for (const std::string& rel : files_named(game, "en-US.locPak"))
    folder_of[fs::path(rel).parent_path().filename().string()] = fs::path(rel).parent_path().generic_string();
  const Collection final_collection = read_collection_file(work + "/定稿集.locPak");
  for (const auto& [id, text] : corrections) {
    const std::string folder = build + "/" + folder_of[id.first];
    EXPECT_EQ(strings_of(folder + "/en-US.locPak")[id.second], text);
    EXPECT_EQ(strings_of(folder + "/de-DE.locPak")[id.second], "【" + rows.at(id)[0] + "】" + text);
    const json::Value* package = final_collection.find(id.first);
    const json::Value* pair = package != nullptr && package->is_object() ? package->members().find(id.second) : nullptr;
    ASSERT_TRUE(pair != nullptr && pair->is_array() && pair->items().size() == 2) << id.first << " / " << id.second;
    EXPECT_EQ(pair->items()[1].text(), text);
  }

  // The merge-only folder holds the corrections and nothing else.
  ASSERT_EQ(run_with_answers(dir, "finalizer", {work, game, "yes", merge, "yes", "yes", "no", "yes"}), 0)
      << read_text(dir / "finalizer.err");
  std::map<TextId, std::string> merged;
  for (const std::string& rel : files_named(merge, "en-US.locPak"))
    for (const auto& [key, text] : strings_of(merge + "/" + rel))
      merged[{fs::path(rel).parent_path().filename().string(), key}] = text;
  EXPECT_EQ(merged, corrections);

  // draftmerge takes them into a colleague's working folder, whose next
  // workbooks show them as the final translation.
  fs::create_directories(colleague);
  for (const char* name : {"原文集.locPak", "原译集.locPak", "百度集.locPak"})
    fs::copy_file(work + "/" + name, colleague + "/" + name);
  ASSERT_EQ(run_with_answers(dir, "draftmerge", {merge, colleague, "yes"}), 0) << read_text(dir / "draftmerge.err");
  ASSERT_EQ(run_with_answers(dir, "sheetgen", {colleague}), 0) << read_text(dir / "sheetgen.err");
  const std::map<TextId, Row> next = review_rows(colleague);
  for (const auto& [id, row] : next) {
    auto corrected = corrections.find(id);
    EXPECT_EQ(cell(row, Column::corrected),
              corrected != corrections.end() ? corrected->second : bao_bao_2::empty_cell_text)
        << id.first << " / " << id.second;
  }
  EXPECT_EQ(next.size(), rows.size());

  // overlayer --apply lays the build's English files onto a copy of the game.
  fs::copy(game, applied, fs::copy_options::recursive);
  ASSERT_EQ(run_program(dir, "overlayer",
                        "--apply --cn " + shell_quoted(patches) + " --game " + shell_quoted(applied) + " --no-filter"),
            0)
      << read_text(dir / "overlayer.err");
  // Every game file the apply changed is Chinese now and holds the build's
  // texts of its keys.
  std::size_t changed = 0;
  for (const std::string& rel : files_named(applied, "en-US.locPak")) {
    if (read_text(applied + "/" + rel) == read_text(game + "/" + rel)) continue;
    ++changed;
    EXPECT_EQ(language_of(applied + "/" + rel), "zh-CN") << rel;
    ASSERT_TRUE(fs::exists(build + "/" + rel)) << rel;
    const std::map<std::string, std::string> patch = strings_of(build + "/" + rel);
    std::size_t translated_keys = 0;
    for (const auto& [key, text] : strings_of(applied + "/" + rel)) {
      auto found = patch.find(key);
      if (found == patch.end()) continue;
      EXPECT_EQ(text, found->second) << rel << " " << key;
      ++translated_keys;
    }
    EXPECT_GT(translated_keys, 0u) << rel;
  }
  EXPECT_GT(changed, 0u);
  for (const auto& [id, text] : corrections)
    EXPECT_EQ(strings_of(applied + "/" + folder_of[id.first] + "/en-US.locPak")[id.second], text);
}

}  // namespace
