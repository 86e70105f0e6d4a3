#include "finalizer.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "bao_bao_1/language_package.h"
#include "bao_bao_1/search_all_dir.h"
#include "BaiduTranslate/plain_english.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/xlsx_reader_fixtures.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "bao_bao_2/write_excel.h"
#include "tests/support/json_fixture.h"

namespace {

namespace fs = std::filesystem;
using bao_bao_2::Column;
using bao_bao_2::Row;
using bao_bao_2::Rows;
using test_support::read_text;
using test_support::run_scripted;
using test_support::ScriptedRun;
using test_support::TempDir;
using test_support::write_text;

// ---------------------------------------------------------------------------
// Files

const json::Object* localisation(const json::Value& document) {
  // The returned pointer leads into `document`, so the caller must keep the document in a named
  // variable for as long as it uses the result. Null covers a document that is no object, a
  // missing package entry and an entry of another type.
  if (!document.is_object()) return nullptr;
  const json::Value* package = document.members().find("LocalisationPackage");
  return package != nullptr && package->is_object() ? &package->members() : nullptr;
}

// `Language` and Strings[key] of a language package file ("?" when missing).
std::string language_of(const std::string& path) {
  const json::Value document = read_json(path);
  const json::Object* package = localisation(document);
  const json::Value* language = package ? package->find("Language") : nullptr;
  // A missing package, a missing entry and an entry that is not a string give the same "?", so a
  // failed comparison shows a readable value instead of crashing on a null pointer.
  return language && language->is_string() ? language->text() : "?";
}
// A text that is itself "?" cannot be told from a missing key. The callers that use "?" as the
// sign of a missing key skip such a text, which costs them nothing.
std::string string_of(const std::string& path, const std::string& key) {
  const json::Value document = read_json(path);
  const json::Object* package = localisation(document);
  const json::Value* strings = package ? package->find("Strings") : nullptr;
  const json::Value* text = strings && strings->is_object() ? strings->members().find(key) : nullptr;
  return text && text->is_string() ? text->text() : "?";
}

// Reads the file and turns it into text again, so that it can be compared with pairs_text, which
// goes through the same json::to_text. The layout of the stored file therefore does not matter
// here; tests that need the exact bytes use read_text instead.
std::string collection_text(const std::string& path) {
  std::string ignored;
  Console quiet(&ignored);
  return json::to_text(read_include_dictionary(path, quiet));
}
// The text of a collection of translation pairs.
struct Pair {
  std::string package, key, source, translation;
};
// Builds the expected collection from a flat list. Pairs of one package end up in one inner object
// even when other packages stand between them in the list, as in the partial build test, where k2
// and k1 of the first package are separated by "gone-package".
std::string pairs_text(const std::vector<Pair>& pairs) {
  Collection collection;
  for (const Pair& p : pairs) {
    json::Value& inner = collection.get_or_add(p.package);
    // A package just added is not an object yet. The check matters for the second pair of a
    // package: making a new object without it would throw away the pairs already set.
    if (!inner.is_object()) inner = json::Value::make_object();
    inner.members().set(p.key, json::Value::make_pair(p.source, p.translation));
  }
  return json::to_text(collection);
}

// ---------------------------------------------------------------------------
// The working folder: the small sample game, harvested, with a machine
// collection and an older final collection, laid out by sheetgen, and then
// edited as a reviewer would.

// One text of the sample picked for an edit.
struct Text {
  // `number` stays empty when the text is picked, because the workbooks do not exist yet.
  // make_sample fills it from the matching row after sheetgen has run, and later uses the empty
  // value to notice a text whose row was not found.
  std::string package;
  std::string key;
  std::string source;
  std::string number;
  std::string game_folder;  // the package folder below the game folder, relative
};

// The paths lie inside `dir`, so the sample must live as long as any test reads them. The tests
// treat it as read-only and work on copies.
struct Sample {
  TempDir dir;
  std::string game;  // pristine game folder
  std::string work;  // working folder with the edited workbooks
  Text k1, k2, k3;   // k1, k2 in one package, k3 in another
  std::string p1_folder;
  std::string p2_folder;
  std::string old_final;  // the final collection before any finalizer run
  // Set by the last statement of make_sample. A failed ASSERT there only returns from that
  // function, so this flag is what tells the fixture that the sample is complete.
  bool ready = false;
};

// Null until the first suite setup. The helpers below read it without a check, so they must not be
// called from tests outside the fixture.
Sample* sample = nullptr;

// Runs one of the built programs without a display and returns its status. The arguments go into a
// command line, so callers must quote paths themselves. Both output files have fixed names, so
// err.txt holds the messages of the latest run, and a failure message has to read it before the
// next program starts.
int run_program(const std::string& name, const std::string& arguments) {
  return test_support::run_command(
      "env -u DISPLAY QT_QPA_PLATFORM=none '" + test_support::program_path(name) + "' " + arguments,
      sample->dir / "out.txt", sample->dir / "err.txt");
}

// The package folders (relative to the game folder) of the game's
// "en-US.locPak" files, by package key.
std::map<std::string, std::vector<std::string>> english_folders(const std::string& game) {
  // The package key is the name of the folder that holds the English file. The same name may occur
  // at several places in the game, hence a list for each key; the callers go on only with packages
  // that have exactly one folder.
  std::map<std::string, std::vector<std::string>> folders;
  for (const auto& e : fs::recursive_directory_iterator(game))
    if (e.is_regular_file() && e.path().filename() == "en-US.locPak")
      folders[e.path().parent_path().filename().string()].push_back(
          fs::relative(e.path().parent_path(), game).generic_string());
  return folders;
}

// Writes the rows back as a workbook set, as a reviewer's edit would leave
// them: the header rows dropped, "None" as empty cells.
void rewrite_workbooks(const std::string& folder, Rows rows) {
  // write_excel receives the header row separately, so the header rows found among the data are
  // dropped below. Kept in the body, they would be written a second time as ordinary rows.
  const Row header = bao_bao_2::review_header_row();
  Rows body;
  for (Row& row : rows) {
    if (row == header) continue;
    // The reader shows an empty cell as a fixed text. Written back unchanged, that text would
    // become real cell content, for instance a manual correction on a row nobody edited.
    for (std::string& cell : row)
      if (cell == bao_bao_2::empty_cell_text) cell.clear();
    body.push_back(std::move(row));
  }
  // The old workbooks must go before the new ones are written to the same folder: removing them
  // afterwards would delete the new set too, and leaving them would let unedited rows be read next
  // to the edited ones.
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".xlsx") fs::remove(e.path());
  std::string ignored;
  Console quiet(&ignored);
  bao_bao_2::write_excel(header, body, folder, quiet);
}

