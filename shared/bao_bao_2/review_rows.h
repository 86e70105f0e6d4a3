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

// The progress lines build_review_rows shows, shown alone: for a caller that
// makes the rows one at a time as they are written (ReviewRowMaker) but
// keeps the console text of building them first.
void show_review_row_progress(const Collection& source, Console& console);

// The rows of build_review_rows made one at a time, in the same order and
// with the same cells, copying the texts out of the collections into the
// one row it reuses (so that nothing is freed while workbooks are built).
// Holds only the row it made last, so the texts are held once, in the
// collections, and not a second time in a list of every row. The
// collections must outlive the maker and not change beside it.
class ReviewRowMaker {
 public:
  ReviewRowMaker(Collection& source, Collection& official, Collection& machine, Collection& final_collection);

  // The rows there are to make: packages plus texts.
  std::size_t count() const { return count_; }
  // True when every row is made.
  bool done() const { return made_ == count_; }
  // Makes the next row. REQUIRES: !done(). The row stays valid until the
  // next call.
  const bao_bao_2::Row& next();

 private:
  Collection& source_;
  Collection& official_;
  Collection& machine_;
  Collection& final_;
  std::size_t count_ = 0;
  std::size_t made_ = 0;
  std::size_t number_ = 0;   // the next verification number
  std::size_t package_ = 0;  // the package of the last row, in source
  std::size_t text_ = 0;     // the next text of that package
  // The maps of that package: null before its package-header row.
  json::Object* english_ = nullptr;
  json::Object* official_map_ = nullptr;
  json::Object* machine_map_ = nullptr;
  json::Object* final_map_ = nullptr;
  bao_bao_2::Row row_;
};
