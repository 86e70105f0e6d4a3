// Joining the four collections into the rows of the review workbooks.
#pragma once

#include <cstddef>
#include <string>

#include "collection.h"
#include "rows.h"

class Console;

// The verification number of the `n`-th text (from 0): six digits with
// leading zeros, more digits in full ("000000", "999999", "1000000").
std::string verification_number(std::size_t n);

// The texts of a source collection: the sum of its packages' string keys.
std::size_t count_texts(const Collection& source);

// One package-header row per package of `source`, in its order, each
// followed by one eight-cell data row per string key: verification number,
// key, English text, the official text (when present and not empty), the
// machine and final translations (only from a two-element pair whose first
// element equals the English text), and two empty cells. Shows the progress
// line "文件数：{packages begun}/{packages} 行文总数：{rows made}/{texts}"
// after every data row.
bao_bao_2::Rows build_review_rows(const Collection& source, const Collection& official, const Collection& machine,
                                  const Collection& final_collection, Console& console);