// The steps depend on each other. The harvester needs the game, the picks need the harvested
// source collection, sheetgen must find the machine and the older final collection in place, and
// the edits need sheetgen's workbooks. The ASSERT macros return early from this function, which
// leaves `ready` false.
void make_sample() {
  sample = new Sample;
  Sample& s = *sample;
  s.game = s.dir / "game";
  s.work = s.dir / "work";
  ASSERT_EQ(run_program("make_sample_game", "'" + s.game + "' small"), 0) << read_text(s.dir / "err.txt");
  // A placeholder file, so that the working folder exists before the harvester is pointed at it.
  write_text(s.work + "/.keep", "");
  // The answers file has one answer per line in the order of the dialogs: the game folder first,
  // then the working folder.
  write_text(s.dir / "harvester.txt", s.game + "\n" + s.work + "\n");
  // `/` binds more tightly than `+`, so the path is joined first and the quotes are put around the
  // finished path.
  ASSERT_EQ(run_program("harvester", "--answers '" + s.dir / "harvester.txt" + "'"), 0);

  std::string ignored;
  Console quiet(&ignored);
  const Collection source = read_include_dictionary(s.work + "/原文集.locPak", quiet);
  const auto folders = english_folders(s.game);
  // Texts that the one English file of their package holds: two of one
  // package (k1, k2), one of another (k3).
  std::vector<Text> picked;
  // Looks for one package with two usable texts and a later one with at least one. If successive
  // packages have 1, 2, 0 and 1 usable texts, k1 and k2 come from the second package and k3 from
  // the fourth; the first is passed over because it cannot supply both k1 and k2.
  for (const json::Member& package : source) {
    auto found = folders.find(package.key);
    // With exactly one English folder it is clear which file a run must change, so a test can
    // check a text by looking in a single place.
    if (found == folders.end() || found->second.size() != 1 || !package.value.is_object()) continue;
    const std::string file = s.game + "/" + found->second[0] + "/en-US.locPak";
    std::vector<Text> usable;
    for (const json::Member& text : package.value.members()) {
      // The source collection may hold a key that this English file does not. Such a text would
      // never show up in the file the tests read, so it is not picked.
      if (!text.value.is_string() || text.value.text().empty() || string_of(file, text.key) == "?") continue;
      usable.push_back({package.key, text.key, text.value.text(), "", found->second[0]});
      // Two are enough for k1 and k2, and the second package needs just one.
      if (usable.size() == 2) break;
    }
    if (picked.empty() && usable.size() == 2) {
      picked = usable;
    } else if (!picked.empty() && !usable.empty()) {
      picked.push_back(usable[0]);
      break;
    }
  }
  // Stops here when the game has too few suitable texts; the three index accesses below would
  // otherwise run past the end.
  ASSERT_EQ(picked.size(), 3u);
  s.k1 = picked[0];
  s.k2 = picked[1];
  s.k3 = picked[2];
  // The tests rely on this split: k1 and k2 show how two kinds of edit meet in one file, k3 that a
  // second package is handled as well.
  ASSERT_EQ(s.k1.package, s.k2.package);
  ASSERT_NE(s.k1.package, s.k3.package);
  s.p1_folder = s.k1.game_folder;
  s.p2_folder = s.k3.game_folder;

  // A machine translation for every text, and an older final collection
  // with a pair for k2 and one for a package no row carries.
  Collection machine;
  // The machine text is the source text with a prefix, so it differs from the source and a test
  // can tell which of the two reached a game file.
  for (const json::Member& package : source) {
    if (!package.value.is_object()) continue;
    json::Object pairs;
    for (const json::Member& text : package.value.members())
      if (text.value.is_string())
        pairs.set(text.key, json::Value::make_pair(text.value.text(), "机：" + text.value.text()));
    machine.set(package.key, json::Value::make_object(std::move(pairs)));
  }
  // Written before sheetgen runs, so that its workbooks can show the machine texts.
  write_include_dictionary(s.work + "/百度集.locPak", machine, quiet);
  Collection old_final;
  json::Object p1;
  // k2 alone gets an older final translation. The reviewer later corrects it, so a run shows
  // whether the older pair is replaced or kept: a full build stores the new text, a partial one
  // keeps this pair.
  p1.set(s.k2.key, json::Value::make_pair(s.k2.source, "旧定稿二"));
  old_final.set(s.k1.package, json::Value::make_object(std::move(p1)));
  // This package has no rows in the workbooks. It tells a full run, which drops it, from a partial
  // run, which must keep it.
  json::Object gone;
  gone.set("x", json::Value::make_pair("Gone", "已删"));
  old_final.set("gone-package", json::Value::make_object(std::move(gone)));
  write_include_dictionary(s.work + "/定稿集.locPak", old_final, quiet);
  // The exact bytes as written, for the tests that demand an untouched file and not merely equal
  // content.
  s.old_final = read_text(s.work + "/定稿集.locPak");

  write_text(s.dir / "sheetgen.txt", s.work + "\n");
  ASSERT_EQ(run_program("sheetgen", "--answers '" + s.dir / "sheetgen.txt" + "'"), 0) << read_text(s.dir / "err.txt");

  // The reviewer's edits: a manual correction of k1 and k3, a corrected
  // final translation of k2 (sheetgen showed the old one).
  Rows rows = bao_bao_2::read_xlsx_to_array(s.work, quiet);
  // Rows do not name their package. A package header row sets it for the rows that follow, so it
  // has to be carried from row to row.
  std::string package;
  for (Row& row : rows) {
    ASSERT_EQ(row.size(), 8u);
    if (bao_bao_2::is_package_header(row)) package = bao_bao_2::package_key_of(row);
    for (Text* t : {&s.k1, &s.k2, &s.k3}) {
      // The key alone is not enough, since two packages may use the same key; package and key
      // together pick out the row.
      if (package != t->package || cell(row, Column::key) != t->key) continue;
      t->number = cell(row, Column::number);
      if (t == &s.k1) cell(row, Column::manual) = "人工一";
      if (t == &s.k2) {
        // Proves that sheetgen carried the older final translation into the corrected column. If
        // it had not, the edit below would fill an empty cell and no longer stand for a
        // correction.
        EXPECT_EQ(cell(row, Column::corrected), "旧定稿二");
        cell(row, Column::corrected) = "定稿二";
      }
      if (t == &s.k3) cell(row, Column::manual) = "人工三";
    }
  }
  // Also shows that each of the three rows was found, as a text without its row still has an empty
  // number.
  for (const Text* t : {&s.k1, &s.k2, &s.k3}) ASSERT_EQ(t->number.size(), 6u) << t->key;
  rewrite_workbooks(s.work, std::move(rows));
  s.ready = true;
}

class Finalizer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The pointer check makes the sample once per process, even if the suite setup runs again, as
    // it does when the tests are repeated.
    if (sample == nullptr) make_sample();
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so an incomplete sample gives
    // this message instead of misleading failures further on.
    ASSERT_TRUE(sample != nullptr && sample->ready) << "the sample working folder could not be made";
    game = dir / "game";
    work = dir / "work";
    // Only the path is set. The folder is not made here, because several tests check that a
    // stopped run did not create it.
    build = dir / "build";
    fs::copy(sample->game, game, fs::copy_options::recursive);
    fs::copy(sample->work, work, fs::copy_options::recursive);
  }

  // The package folders are stored relative to the game folder, so the same call finds a file in
  // the test's game copy, in the sample's pristine game or in a build folder, which repeats the
  // game's layout.
  std::string game_file(const std::string& root, const std::string& folder, const char* name) const {
    return root + "/" + folder + "/" + name;
  }
  std::string p1(const std::string& root, const char* name) const { return game_file(root, sample->p1_folder, name); }
  std::string p2(const std::string& root, const char* name) const { return game_file(root, sample->p2_folder, name); }

  TempDir dir;
  std::string game;
  std::string work;
  std::string build;
};

