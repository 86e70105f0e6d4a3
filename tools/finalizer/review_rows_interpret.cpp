/*
 * Sorts review rows into the translation maps and keeps running figures for the progress lines. A
 * package-header row sets the current package and looks up its inner maps; the data rows after it
 * store through those pointers, so rows must come in sheet order. Storing and printing are
 * separate steps: the figures of each row are kept until the total is known.
 */
#include "review_rows_interpret.h"

#include <utility>

#include "console/console.h"
#include "BaiduTranslate/plain_english.h"
#include "bao_bao_2/rows.h"
#include "console/progress_text.h"

namespace {

using bao_bao_2::Column;
using bao_bao_2::Row;

// The inner map of the current package in `map`, found once per package
// (`known`), added (empty) when the map lacks it. Only called to store an
// entry, so no package stays empty.
json::Object& inner(Collection& map, json::Object*& known, const std::string& package) {
  // `known` refers to the pointer in `state.current`, so the first store of a package also serves
  // its later rows and the texts_gained check.
  if (known == nullptr) known = &package_texts_to_fill(map, package);
  return *known;
}

// Makes `package` the current package key.
void enter_package(ReviewState& state, const std::string& package) {
  state.keycode_sstr = package;
  ReviewMaps& maps = state.maps;
  // All four are looked up again, because a package may return under a later header and must then
  // go on filling the maps it already has.
  state.current = {package_texts(maps.fin_cn, package), package_texts(maps.fix_fin_cn, package),
                   package_texts(maps.keycode, package), package_texts(maps.zeng_dg_cn, package)};
}

// The cells of a data row of the current package go into the maps.
void take_data_row(ReviewState& state, Row& row, bool use_cn, bool use_bd) {
  // Comes before the references below, which a resize could leave dangling. A row of three cells
  // grows to seven, the added ones "None".
  if (!has_cell(row, Column::manual)) row.resize(bao_bao_2::index_of(Column::manual) + 1, bao_bao_2::empty_cell_text);
  std::string& number = cell(row, Column::number);
  std::string& key = cell(row, Column::key);
  std::string& source = cell(row, Column::source);
  std::string& official = cell(row, Column::official);
  std::string& machine = cell(row, Column::machine);
  std::string& corrected = cell(row, Column::corrected);
  std::string& manual = cell(row, Column::manual);
  ReviewMaps& maps = state.maps;
  ReviewState::PackageMaps& current = state.current;
  const std::string& package = state.keycode_sstr;

  const ReviewMapsUsed& used = state.used;
  if (bao_bao_2::cell_has_value(manual)) {
    // Copied, as the text is still needed for the pair maps; `source` and the text are moved only
    // in the fix_fin_cn step, their last use.
    inner(maps.fin_cn, current.fin_cn, package).set(key, json::Value::make_string(manual));
    if (used.zeng_dg_cn)
      inner(maps.zeng_dg_cn, current.zeng_dg_cn, package).set(key, json::Value::make_pair(source, manual));
    if (used.fix_fin_cn)
      inner(maps.fix_fin_cn, current.fix_fin_cn, package)
          .set(key, json::Value::make_pair(std::move(source), std::move(manual)));
  } else if (bao_bao_2::cell_has_value(corrected)) {
    inner(maps.fin_cn, current.fin_cn, package).set(key, json::Value::make_string(corrected));
    if (used.fix_fin_cn)
      inner(maps.fix_fin_cn, current.fix_fin_cn, package)
          .set(key, json::Value::make_pair(std::move(source), std::move(corrected)));
  } else {
    // With both flags set, official "None" and a machine text give the machine text; an official
    // text that is not plain English stays. If the machine cell has no value, even a plain-English
    // official text stays.
    std::string* chosen = nullptr;
    if (use_cn && bao_bao_2::cell_has_value(official)) chosen = &official;
    if (use_bd && bao_bao_2::cell_has_value(machine) && (!use_cn || is_plain_english(official))) chosen = &machine;
    if (chosen != nullptr)
      inner(maps.fin_cn, current.fin_cn, package).set(key, json::Value::make_string(std::move(*chosen)));
  }
  // Runs for every data row, even one without a chosen text, and comes last because it moves `key`
  // away.
  if (used.keycode)
    inner(maps.keycode, current.keycode, package).set(std::move(key), json::Value::make_string(std::move(number)));

  // Counts rows, not texts: if a new package's three rows choose nothing, a text and nothing,
  // texts_gained goes 0, 1, 2 while numbers reaches 3.
  if (current.fin_cn != nullptr && !current.fin_cn->empty()) ++state.counts.texts_gained;
  ++state.counts.numbers;
}

}  // namespace

void take_review_row(ReviewState& state, Row& row, bool use_cn, bool use_bd) {
  ++state.counts.handled;
  // The second argument tells whether a package is current, as data rows before the first header
  // have no map to go to.
  switch (bao_bao_2::review_row_kind(row, !state.keycode_sstr.empty())) {
    case bao_bao_2::ReviewRowKind::nothing:
      break;
    case bao_bao_2::ReviewRowKind::package_header:
      enter_package(state, bao_bao_2::package_key_of(row));
      break;
    case bao_bao_2::ReviewRowKind::data:
      take_data_row(state, row, use_cn, use_bd);
      break;
  }
}

void take_review_rows(ReviewState& state, bao_bao_2::Rows& rows, bool use_cn, bool use_bd,
                      std::vector<ReviewRowFigures>& figures) {
  for (Row& row : rows) {
    take_review_row(state, row, use_cn, use_bd);
    // Rows of every kind add an entry, so the size of `figures` is the number of rows taken,
    // across calls too.
    figures.push_back(ReviewRowFigures{state.counts.texts_gained, state.counts.numbers});
  }
}

void print_review_progress(ReviewState& state, const std::vector<ReviewRowFigures>& figures, Console& console) {
  console.print("开始分析词典...");
  state.counts.all = figures.size();
  std::string line;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    line.assign("词典分析进度：");
    // i + 1 stands for the handled count at that row, which holds only if `figures` has been
    // collected since the state was new.
    append_count(line, i + 1);
    line += '/';
    append_count(line, state.counts.all);
    line += " 获得中文：";
    append_count(line, figures[i].texts_gained);
    line += " 校验码：";
    append_count(line, figures[i].numbers);
    console.progress(line);
  }
  console.print("\n词典分析完毕！");
}

ReviewState interpret_review_rows(bao_bao_2::Rows& rows, bool use_cn, bool use_bd, Console& console) {
  ReviewState state;
  std::vector<ReviewRowFigures> figures;
  figures.reserve(rows.size());
  // Prints nothing, so the opening line still comes before all progress lines although the rows
  // are already done.
  take_review_rows(state, rows, use_cn, use_bd, figures);
  print_review_progress(state, figures, console);
  return state;
}
