// Corrections typed into the review workbooks of the working folder that the
// final collection does not hold yet: work a reviewer has done that finalizer
// has not brought in.
#pragma once

#include "bao_bao_1/collection.h"
#include "bao_bao_2/rows.h"
#include "text_status.h"

// Counts, per package, the data rows of `rows` (as read_xlsx_to_array gives
// them) whose "人工修正" cell holds a text that is not the translation of a
// current final pair of the row's key, and adds them to the packages of
// `status` (a package it does not list yet is added) and to its total.
void count_unstored_corrections(const bao_bao_2::Rows& rows, const Collection& final_collection, WorkStatus& status);
