// statusboard on the sample game's working folder, with the other programs
// run in process: no findings on the sample's texts as harvester and the
// stand-in translation service leave them; a review set whose rows and
// verification numbers are sheetgen's; the refusal of a folder that
// finalizer would read together with the working folder; and the road home
// of a corrected review set (finalizer merge-only on the review folder,
// draftmerge into the working folder, sheetgen).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_1/json_text.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "console/console.h"
#include "tests/standin/standin_service.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "tools/autotrans/autotrans.h"
#include "tools/draftmerge/draftmerge.h"
#include "tools/finalizer/finalizer.h"
#include "tools/harvester/harvester.h"
#include "tools/sheetgen/sheetgen.h"
#include "tools/statusboard/statusboard.h"
#include "tests/support/json_fixture.h"

namespace {

namespace fs = std::filesystem;
using bao_bao_2::Column;
using bao_bao_2::Row;
using test_support::read_text;
using test_support::shell_quoted;
using test_support::TempDir;
using test_support::write_text;

using TextId = std::pair<std::string, std::string>;  // package, key

void expect_run(const ToolRun& run, const std::vector<std::string>& answers) {
  const test_support::ScriptedRun r = test_support::run_scripted(run, answers);
  EXPECT_EQ(r.status, 0) << r.out << "\n" << r.log;
}

std::string total_figure(const std::string& work, const char* name) {
  json::Value report = read_json(work + "/翻译状态.json");
  const json::Value* total = report.is_object() ? report.members().find("total") : nullptr;
  const json::Value* v = total != nullptr ? total->members().find(name) : nullptr;
  return v != nullptr ? v->text() : "missing";
}

// The data rows of the workbooks in `folder` (package, key) → row, and the
// packages that have a package-header row there.
struct Workbooks {
  std::map<TextId, Row> rows;
  std::vector<std::string> packages;
};

Workbooks read_workbooks(const std::string& folder) {
  std::string ignored;
  Console quiet(&ignored);
  Workbooks w;
  std::string package;
  for (const Row& row : bao_bao_2::read_xlsx_to_array(folder, quiet)) {
    if (row.size() < bao_bao_2::column_count) continue;
    switch (bao_bao_2::review_row_kind(row, !package.empty())) {
      case bao_bao_2::ReviewRowKind::nothing:
        break;
      case bao_bao_2::ReviewRowKind::package_header:
        package = bao_bao_2::package_key_of(row);
        w.packages.push_back(package);
        break;
      case bao_bao_2::ReviewRowKind::data:
        w.rows[{package, cell(row, Column::key)}] = row;
        break;
    }
  }
  return w;
}

std::vector<std::string> workbook_names(const std::string& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".xlsx") names.push_back(e.path().filename().u8string());
  return names;
}

// A sample working folder: the sample game harvested and machine-translated
// by the stand-in service, every text of it.
struct SampleWork {
  TempDir dir;
  std::string game = dir / "game";
  std::string work = dir / "work";
  Collection source;

  SampleWork() {
    EXPECT_EQ(test_support::run_command(
                  shell_quoted(test_support::program_path("make_sample_game")) + " " + shell_quoted(game) + " small",
                  dir / "gen.out", dir / "gen.err"),
              0);
    write_text(work + "/.keep", "");
    expect_run(run_harvester, {game, work});
    standin::Service service;
    std::string err;
    EXPECT_TRUE(service.start(0, err)) << err;
    write_text(dir / "keys.ini", std::string("[user]\napp_id = ") + standin::app_id +
                                     "\nsecret_key = " + standin::secret_key +
                                     "\napi_host = 127.0.0.1:" + std::to_string(service.port()) + "\n");
    ServiceSettings settings;
    settings.pause_ms = 0;
    expect_run([&settings](Dialogs& d, Console& c) { return run_autotrans(d, c, settings); }, {work, dir / "keys.ini"});
    std::string ignored;
    Console quiet(&ignored);
    source = read_include_dictionary(work + "/原文集.locPak", quiet);
  }
};

TEST(StatusboardPipeline, TheSampleTextsGiveNoFindings) {
  SampleWork s;
  expect_run(run_statusboard, {s.work, "no"});
  EXPECT_NE(total_figure(s.work, "machine_current"), "0");
  EXPECT_EQ(total_figure(s.work, "findings"), "0") << read_text(s.work + "/翻译状态.json");
  EXPECT_TRUE(workbook_names(s.work).empty());
}

