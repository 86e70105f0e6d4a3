// The review workbooks a working folder holds already: the set that a new
// one replaces, and the corrections typed into it that the final
// collection does not hold yet (bao_bao_2/typed_corrections.h), which the
// new set would lose.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_2/read_xlsx_to_array.h"
#include "bao_bao_2/typed_corrections.h"

// The names of the files directly in `folder` whose names contain
// "翻译参照表", folders and an office program's lock files left out, in
// the order finalizer reads one folder's workbooks.
std::vector<std::string> old_workbook_names(const std::string& folder);

// What the old set holds that the new one would lose.
struct OldSetWork {
  std::size_t corrections = 0;                    // typed, not in the final collection
  std::vector<bao_bao_2::UnreadWorkbook> unread;  // may hold corrections too
  bool holds_work() const { return corrections > 0 || !unread.empty(); }
};

// Reads the workbooks `names` of `folder` in order, as finalizer would read
// them, into the text of the reading: the progress line "已检查{k}/{n}个表格"
// per workbook and an error report per workbook that cannot be read. Prints
// nothing itself, so that it can run beside the reading of the collections.
bao_bao_2::CorrectionsRead read_old_set(const std::string& folder, const std::vector<std::string>& names);

// What the old set as read holds that `final_collection` lacks. Prints
// "检查现有的翻译参照表…" and the text of the reading.
OldSetWork old_set_work(const bao_bao_2::CorrectionsRead& read, const Collection& final_collection, Console& console);
