// Turning the rows of the edited review workbooks into finalizer's four
// translation maps, one text chosen per string.
//
// Rows are classified one by one by the rule every reader of review rows
// shares (bao_bao_2/rows.h): a row without cells is only counted; a row
// with fewer than two cells or without a string key (cell 2) is a
// package-header row, whose first cell, when it has a value and is not
// "校验编号", becomes the current package key, carried on from workbook to
// workbook; any other row is a data row of the current package, unless no
// package key is current yet or its first cell has no value or is
// "校验编号". A cell has a value when it is neither empty nor "None"; a data
// row shorter than seven cells reads its missing cells as "None", as the
// workbook reader reads empty ones.
//
// The text of a data row, by priority: the manual correction (cell 7), the
// corrected final translation (cell 6), then, when chosen, the official text
// (cell 4) and the machine translation (cell 5); with both chosen the
// machine translation replaces the official text only where cell 4 passes
// the plain-English test ("None" does). Only cells 6 and 7 reach the
// final-pair map; only cell 7 the manual-correction map. A row that chooses
// nothing leaves earlier entries of its key as they are. A package enters a
// map with its first entry, so no map holds an empty package.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_2/rows.h"

class Console;

// The four maps, each package key → string key → value.
struct ReviewMaps {
  Collection fin_cn;      // final-text map: text
  Collection fix_fin_cn;  // final-pair map: (source, cell 7 or cell 6)
  Collection keycode;     // verification-number map: cell 1
  Collection zeng_dg_cn;  // manual-correction map: (source, cell 7)
};

// The figures of the progress line
// "词典分析进度：{handled}/{all} 获得中文：{texts_gained} 校验码：{numbers}".
struct ReviewCounts {
  std::size_t handled = 0;       // rows taken so far, of every kind
  std::size_t all = 0;           // rows in all
  std::size_t texts_gained = 0;  // data rows whose package held a final text after the row
  std::size_t numbers = 0;       // data rows
};

// Which of the maps a run uses besides the final-text map, which every run
// fills (its packages decide the "获得中文" figure): a map not used stays
// empty, so that a large review set does not hold it for nothing.
struct ReviewMapsUsed {
  bool fix_fin_cn = true;
  bool keycode = true;
  bool zeng_dg_cn = true;
};

// Everything the pass carries from one row to the next.
struct ReviewState {
  std::string keycode_sstr;  // current package key, "" before the first package-header row
  ReviewMapsUsed used;
  ReviewMaps maps;
  ReviewCounts counts;
  // The current package's inner map in each of `maps`, null while it has
  // none: found once per package-header row, not once per data row. (An
  // inner map stays where it is while its outer map grows.)
  struct PackageMaps {
    json::Object* fin_cn = nullptr;
    json::Object* fix_fin_cn = nullptr;
    json::Object* keycode = nullptr;
    json::Object* zeng_dg_cn = nullptr;
  } current;
};

// Takes one row into `state` and counts it (handled + 1). Cells that go into
// the maps are moved out of `row`. Prints nothing.
void take_review_row(ReviewState& state, bao_bao_2::Row& row, bool use_cn, bool use_bd);

// The figures of the progress line after one row, kept while the rows come
// in so that the lines can be printed once the number of rows in all is
// known.
struct ReviewRowFigures {
  std::size_t texts_gained = 0;
  std::size_t numbers = 0;
};

// Takes `rows` (one workbook's, or all) into `state` as take_review_row
// does, appending each row's figures to `figures`. Prints nothing.
void take_review_rows(ReviewState& state, bao_bao_2::Rows& rows, bool use_cn, bool use_bd,
                      std::vector<ReviewRowFigures>& figures);

// Prints "开始分析词典...", the progress line of every row taken (`figures`,
// all of them, `state.counts.all` set to their number) and "\n词典分析完毕！".
void print_review_progress(ReviewState& state, const std::vector<ReviewRowFigures>& figures, Console& console);

// The whole pass over `rows` (whose cells move out, as take_review_row says):
// prints "开始分析词典...", the progress line after every row and
// "\n词典分析完毕！", and returns the final state.
ReviewState interpret_review_rows(bao_bao_2::Rows& rows, bool use_cn, bool use_bd, Console& console);
