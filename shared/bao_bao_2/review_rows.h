// Joining the four collections into the rows of the review workbooks: the
// layout that sheetgen writes and every reduced set keeps.
#pragma once

#include <cstddef>
#include <string>

#include "bao_bao_1/collection.h"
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
//
// To keep one copy of the texts in memory, not two, the string keys and
// texts that go into rows move out of the collections, which are left with
// empty texts in their place. (Freeing each package's maps as soon as its
// rows are made would lower the peak further, but leaves the heap so
// fragmented that the workbook writer's many small allocations take twice
// as long.)
bao_bao_2::Rows build_review_rows(Collection& source, Collection& official, Collection& machine,
                                  Collection& final_collection, Console& console);