// Functions and not global references, because `sample` is still null when globals are
// initialised.
const Text& k1() { return sample->k1; }
const Text& k2() { return sample->k2; }
const Text& k3() { return sample->k3; }

// The final collection a full run stores: the pairs of the two edited
// columns, and nothing of the older collection but what a row carries.
std::string full_run_collection() {
  return pairs_text({{k1().package, k1().key, k1().source, "人工一"},
                     {k2().package, k2().key, k2().source, "定稿二"},
                     {k3().package, k3().key, k3().source, "人工三"}});
}

// ---------------------------------------------------------------------------
// Runs on the sample

TEST_F(Finalizer, InPlaceReplacesTheEnglishFilesAndStoresEveryPair) {
  // Official and machine texts on, no font fix, no numbers, no French.
  const ScriptedRun r = run_scripted(run_finalizer, {work, game, "no", "yes", "yes", "no", "no", "no", "yes"});
  // The log is added to the message because it holds the dialogs and any error box, which usually
  // tell at which step the run stopped.
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(string_of(p1(game, "en-US.locPak"), k1().key), "人工一");
  EXPECT_EQ(string_of(p1(game, "en-US.locPak"), k2().key), "定稿二");
  EXPECT_EQ(string_of(p2(game, "en-US.locPak"), k3().key), "人工三");
  EXPECT_EQ(language_of(p1(game, "en-US.locPak")), "en-US");
  // No French or German file changed; no temporary file left behind.
  const auto before = test_support::file_snapshot(sample->game);
  const auto after = test_support::file_snapshot(game);
  // Equal counts together with the search for each old path below prove that the set of files is
  // the same. Comparing contents alone would miss a file the run had added.
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [path, content] : before) {
    ASSERT_TRUE(after.count(path)) << path;
    // The English files are meant to change in this run, so their contents are exempt; their
    // presence is still checked just above.
    if (fs::path(path).filename() != "en-US.locPak") {
      EXPECT_EQ(after.at(path), content) << path;
    }
  }
  EXPECT_EQ(collection_text(work + "/定稿集.locPak"), full_run_collection());
  EXPECT_NE(r.out.find("\n开始修改原语言文件...\n"), std::string::npos);
  // Verification numbers were declined, so the second build that writes them must not be
  // announced.
  EXPECT_EQ(r.out.find("开始输出校验码文件"), std::string::npos);
  EXPECT_NE(r.out.find("\n修改原语言文件完成！\n"), std::string::npos);
  // Cuts the log from the last information box to its end, so the comparison also fails if any
  // other dialog follows the closing box.
  EXPECT_EQ(r.log.substr(r.log.rfind("[info]")), "[info] 完成 | 操作已完成！祝你游戏愉快！\n");
}

// The game folder is walked while the workbooks are read, except when the
// workbook folder lies within it: the walk then comes after the final
// collection is stored, and finds it, as a walk at its place in the run.
TEST_F(Finalizer, AWorkbookFolderInsideTheGameFolderIsWalkedAfterTheStore) {
  const std::string inside = game + "/work";
  fs::copy(work, inside, fs::copy_options::recursive);
  fs::remove(inside + "/定稿集.locPak");
  const ScriptedRun r = run_scripted(run_finalizer, {inside, game, "no", "yes", "yes", "no", "no", "no", "yes"});
  ASSERT_EQ(r.status, 0) << r.log;
  ASSERT_TRUE(fs::exists(inside + "/定稿集.locPak"));
  std::string walk;
  Console text(&walk);
  search_all_dir(game, english_file_name, &text);
  text.flush();
  const std::size_t from = r.out.find("正在获取游戏目录对应文件");
  ASSERT_NE(from, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(walk, from), std::string::npos) << walk << "\n---\n" << r.out.substr(from);
}

// The official and machine texts reach the game files by the priority: the
// machine text where the official one is missing or plain English.
TEST_F(Finalizer, InPlaceTakesOfficialAndMachineTexts) {
  const ScriptedRun r = run_scripted(run_finalizer, {work, game, "no", "yes", "yes", "no", "no", "no", "yes"});
  ASSERT_EQ(r.status, 0);
  std::string ignored;
  Console quiet(&ignored);
  const Rows rows = bao_bao_2::read_xlsx_to_array(work, quiet);
  const auto folders = english_folders(game);
  std::size_t official = 0;
  std::size_t machine = 0;
  std::string package;
  for (const Row& row : rows) {
    // The second argument tells whether a package header has been seen, since a row cannot be
    // assigned to a package before the first header.
    const bao_bao_2::ReviewRowKind kind = bao_bao_2::review_row_kind(row, !package.empty());
    if (kind == bao_bao_2::ReviewRowKind::package_header) package = bao_bao_2::package_key_of(row);
    // Manual and corrected texts come before the official and machine ones, so their rows say
    // nothing about the lower priorities.
    if (kind != bao_bao_2::ReviewRowKind::data || bao_bao_2::has_value(row, Column::manual) ||
        bao_bao_2::has_value(row, Column::corrected))
      continue;
    auto found = folders.find(package);
    if (found == folders.end() || found->second.size() != 1) continue;
    const std::string& key = cell(row, Column::key);
    const std::string shown = string_of(game + "/" + found->second[0] + "/en-US.locPak", key);
    // The English file does not hold this key, so there is nothing to compare.
    if (shown == "?") continue;
    // A result that is not empty marks the official text as plain English. Such a text does not
    // count as a translation, and the machine text takes its place.
    const bool plain = !check_en_key_work(cell(row, Column::official)).empty();
    if (!plain) {
      EXPECT_EQ(shown, cell(row, Column::official)) << package << " " << key;
      ++official;
    } else if (bao_bao_2::has_value(row, Column::machine)) {
      EXPECT_EQ(shown, cell(row, Column::machine)) << package << " " << key;
      ++machine;
    }
  }
  // Without these two counts the test would also pass if no row had reached one of the
  // comparisons.
  EXPECT_GT(official, 0u);
  EXPECT_GT(machine, 0u);
}

// The answers run in the order of the questions: workbook folder, game folder, build into a
// folder, machine texts, official texts, font fix, verification numbers, French, confirmation.
// Here the two sources of other translations are off and the last three options are on.
TEST_F(Finalizer, InPlaceFrenchOverrideWithNumbersAndFontFix) {
  const ScriptedRun r = run_scripted(run_finalizer, {work, game, "no", "no", "no", "yes", "yes", "yes", "yes"});
  ASSERT_EQ(r.status, 0) << r.log;
  // The English files stay as the game ships them.
  EXPECT_EQ(read_text(p1(game, "en-US.locPak")), read_text(p1(sample->game, "en-US.locPak")));
  // With French chosen, the translations go to the French file. Its Language entry reads "zh-CN"
  // because of the font fix; without the fix the in-place run above keeps "en-US".
  EXPECT_EQ(string_of(p1(game, "fr-FR.locPak"), k1().key), "人工一");
  EXPECT_EQ(language_of(p1(game, "fr-FR.locPak")), "zh-CN");
  // The German files carry the verification numbers, also in front of the
  // game's own texts.
  EXPECT_EQ(string_of(p1(game, "de-DE.locPak"), k1().key), "【" + k1().number + "】人工一");
  EXPECT_EQ(string_of(p1(game, "de-DE.locPak"), k2().key), "【" + k2().number + "】定稿二");
  EXPECT_EQ(string_of(p2(game, "de-DE.locPak"), k3().key), "【" + k3().number + "】人工三");
  EXPECT_EQ(language_of(p2(game, "de-DE.locPak")), "zh-CN");
  EXPECT_EQ(string_of(p1(game, "fr-FR.locPak"), k2().key), "定稿二");
  const std::size_t first = r.out.find("开始修改原语言文件...");
  const std::size_t second = r.out.find("\n开始输出校验码文件！\n");
  // Must stop here when the message is missing: npos is the largest value, so the comparison of
  // `first` with `second` would then pass for the wrong reason.
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, r.out.find("\n修改原语言文件完成！"));
}

