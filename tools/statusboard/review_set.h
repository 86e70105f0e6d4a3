// The review set: the rows of sheetgen's full set that need review, in a
// folder of their own, named and numbered as the full set so that finalizer
// reads them.
#pragma once

#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "bao_bao_2/rows.h"
#include "text_status.h"

// Why a review set may not go into `chosen`, or "" when it may: the folder
// must be neither the working folder `work` nor inside it nor holding it,
// since finalizer reads every review workbook below the folder it is given
// and the rows of two sets there would collide.
std::string review_folder_refusal(const std::string& chosen, const std::string& work);

// Reduces the full rows of build_review_rows to those that need review and
// says why in each kept row's last cell ("批注与建议"): a text without a final
// pair (new), one whose final pair was made for an older English text (the
// old English and the old translation from `final_collection`), and one
// whose current final or machine translation a check flags (`findings`). A
// package-header row stays only above a package that keeps a row. The
// verification numbers stay those of the full set.
bao_bao_2::Rows review_set_rows(bao_bao_2::Rows full_rows, const Collection& final_collection,
                                const std::vector<TextFinding>& findings);
