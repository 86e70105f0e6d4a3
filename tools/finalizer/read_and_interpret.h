// Reading the review workbooks and interpreting their rows in one go.
#pragma once

#include <string>

#include "review_rows_interpret.h"

class Console;

// Reads every review workbook below `folder` (as read_xlsx_to_array does)
// and interprets their rows (as interpret_review_rows does), with the same
// console text and the same result. Each workbook's rows are interpreted on
// a second thread while the next workbook is read, and freed once
// interpreted.
ReviewState read_and_interpret(const std::string& folder, bool use_cn, bool use_bd, Console& console);