// A build into a folder adds two answers after its "yes": the folder itself and whether only
// manual corrections are wanted. With machine and official texts off, only the two packages with
// edited rows have anything to write.
TEST_F(Finalizer, FullBuildWritesOnlyPackagesWithFinalTexts) {
  const ScriptedRun r =
      run_scripted(run_finalizer, {work, game, "yes", build, "no", "no", "no", "no", "yes", "no", "yes"});
  ASSERT_EQ(r.status, 0) << r.log;
  // A build into a folder takes the game files as its source, so not one of them may differ
  // afterwards.
  EXPECT_EQ(test_support::file_snapshot(game), test_support::file_snapshot(sample->game));
  std::vector<std::string> written;
  for (const auto& [path, content] : test_support::file_snapshot(build)) written.push_back(path);
  std::vector<std::string> expected = {sample->p1_folder + "/de-DE.locPak", sample->p1_folder + "/en-US.locPak",
                                       sample->p2_folder + "/de-DE.locPak", sample->p2_folder + "/en-US.locPak"};
  // Which of the two package folders sorts first depends on the sample, so the expected list is
  // sorted to match the order of the snapshot.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(written, expected);
  EXPECT_EQ(string_of(p1(build, "en-US.locPak"), k2().key), "定稿二");
  // The font fix was declined, so the Language entry keeps the value of the English file.
  EXPECT_EQ(language_of(p1(build, "en-US.locPak")), "en-US");
  EXPECT_EQ(string_of(p1(build, "de-DE.locPak"), k1().key), "【" + k1().number + "】人工一");
  EXPECT_EQ(collection_text(work + "/定稿集.locPak"), full_run_collection());
  EXPECT_NE(r.out.find("\n打包新语言文件完成！\n"), std::string::npos);
}

// "Yes" to manual corrections only brings one more question, whether the files are just for
// merging, so this list has twelve answers where the full build has eleven. The first package has
// a manual correction in k1, and its file also receives k2's corrected text.
TEST_F(Finalizer, PartialBuildMergesOnlyTheManualCorrections) {
  const ScriptedRun r =
      run_scripted(run_finalizer, {work, game, "yes", build, "yes", "no", "no", "no", "yes", "no", "no", "yes"});
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(string_of(p1(build, "en-US.locPak"), k1().key), "人工一");
  EXPECT_EQ(string_of(p1(build, "en-US.locPak"), k2().key), "定稿二");
  // The font fix is on in this run, so even the English file names "zh-CN".
  EXPECT_EQ(language_of(p1(build, "en-US.locPak")), "zh-CN");
  EXPECT_EQ(string_of(p2(build, "en-US.locPak"), k3().key), "人工三");
  // Untouched pairs stay, the corrections are merged in; the corrected final
  // translation of k2 reaches the files but not the collection.
  EXPECT_EQ(collection_text(work + "/定稿集.locPak"), pairs_text({{k1().package, k2().key, k2().source, "旧定稿二"},
                                                                  {"gone-package", "x", "Gone", "已删"},
                                                                  {k1().package, k1().key, k1().source, "人工一"},
                                                                  {k3().package, k3().key, k3().source, "人工三"}}));
}

