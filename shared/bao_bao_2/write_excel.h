// Writing a list of rows into the numbered set of review workbooks.
//
// Each workbook holds the header row in row 1 and up to 5000 further rows
// below it, on its first sheet; an empty second sheet follows. Every cell is
// written as text (escaped as cell_text.h says), an empty text as no cell at
// all. The data sheet is laid out for reviewers as review_look.h says
// (widths, wrapping, a frozen and filtered header row, shaded package-header
// rows and typed-into columns, the print setup); cell values are the same
// with or without it. Each workbook is built whole in memory and written to a temporary file
// beside its target, which then replaces the target, so an interrupted save
// never leaves half a workbook behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "rows.h"

class Console;

namespace bao_bao_2 {

// Whether the data sheet is laid out for reviewers or holds the values alone
// (for comparing the cost of the layout).
enum class SheetLook { for_review, values_only };

// A workbook of the set that could not be saved, and why: the file named,
// and the system's reason where the system gave one ("No space left on
// device").
struct UnsavedWorkbook {
  std::string path;
  std::string reason;
};

// The reasons of `unsaved`, in order.
inline std::vector<std::string> reasons_of(const std::vector<UnsavedWorkbook>& unsaved) {
  std::vector<std::string> reasons;
  for (const UnsavedWorkbook& w : unsaved) reasons.push_back(w.reason);
  return reasons;
}

// Writes `rows` below `header` into workbook_count(rows.size()) workbooks
// "翻译参照表NN.xlsx" in `folder`, replacing files of those names. Prints
// "正在创建第k个表", a progress line "该表写入： i 行，总行文写入： t" after
// each row, the save line and, at the end, "存储表格(7/7)！". A workbook that
// cannot be saved is reported with an error report (its reason), its rows
// are written nowhere and the set goes on with the next one; the workbooks
// not saved are returned, in the order of the set, for the caller to end
// its run as failed.
std::vector<UnsavedWorkbook> write_excel(const Row& header, const Rows& rows, const std::string& folder,
                                         Console& console, SheetLook look = SheetLook::for_review);

// Hands over the next row of a set; what it returns stays valid until the
// next call.
using NextRow = std::function<const Row&()>;

// The same, for `row_count` rows taken one at a time from `next_row` as the
// workbooks are built, so that the whole list never needs to be held. The
// rows meant for a workbook that cannot be made are taken and dropped.
std::vector<UnsavedWorkbook> write_excel(const Row& header, std::size_t row_count, const NextRow& next_row,
                                         const std::string& folder, Console& console,
                                         SheetLook look = SheetLook::for_review);

}  // namespace bao_bao_2