// sheetgen run again before finalizer: the correction typed into the set is
// counted by statusboard, kept aside by sheetgen (and no longer counted, as
// finalizer no longer finds it), and comes home by the road its notice
// gives: the kept set back in place of the new one, finalizer, sheetgen.
TEST(StatusboardPipeline, SheetgenBeforeFinalizerKeepsTheTypedCorrectionAside) {
  SampleWork s;
  expect_run(run_sheetgen, {s.work});
  ASSERT_EQ(test_support::run_command(shell_quoted(test_support::program_path("type_correction")) + " set " +
                                          shell_quoted(s.work) + " 提前的修正",
                                      s.dir / "typed.out", s.dir / "typed.err"),
            0);
  const std::string typed = read_text(s.dir / "typed.out");
  const TextId corrected(typed.substr(0, typed.find('\t')),
                         typed.substr(typed.find('\t') + 1, typed.rfind('\t') - typed.find('\t') - 1));
  expect_run(run_statusboard, {s.work, "no"});
  EXPECT_EQ(total_figure(s.work, "corrections_not_stored"), "1");

  const test_support::ScriptedRun r = test_support::run_scripted(run_sheetgen, {s.work});
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("[warning] 注意 | 现有的翻译参照表中有 1 处修正还没有被 finalizer 读回定稿集"),
            std::string::npos)
      << r.log;
  std::string kept;
  for (const auto& e : fs::directory_iterator(fs::u8path(s.work))) {
    if (e.is_directory() && e.path().filename().u8string().rfind("被替换的表格-", 0) == 0) kept = e.path().u8string();
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(cell(read_workbooks(s.work).rows.at(corrected), Column::manual), bao_bao_2::empty_cell_text);
  expect_run(run_statusboard, {s.work, "no"});
  EXPECT_EQ(total_figure(s.work, "corrections_not_stored"), "0");

  // The road home.
  fs::create_directories(fs::u8path(s.dir / "new-set"));
  for (const std::string& name : workbook_names(s.work))
    fs::rename(fs::u8path(s.work + "/" + name), fs::u8path(s.dir / "new-set/" + name));
  for (const auto& e : fs::directory_iterator(fs::u8path(kept))) {
    std::string name = e.path().filename().u8string();
    name.replace(0, std::string("旧表格").size(), "翻译参照表");
    fs::rename(e.path(), fs::u8path(s.work + "/" + name));
  }
  fs::remove(fs::u8path(kept));
  // Workbook folder, game folder, build: yes, build folder, partial: no,
  // and the answers of a whole build.
  expect_run(run_finalizer, {s.work, s.game, "yes", s.dir / "build", "no", "yes", "yes", "no", "yes", "no", "yes"});
  const test_support::ScriptedRun again = test_support::run_scripted(run_sheetgen, {s.work});
  EXPECT_EQ(again.status, 0) << again.log;
  EXPECT_EQ(again.log.find("[warning]"), std::string::npos) << again.log;
  EXPECT_EQ(read_workbooks(s.work).rows.at(corrected)[5], "提前的修正");
}

TEST(StatusboardPipeline, RefusesAReviewFolderInsideOrAboveTheWorkingFolder) {
  TempDir dir;
  const std::string work = dir / "work";
  write_text(work + "/原文集.locPak", R"({"p": {"a": "Open the door"}})");
  for (const std::string& folder : {work, work + "/review", dir.path(), work + "/../work/x/.."}) {
    fs::create_directories(fs::u8path(folder));
    const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {work, "yes", folder});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.log.find("[error] 错误 | 校对子集不能放在"), std::string::npos) << folder << "\n" << r.log;
    EXPECT_TRUE(workbook_names(folder).empty()) << folder;
  }
  // A folder beside the working folder whose name begins with the same text is fine.
  const test_support::ScriptedRun r = test_support::run_scripted(run_statusboard, {work, "yes", work + "-review"});
  EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
  EXPECT_EQ(workbook_names(work + "-review"), std::vector<std::string>{"翻译参照表01.xlsx"});
}

