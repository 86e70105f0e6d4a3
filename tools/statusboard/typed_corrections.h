// The corrections typed into the review workbooks of the working folder that
// the final collection does not hold yet, added to the status figures.
#pragma once

#include <vector>

#include "bao_bao_2/typed_corrections.h"
#include "text_status.h"

// Adds `corrections` to the packages of `status` (a package it does not list
// yet is added at the end) and to its total.
void add_unstored_corrections(const std::vector<bao_bao_2::PackageCorrections>& corrections, WorkStatus& status);