// A run for merging skips the questions on machine texts, official texts, numbers and French:
// after the two "yes" answers only the font fix and the confirmation follow. A change in the
// questions asked would shift the answers and break the run.
TEST_F(Finalizer, MergeOnlyBuildWritesTheCorrectionsAsEnglishFiles) {
  for (const bool font_fix : {true, false}) {
    SCOPED_TRACE(font_fix ? "font fix" : "no font fix");
    // Removes the files of the round before, so the list of written files below belongs to this
    // round alone.
    fs::remove_all(build);
    const ScriptedRun r =
        run_scripted(run_finalizer, {work, game, "yes", build, "yes", "yes", font_fix ? "yes" : "no", "yes"});
    ASSERT_EQ(r.status, 0) << r.log;
    std::vector<std::string> written;
    for (const auto& [path, content] : test_support::file_snapshot(build)) written.push_back(path);
    std::vector<std::string> expected = {sample->p1_folder + "/en-US.locPak", sample->p2_folder + "/en-US.locPak"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    const std::string file = p1(build, "en-US.locPak");
    EXPECT_EQ(language_of(file), font_fix ? "zh-CN" : "en-US");
    const json::Value document = read_json(file);
    const json::Value* strings = localisation(document) ? localisation(document)->find("Strings") : nullptr;
    ASSERT_TRUE(strings != nullptr && strings->is_object());
    // k1 is the one manual correction of this package. k2 has only a corrected final text, so it
    // must be absent here, unlike in the partial build.
    ASSERT_EQ(strings->members().size(), 1u);
    EXPECT_EQ(string_of(file, k1().key), "人工一");
    for (const char* unasked : {"是否使用百度汉化文件", "是否使用官方中文", "选择是否添加校验码", "是否选择覆盖法语"})
      EXPECT_EQ(r.log.find(unasked), std::string::npos) << unasked;
  }
}

TEST_F(Finalizer, NoAtTheConfirmationReadsAndWritesNothing) {
  const ScriptedRun r = run_scripted(run_finalizer, {work, game, "no", "yes", "yes", "yes", "yes", "yes", "no"});
  EXPECT_EQ(r.status, 0);
  // The output must end with the confirmation prompt, so nothing was announced after the No.
  EXPECT_EQ(r.out.substr(r.out.size() - std::string("确认是否执行操作\n").size()), "确认是否执行操作\n");
  EXPECT_EQ(r.log.find("[info] 完成"), std::string::npos);
  EXPECT_EQ(test_support::file_snapshot(game), test_support::file_snapshot(sample->game));
  EXPECT_EQ(test_support::file_snapshot(work), test_support::file_snapshot(sample->work));
}

// The text of a box as the scripted dialogs log it: line ends as "\\n".
std::string logged(std::string text) {
  // The search goes on two characters later because one line end has become two characters. In
  // "a", line end, "b", line end, the first is replaced at 1 and the next search starts at 3, on
  // the "b".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.replace(at, 1, "\\n");
  return text;
}

// The last dialog of a run, as logged.
std::string last_dialog(const ScriptedRun& r) { return r.log.substr(r.log.rfind("\n[", r.log.size() - 2) + 1); }

// A build folder equal to the game folder, inside it or around it ends the
// run at once with an error box and status 1: nothing is read or written.
// Any other folder passes, also one whose name begins with the game folder's.
TEST_F(Finalizer, BuildFolderEqualToOrNestedWithTheGameFolderIsRefused) {
  const std::string equal_box = "[error] 错误 | 打包文件夹的位置不能与MFS的90G下载文件夹的位置相同！\n";
  const std::string nested_box = "[error] 错误 | " + logged(texts::finalizer::nested_folders) + "\n";
  // The link lies outside the game folder but leads into it, so a check that compared only the
  // path text would accept the build folder below it.
  fs::create_directory_symlink(game + "/" + sample->p1_folder, dir / "link-into-game");
  struct Case {
    const char* what;
    std::string game_folder, build_folder;
    std::string box;  // empty: accepted
  };
  // An empty box marks a folder that must be accepted. Two cancelled pickers give equal empty
  // paths and so the "equal" message, while the game folder with a trailing slash is reported as
  // nested. The "-build" case guards against a plain prefix comparison, which would take a
  // neighbouring folder for one inside the game.
  const Case cases[] = {
      {"the game folder itself", game, game, equal_box},
      {"both pickers cancelled", "", "", equal_box},
      {"inside the game folder", game, game + "/build", nested_box},
      {"deep inside, not made yet", game, game + "/" + sample->p1_folder + "/out/more", nested_box},
      {"the game folder with a trailing slash", game, game + "/", nested_box},
      {"around the game folder", game, dir.path(), nested_box},
      {"inside the game folder through a link", game, dir / "link-into-game/build", nested_box},
      {"beside it, the name beginning alike", game, game + "-build", ""},
      {"cancelled build picker", game, "", ""},
  };
  // One list of answers serves both outcomes. A refused run uses the first four and stops; an
  // accepted one goes on through the remaining questions and ends at the final "no", so it writes
  // nothing either.
  for (const Case& c : cases) {
    const ScriptedRun r = run_scripted(
        run_finalizer, {work, c.game_folder, "yes", c.build_folder, "no", "no", "no", "no", "no", "no", "no"});
    if (c.box.empty()) {
      EXPECT_EQ(r.status, 0) << c.what << "\n" << r.log;
      // Reaching the confirmation shows that the folder was accepted; status 0 alone would not say
      // how far the run came.
      EXPECT_NE(r.log.find("[question] 确认是否执行操作"), std::string::npos) << c.what;
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(last_dialog(r), c.box) << c.what;
    // The output must end at the prompt for the build folder: the refusal comes before the chosen
    // folder is even printed.
    EXPECT_EQ(r.out.substr(r.out.size() - std::string("请选择打包游戏的输出位置\n").size()),
              "请选择打包游戏的输出位置\n")
        << c.what;
  }
  EXPECT_EQ(test_support::file_snapshot(work), test_support::file_snapshot(sample->work));
  fs::remove(dir / "link-into-game");
  EXPECT_EQ(test_support::file_snapshot(game), test_support::file_snapshot(sample->game));
  EXPECT_FALSE(fs::exists(game + "/build"));
}

// ---------------------------------------------------------------------------
// Runs that fail: an error box that says what failed, status 1.

const std::vector<std::string> in_place_answers(const std::string& work, const std::string& game) {
  // A confirmed run over the game's own files with machine and official texts on and font fix,
  // numbers and French off. The failure tests use it where a run would succeed but for the fault
  // they set up.
  return {work, game, "no", "yes", "yes", "no", "no", "no", "yes"};
}

// Any found workbook that cannot be read stops the run before anything is
// stored or built: the rows it holds would be missing from the final
// collection, which a full run replaces whole.
TEST_F(Finalizer, AWorkbookThatCannotBeReadStopsTheRunBeforeAnythingIsWritten) {
  // Taken before the test adds its own file, so each round can prove that the folder is back in
  // this state.
  const auto work_before = test_support::file_snapshot(work);
  for (const bao_bao_2::fixtures::HostileWorkbook& h : bao_bao_2::fixtures::hostile_workbooks()) {
    // The name must not be taken by a workbook of the sample: the file is removed after each
    // round, and the folder is then compared with the first snapshot.
    const std::string hostile = work + "/翻译参照表02.xlsx";
    write_text(hostile, h.bytes);
    const ScriptedRun r = run_scripted(run_finalizer, in_place_answers(work, game));
    EXPECT_EQ(r.status, 1) << h.kind;
    const std::string box = last_dialog(r);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // box begins with the text.
    EXPECT_EQ(box.rfind("[error] 错误 | 有1个xlsx表格无法读取。", 0), 0u) << h.kind << "\n" << box;
    EXPECT_NE(box.find("\\n" + hostile + "\\n原因："), std::string::npos) << h.kind << "\n" << box;
    EXPECT_NE(box.find(h.reason), std::string::npos) << h.kind << "\n" << box;
    EXPECT_NE(r.out.find("\nxlsx整理完毕！\n有1个xlsx表格无法读取，本次不储存定稿，也不生成语言文件！\n"),
              std::string::npos)
        << h.kind << "\n"
        << r.out;
    // The store step must not even be announced, since the rows are incomplete.
    EXPECT_EQ(r.out.find("正在储存定稿"), std::string::npos) << h.kind;
    EXPECT_EQ(r.log.find("[info] 完成"), std::string::npos) << h.kind;
    // Has to happen before the comparison, as this file was put there by the test and not by the
    // run.
    fs::remove(hostile);
    EXPECT_EQ(test_support::file_snapshot(work), work_before) << h.kind;
    EXPECT_EQ(test_support::file_snapshot(game), test_support::file_snapshot(sample->game)) << h.kind;
  }

  // Every one of several is named, in reading order, each with its reason.
  const auto hostile = bao_bao_2::fixtures::hostile_workbooks();
  // Two kinds with their own reasons, one in the working folder and one in a folder below it, so
  // the box has to match each path with the right reason.
  write_text(work + "/翻译参照表02.xlsx", hostile[0].bytes);
  write_text(work + "/old/翻译参照表01.xlsx", hostile.back().bytes);
  const ScriptedRun r =
      run_scripted(run_finalizer, {work, game, "yes", build, "no", "no", "no", "no", "yes", "yes", "yes"});
  EXPECT_EQ(r.status, 1);
  const std::string box = last_dialog(r);
  const std::size_t first = box.find(work + "/翻译参照表02.xlsx\\n原因：");
  const std::size_t second = box.find(work + "/old/翻译参照表01.xlsx\\n原因：");
  EXPECT_EQ(box.rfind("[error] 错误 | 有2个xlsx表格无法读取。", 0), 0u) << box;
  ASSERT_NE(first, std::string::npos) << box;
  ASSERT_NE(second, std::string::npos) << box;
  // The file named 02 comes first although 01 sorts before it: the working folder itself is read
  // before the folder inside it.
  EXPECT_LT(first, second);
  // Searching from the position of the path makes sure the reason stands after its own workbook
  // and not merely somewhere earlier in the box.
  EXPECT_NE(box.find(hostile[0].reason, first), std::string::npos) << box;
  EXPECT_NE(box.find(hostile.back().reason, second), std::string::npos) << box;
  EXPECT_EQ(read_text(work + "/定稿集.locPak"), sample->old_final);
  EXPECT_FALSE(fs::exists(build));
}

// An office program's lock files hold no rows: they are reported and the run
// goes on as if they were not there.
TEST_F(Finalizer, LockFilesAreReportedAndTheRunGoesOn) {
  // The length is given because the text contains zero bytes, at which a plain conversion would
  // stop. The 12 bytes are the leading byte, the eight letters, the two zeros and the literal's
  // own closing zero; with 150 spaces the file has 162 bytes.
  write_text(work + "/~$翻译参照表01.xlsx", std::string("\x0Freviewer\0\0", 12) + std::string(150, ' '));
  // This second form has a "#" after the workbook ending, so its extension is not ".xlsx", yet the
  // run is expected to report it too.
  write_text(work + "/.~lock.翻译参照表01.xlsx#", ",reviewer,host,16.12.2026 04:20,file:///home/r;\n");
  const ScriptedRun r = run_scripted(run_finalizer, in_place_answers(work, game));
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.out.find("------- error:\n无法读取表格“" + work + "/~$翻译参照表01.xlsx”"), std::string::npos);
  EXPECT_NE(r.out.find("------- error:\n无法读取表格“" + work + "/.~lock.翻译参照表01.xlsx#”"), std::string::npos);
  // The complete result is required, which shows that the lock files neither stopped the run nor
  // cost it any rows.
  EXPECT_EQ(collection_text(work + "/定稿集.locPak"), full_run_collection());
  EXPECT_EQ(string_of(p1(game, "en-US.locPak"), k1().key), "人工一");
  EXPECT_EQ(last_dialog(r), "[info] 完成 | 操作已完成！祝你游戏愉快！\n");
}

// A final collection that cannot be written (a read-only folder, a full
// disk) ends the run with an error box; nothing is built over it.
TEST_F(Finalizer, AFinalCollectionThatCannotBeStoredStopsTheRun) {
  const std::string final_path = work + "/定稿集.locPak";
  // The two rounds store in different ways: a full run replaces the collection, a partial one
  // merges into it. Both must treat a refused write as the end of the run.
  for (const bool partial : {false, true}) {
    SCOPED_TRACE(partial ? "partial: the corrections merged in" : "full: the whole collection");
    fs::remove_all(build);
    // Declared outside the inner block so that the result outlives the refusal.
    ScriptedRun r;
    {
      // Opening this path for writing fails while the object exists. The block ends right after
      // the run, so the refusal does not reach the checks or the next round.
      const test_support::Refused refused(platform::Operation::open_for_writing, {final_path});
      r = run_scripted(run_finalizer, partial ? std::vector<std::string>{work, game, "yes", build, "yes", "no", "no",
                                                                         "no", "no", "no", "no", "yes"}
                                              : in_place_answers(work, game));
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(last_dialog(r), "[error] 错误 | " +
                                  logged(std::string(texts::finalizer::store_failed_opening) + "\n" + final_path +
                                         "\n" + texts::finalizer::store_failed_closing) +
                                  "\n");
    EXPECT_NE(r.out.find("正在储存定稿...\n------- error:\n" +
                         texts::file_step(texts::FileStep::open_for_writing, final_path)),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n储存定稿失败！\n"), std::string::npos);
    EXPECT_EQ(r.out.find("储存定稿完成！"), std::string::npos);
    // The start messages of the builds share this ending, so one search rules them out.
    EXPECT_EQ(r.out.find("语言文件..."), std::string::npos) << "no build started";
    // Byte for byte the older file: a failed store must not leave a shortened or empty collection
    // in its place.
    EXPECT_EQ(read_text(final_path), sample->old_final);
    EXPECT_EQ(test_support::file_snapshot(game), test_support::file_snapshot(sample->game));
    EXPECT_FALSE(fs::exists(build));
  }
}

// Language files that could not be built end the run with an error box that
// counts them; the final collection stays stored, as it holds settled work.
TEST_F(Finalizer, LanguageFilesThatCannotBeBuiltFailTheRunAfterTheStore) {
  // The game files of the first package: its English file, and a copy beside
  // it when there is one, which is built to the same place.
  std::size_t p1_files = 0;
  // Counts names that contain "en-US.locPak", so a copy with a longer name is included.
  // english_folders accepts only the exact name, which is why a package with such a copy can still
  // have been picked for the sample.
  for (const auto& e : fs::directory_iterator(fs::u8path(p1(sample->game, ""))))
    if (e.path().filename().string().find("en-US.locPak") != std::string::npos) ++p1_files;
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    platform::Operation refused_operation;
    std::string refused_path;   // empty: none
    std::string blocking_file;  // empty: none
    // The expected numbers of failed files and unreadable folders. Both appear on the console,
    // while the error box mentions only those above zero.
    std::size_t files, folders;
  };
  // The case that uses this path first puts an ordinary file at "blocked", so no folder can be
  // made beneath it and each write fails without any simulated refusal.
  const std::string blocked_build = dir / "blocked/build";
  // The blocked build writes French and German for each English file of the first package and for
  // the one of the second. With two files in the first package that makes 2 * (2 + 1) = 6
  // failures. In the last case the files of the unreadable folder were never found, so they are
  // not counted as failed: 0 files, 1 folder.
  const Case cases[] = {
      {"in place, a game file that cannot be opened for writing", in_place_answers(work, game),
       platform::Operation::open_for_writing, p1(game, "en-US.locPak"), "", p1_files, 0},
      // French with numbers: both builds from one reading, each of the files
      // of the two packages with final texts.
      {"into a build folder that cannot be made",
       {work, game, "yes", blocked_build, "no", "no", "no", "no", "yes", "yes", "yes"},
       platform::Operation::open_for_writing,
       "",
       dir / "blocked",
       2 * (p1_files + 1),
       0},
      {"a game folder that cannot be listed", in_place_answers(work, game), platform::Operation::list_directory,
       game + "/" + sample->p2_folder, "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have changed game files and has stored a new collection. Both are
    // reset, so the final check proves that this case did the storing itself.
    fs::remove_all(game);
    fs::copy(sample->game, game, fs::copy_options::recursive);
    write_text(work + "/定稿集.locPak", sample->old_final);
    if (!c.blocking_file.empty()) write_text(c.blocking_file, "a file where a folder should be");
    ScriptedRun r;
    {
      // A pointer, because one case works with a blocking file and needs no refusal. It is
      // released at the end of the block, before the files are checked.
      std::unique_ptr<test_support::Refused> refused;
      if (!c.refused_path.empty())
        refused =
            std::make_unique<test_support::Refused>(c.refused_operation, std::vector<std::string>{c.refused_path});
      r = run_scripted(run_finalizer, c.answers);
    }
    EXPECT_EQ(r.status, 1) << r.log;
    std::string counts;
    // Builds the wording expected in the box. For 0 files and 1 folder it holds the folder clause
    // alone.
    if (c.files > 0) counts += "有" + std::to_string(c.files) + "个语言文件没有生成（无法打开游戏文件或无法写入），";
    if (c.folders > 0)
      counts += "游戏文件夹中有" + std::to_string(c.folders) + "个文件夹无法读取，其中的语言文件没有生成，";
    EXPECT_EQ(last_dialog(r), "[error] 错误 | " + counts + "原因见控制台中的错误信息。\\n" +
                                  texts::finalizer::build_failed_stored + "\\n" +
                                  texts::finalizer::build_failed_closing + "\n");
    EXPECT_NE(r.out.find("\n生成语言文件未全部完成：" + std::to_string(c.files) + "个文件失败，" +
                         std::to_string(c.folders) + "个文件夹无法读取\n"),
              std::string::npos)
        << r.out;
    // The success messages for changing the game files and for a new build both end like this, so
    // neither may appear after a failure.
    EXPECT_EQ(r.out.find("语言文件完成！"), std::string::npos);
    EXPECT_NE(r.out.find("\n储存定稿完成！\n"), std::string::npos);
    // The store comes before the build, so the collection must be complete although the build
    // failed.
    EXPECT_EQ(collection_text(work + "/定稿集.locPak"), full_run_collection());
  }
}

// A run that read no data row leaves the final collection as it was; a
// cancelled workbook-folder picker stores nothing anywhere.
TEST_F(Finalizer, NoRowsLeaveTheFinalCollectionAlone) {
  // Removes the workbooks but leaves the collections, so the run finds a valid working folder
  // without a single row.
  for (const auto& e : fs::directory_iterator(work))
    if (e.path().extension() == ".xlsx") fs::remove(e.path());
  const ScriptedRun r = run_scripted(run_finalizer, {work, game, "no", "yes", "yes", "no", "no", "no", "yes"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read_text(work + "/定稿集.locPak"), sample->old_final);
  EXPECT_NE(r.out.find("正在储存定稿...\n没有读取到任何词条，定稿保持原样：" + work + "/定稿集.locPak\n"),
            std::string::npos);
  // Machine and official texts are switched on, but they too come from the rows, so without rows
  // no game file may change.
  EXPECT_EQ(test_support::file_snapshot(game), test_support::file_snapshot(sample->game));

  // With an empty folder name the collection's path would become a file in the root folder. One
  // might already be there, so its presence is noted first and compared after the run.
  const bool root_had_one = fs::exists("/定稿集.locPak");
  const ScriptedRun c = run_scripted(run_finalizer, {"", game, "no", "yes", "yes", "no", "no", "no", "yes"});
  ASSERT_EQ(c.status, 0);
  EXPECT_NE(c.out.find("所选xlsx集位置： \n"), std::string::npos);
  EXPECT_NE(c.out.find("正在储存定稿...\n没有选择xlsx集位置，本次不储存定稿\n"), std::string::npos);
  EXPECT_EQ(fs::exists("/定稿集.locPak"), root_had_one);
  EXPECT_EQ(c.log.substr(c.log.rfind("[info]")), "[info] 完成 | 操作已完成！祝你游戏愉快！\n");
}

// ---------------------------------------------------------------------------
// The dialogs, word for word (no file is touched: the run ends at No).

TEST(FinalizerDialogs, PartialBuildTranscript) {
  // From the question on manual corrections onwards the answers alternate between yes and no, so
  // two neighbouring questions that changed places would show up in both transcripts.
  const ScriptedRun r =
      run_scripted(run_finalizer, {"/w", "/g", "yes", "/b", "yes", "no", "yes", "no", "yes", "no", "yes", "no"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "收集生成定稿文件\n"
            "MFS汉化工具之四：读回人工校对后的xlsx表格，生成定稿集与汉化语言文件。\n"
            "------------\n"
            "本程序功能如下:\n"
            "将xlsx文件集中的[人工修正]与[修正后定稿]列转化为定稿文件\n"
            "修改游戏语言或打包游戏语言\n"
            "添加/移除 汉化校验码\n"
            "添加/移除 校验码\n"
            "覆盖法语\n"
            "------------\n"
            "请选择xlsx集位置\n"
            "所选xlsx集位置： /w\n"
            "请选择MFS的90G下载包位置\n"
            "所选MFS的90G下载包位置为 /g\n"
            "是否打包游戏汉化文件\n"
            "选择了打包新的游戏语言文件\n"
            "请选择打包游戏的输出位置\n"
            "所选择打包游戏的输出文件夹为 /b\n"
            "请选择是否仅打包人工修正部分\n"
            "选择了仅打包人工修正部分\n"
            "请选择是否作为仅供融合使用\n"
            "选择了_不作为仅供融合使用\n"
            "选择了使用百度汉化文件\n"
            "选择了_不使用官方中文文件\n"
            "选择了修正中字格子\n"
            "_不添加校验码\n"
            "选择覆盖法语\n"
            "确认是否执行操作\n");
  EXPECT_EQ(
      r.log,
      "[info] 请选择xlsx集位置 | 请选择xlsx集位置\\n请勿放置与词典无关的xlsx文件以及更改文件名\n"
      "[folder]  |  -> /w\n"
      "[info] 请选择MFS的90G下载包位置 | 请选择MFS的90G下载包位置\\n获取位置后，后面可以选择是直接修改游戏文件，"
      "还是新打包另一个位置\\n选择游戏文件是为了读取原英文按照字典来进行翻译\n"
      "[folder]  |  -> /g\n"
      "[question] 是否打包游戏汉化文件 | 是，则在指定文件夹位置生成游戏语言包，用于分享他人；否，则是在游戏目录中，"
      "直接翻译修改原游戏文件\\nPS:如果时只有部分xlsx文件，或仅输出修正部分，请勿选否 -> yes\n"
      "[info] 请选择打包游戏的输出文件夹 | 已选择为打包游戏，请选择打包游戏的目\\n本次操作将不修改游戏文件，"
      "将翻译文件按照游戏路径打包\\n请选择打包游戏的输出文件夹\n"
      "[folder]  |  -> /b\n"
      "[question] 请选择是否仅打包人工修正部分 | "
      "请选择是否仅打包人工修正部分\\n是的话，仅输出进行过人工修正部分的文件，"
      "同文件内未人工修正部分将采用修正后定稿\\n可选择百度汉化和官中\\n当汉化字段全空时，采用原英文填充\\n"
      "PS:打包的文件可用于覆盖游戏目录 -> yes\n"
      "[question] 请选择是否作为仅供融合使用 | 请选择是否作为仅供融合使用\\n是的话，将仅输出人工修正段落，"
      "其文件仅供融合使用，切勿直接复制进游戏中\\nPS:融合打包的文件不可直接复制进游戏目录！！！ -> no\n"
      "[question] 是否使用百度汉化文件 | "
      "是否使用百度汉化文件\\n汉化优先选用（无则次之）为：人工修真-定稿-官中-百度汉化\\n"
      "当百度汉化与官中同时使用，官中将优先，百度汉化仅校验纯英语\\n否，则不加载百度汉化 -> yes\n"
      "[question] 是否使用官方中文 | 是否使用官方中\\n汉化优先选用（无则次之）为：人工修真-定稿-官中-百度汉化\\n"
      "当百度汉化与官中同时使用，官中将优先，百度汉化仅校验纯英语\\n否，则不加载官中 -> no\n"
      "[question] 是否使用中字格子修正 | 是否使用中字格子修正\\n将文件中的Language的en更改为zh-CN的方式，"
      "让游戏使用中文字体来解决\\n游戏中设置的语言只是加载文件区别，里面的Language则是选择调用字体 -> yes\n"
      "[question] 选择是否添加校验码 | 校验码用于对照游戏中需要完善的按键所用\\n其作用在游戏内显示词条对应的校验码，"
      "方便再字典中找到相应的汉化词行\\n目前校验码会生成再德语de中一面与法语冲突频繁切换 -> no\n"
      "[question] 是否选择覆盖法语 | 是否选择覆盖法语\\n覆盖法语就不影响英语文件更新的问题了，推荐选是，覆盖法语 -> "
      "yes\n"
      "[question] 确认是否执行操作 | 所选xlsx集位置：/w\\n所选MFS的90G下载包位置为：/g\\n"
      "所选打包生成游戏文件夹：/b\\n(√)打包新游戏\\n(×)_覆盖原语言\\n(√)仅人工修正部分\\n(×)_仅供融合使用\\n"
      "(√)百度汉化文件\\n(×)_官方中文\\n(√)修正中字格子\\n(×)_校验码\\n(√)覆盖法语\\n"
      "-----------\\n执行前，请勿打开excel编辑文件，以免出现缓存文件导致识别问题\\n"
      "----------\\n请确认是否执行？\\n（是）执行以上操作。\\n（否）退出程序 -> no\n");
}

// The run summary of the other kinds of run, and their console choices.
TEST(FinalizerDialogs, SummariesOfTheOtherRuns) {
  // The console text is compared from the line after the game folder, as the lines before it are
  // already covered by the full transcript above.
  struct Flow {
    std::vector<std::string> answers;
    const char* console_choices;  // the console lines after the game folder line
    const char* summary;          // the confirmation text before the closing texts
  };
  // The three kinds of run the transcript does not show: over the game files, a full build and a
  // build for merging. The summary lists only options that were asked about, so the merging build
  // has no lines for machine texts, official texts, numbers or French.
  const Flow flows[] = {
      {{"/w", "/g", "no", "no", "yes", "no", "yes", "no", "no"},
       "是否打包游戏汉化文件\n选择了覆盖游戏语言文件\n选择了_不使用百度汉化文件\n选择了使用官方中文文件\n"
       "选择了_不使用中字格子修正\n添加校验码，在汉化词前面，用于校验\n选择_不覆盖法语\n确认是否执行操作\n",
       "所选xlsx集位置：/w\\n所选MFS的90G下载包位置为：/g\\n(×)_打包新游戏\\n(√)覆盖原语言\\n(×)_百度汉化文件\\n"
       "(√)官方中文\\n(×)_修正中字格子\\n(√)校验码\\n(×)_覆盖法语\\n"},
      {{"/w", "/g", "yes", "/b", "no", "yes", "yes", "yes", "yes", "yes", "no"},
       "是否打包游戏汉化文件\n选择了打包新的游戏语言文件\n请选择打包游戏的输出位置\n所选择打包游戏的输出文件夹为 /b\n"
       "请选择是否仅打包人工修正部分\n选择了_"
       "全打包\n选择了使用百度汉化文件\n选择了使用官方中文文件\n选择了修正中字格子\n"
       "添加校验码，在汉化词前面，用于校验\n选择覆盖法语\n确认是否执行操作\n",
       "所选xlsx集位置：/w\\n所选MFS的90G下载包位置为：/g\\n所选打包生成游戏文件夹：/b\\n(√)打包新游戏\\n"
       "(×)_覆盖原语言\\n(×)_仅人工修正部分\\n(√)百度汉化文件\\n(√)官方中文\\n(√)修正中字格子\\n(√)校验码\\n(√)"
       "覆盖法语\\n"},
      {{"/w", "/g", "yes", "/b", "yes", "yes", "no", "no"},
       "是否打包游戏汉化文件\n选择了打包新的游戏语言文件\n请选择打包游戏的输出位置\n所选择打包游戏的输出文件夹为 /b\n"
       "请选择是否仅打包人工修正部分\n选择了仅打包人工修正部分\n请选择是否作为仅供融合使用\n选择了作为仅供融合使用\n"
       "选择了_不使用中字格子修正\n确认是否执行操作\n",
       "所选xlsx集位置：/w\\n所选MFS的90G下载包位置为：/g\\n所选打包生成游戏文件夹：/b\\n(√)打包新游戏\\n"
       "(×)_覆盖原语言\\n(√)仅人工修正部分\\n(√)仅供融合使用\\n(×)_修正中字格子\\n"},
  };
  // Common to the three flows and ending with the answer "no", which each list of answers gives
  // last.
  const std::string closing =
      "-----------\\n执行前，请勿打开excel编辑文件，以免出现缓存文件导致识别问题\\n"
      "----------\\n请确认是否执行？\\n（是）执行以上操作。\\n（否）退出程序 -> no\n";
  for (const Flow& f : flows) {
    const ScriptedRun r = run_scripted(run_finalizer, f.answers);
    EXPECT_EQ(r.status, 0) << r.log;
    const std::string game_line = "所选MFS的90G下载包位置为 /g\n";
    const std::size_t at = r.out.find(game_line);
    // Needed before the offset below is computed: adding the length to npos would wrap round to a
    // small position and compare the wrong part.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(r.out.substr(at + game_line.size()), f.console_choices);
    const std::string confirmation = "[question] 确认是否执行操作 | ";
    ASSERT_NE(r.log.rfind(confirmation), std::string::npos);
    EXPECT_EQ(r.log.substr(r.log.rfind(confirmation) + confirmation.size()), f.summary + closing);
  }
}

// The program itself, scripted: No at the confirmation ends with status 0.
TEST(FinalizerProgram, ScriptedNoAtTheConfirmation) {
  TempDir dir;
  // The working folder, a game folder that does not exist, then seven times "no": build into a
  // folder, machine texts, official texts, font fix, numbers, French and the confirmation.
  write_text(dir / "answers.txt", dir.path() + "\n" + dir.path() + "/g\nno\nno\nno\nno\nno\nno\nno\n");
  // The command is written out instead of calling run_program, which needs the shared sample for
  // its output files.
  const int status =
      test_support::run_command("env -u DISPLAY QT_QPA_PLATFORM=none '" + test_support::program_path("finalizer") +
                                    "' --answers '" + dir / "answers.txt" + "'",
                                dir / "out.txt", dir / "err.txt");
  EXPECT_EQ(status, 0) << read_text(dir / "err.txt");
  // The program logs its dialogs to the error stream and prints its console text to standard
  // output, so the two are checked in different files.
  EXPECT_NE(read_text(dir / "err.txt").find("[question] 确认是否执行操作 | "), std::string::npos);
  const std::string out = read_text(dir / "out.txt");
  EXPECT_EQ(out.substr(out.size() - std::string("确认是否执行操作\n").size()), "确认是否执行操作\n");
}

// The program itself ends with status 1 when it refuses a build folder
// inside the game folder.
TEST(FinalizerProgram, ScriptedBuildFolderInsideTheGameFolder) {
  TempDir dir;
  // Four answers are enough, because the refusal follows directly on the choice of the build
  // folder.
  write_text(dir / "answers.txt", dir.path() + "\n" + dir.path() + "/g\nyes\n" + dir.path() + "/g/build\n");
  const int status =
      test_support::run_command("env -u DISPLAY QT_QPA_PLATFORM=none '" + test_support::program_path("finalizer") +
                                    "' --answers '" + dir / "answers.txt" + "'",
                                dir / "out.txt", dir / "err.txt");
  EXPECT_EQ(status, 1) << read_text(dir / "err.txt");
  EXPECT_NE(read_text(dir / "err.txt").find("[error] 错误 | 打包文件夹与MFS的90G下载文件夹不能互相包含！"),
            std::string::npos)
      << read_text(dir / "err.txt");
  // The game folder never existed, so finding it now would mean that the program had made the
  // build folder before refusing it.
  EXPECT_FALSE(fs::exists(dir / "g"));
}

}  // namespace