TEST(StatusboardPipeline, TheReviewSetHoldsSheetgensRowsThatNeedReviewAndComesHome) {
  SampleWork s;
  // Final pairs: in the first package none for the first text (new), one
  // made for an older English text, one that a check flags and current ones
  // for the rest; current ones for every text of the second package, so
  // that it keeps no row at all.
  auto package = s.source.begin();
  ASSERT_GE(s.source.size(), 3u);
  const std::string first = package->key;
  const std::string second = (package + 1)->key;
  Collection final_collection;
  TextId fresh, stale, flagged;
  for (auto p = package; p != package + 2; ++p) {
    json::Object pairs;
    for (const json::Member& text : p->value.members()) {
      if (!text.value.is_string()) continue;
      std::string translation = "定稿：" + text.value.text();
      std::string english = text.value.text();
      if (p == package && fresh.first.empty()) {
        fresh = {p->key, text.key};
        continue;
      }
      if (p == package && stale.first.empty()) {
        stale = {p->key, text.key};
        english = "An older English text";
      } else if (p == package && flagged.first.empty() && text.value.text().find('\n') == std::string::npos) {
        flagged = {p->key, text.key};
        translation += "\n";
      }
      pairs.set(text.key, json::Value::make_pair(english, translation));
    }
    final_collection.set(p->key, json::Value::make_object(std::move(pairs)));
  }
  ASSERT_FALSE(flagged.first.empty());
  std::string err;
  ASSERT_TRUE(json::write_file(s.work + "/定稿集.locPak", final_collection, err)) << err;

  expect_run(run_sheetgen, {s.work});
  const Workbooks full = read_workbooks(s.work);
  const std::string review = s.dir / "review";
  fs::create_directories(review);
  expect_run(run_statusboard, {s.work, "yes", review});
  const Workbooks set = read_workbooks(review);

  // The rows that need review, as sheetgen wrote them, numbers and all.
  std::set<TextId> expected;
  for (const auto& [id, row] : full.rows) {
    if (cell(row, Column::corrected) == bao_bao_2::empty_cell_text || id == stale || id == flagged) expected.insert(id);
  }
  std::set<TextId> kept;
  for (const auto& [id, row] : set.rows) {
    kept.insert(id);
    const Row& sheetgen_row = full.rows.at(id);
    const std::size_t notes = bao_bao_2::index_of(Column::notes);
    EXPECT_EQ(Row(row.begin(), row.begin() + notes), Row(sheetgen_row.begin(), sheetgen_row.begin() + notes))
        << id.first << " / " << id.second;
    EXPECT_NE(cell(row, Column::notes), bao_bao_2::empty_cell_text) << id.first << " / " << id.second;
  }
  EXPECT_EQ(kept, expected);
  const std::string& stale_note = cell(set.rows.at(stale), Column::notes);
  EXPECT_NE(stale_note.find("旧原文：An older English text"), std::string::npos) << stale_note;
  const std::string& flagged_note = cell(set.rows.at(flagged), Column::notes);
  EXPECT_NE(flagged_note.find("换行数"), std::string::npos) << flagged_note;
  // A package-header row only above a package that keeps a row.
  std::set<std::string> with_rows;
  for (const TextId& id : kept) with_rows.insert(id.first);
  EXPECT_EQ(std::set<std::string>(set.packages.begin(), set.packages.end()), with_rows);
  EXPECT_EQ(with_rows.count(second), 0u);
  EXPECT_EQ(with_rows.count(first), 1u);

  // The road home: a correction typed into the review set, finalizer's
  // partial merge-only build of the review folder, draftmerge into the
  // working folder, sheetgen.
  const std::string working_final = read_text(s.work + "/定稿集.locPak");
  ASSERT_EQ(test_support::run_command(shell_quoted(test_support::program_path("type_correction")) + " set " +
                                          shell_quoted(review) + " 校对子集的修正",
                                      s.dir / "typed.out", s.dir / "typed.err"),
            0);
  const std::string typed = read_text(s.dir / "typed.out");
  const std::string corrected_package = typed.substr(0, typed.find('\t'));
  const std::string corrected_key = typed.substr(typed.find('\t') + 1, typed.rfind('\t') - typed.find('\t') - 1);
  const std::string merge = s.dir / "merge";
  // Workbook folder, game folder, build: yes, build folder, partial: yes,
  // merge-only: yes, font fix: no, confirm: yes.
  expect_run(run_finalizer, {review, s.game, "yes", merge, "yes", "yes", "no", "yes"});
  EXPECT_EQ(read_text(s.work + "/定稿集.locPak"), working_final);
  EXPECT_NE(read_text(review + "/定稿集.locPak").find("校对子集的修正"), std::string::npos);
  expect_run(run_draftmerge, {merge, s.work, "yes"});
  expect_run(run_sheetgen, {s.work});
  EXPECT_EQ(TextId(corrected_package, corrected_key), fresh);
  EXPECT_EQ(read_workbooks(s.work).rows.at(fresh)[5], "校对子集的修正");
}

}  // namespace
