// sheetgen: lays every English text of the source collection out, with its
// official, machine and final translations, in the numbered review workbooks
// "翻译参照表NN.xlsx" of the working folder the user picks.
#pragma once

#include "bao_bao_2/write_excel.h"

class Console;
class Dialogs;

// One whole run: the notice, the folder choice, the four collection reads,
// the row building, the workbook set and the closing box. Before a new set
// replaces the workbooks the folder holds, a set holding corrections the
// final collection lacks (or workbooks that cannot be read) is moved aside
// (kept_aside.h) and a box says where; a folder without a readable source
// collection leaves such a set as it is. Returns the exit status: done, or
// failed (after an error box) when no source collection was read over an
// existing set, the old set could not be moved aside or a workbook could
// not be saved. The rows are made as their workbooks are written
// (bao_bao_2/review_rows.h), so the texts are in memory once.
int run_sheetgen(Dialogs& dialogs, Console& console);

// The same run with the data sheets laid out as `look` says (the values
// alone, to measure what the layout costs).
int run_sheetgen_with_look(Dialogs& dialogs, Console& console, bao_bao_2::SheetLook look);
