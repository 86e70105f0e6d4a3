// Sequences of review rows as the workbook reader gives them back, each with
// what finalizer's row interpretation makes of it. finalizer's tests check
// the interpretation against the table; the agreement test holds the count
// of typed corrections against the same sequences, so that the two readers
// of edited workbooks cannot drift apart.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_2/rows.h"

namespace test_support {

// A package-header row as the reader gives it back: the key and seven "None".
bao_bao_2::Row package_row(const std::string& key);

// A data row as the reader gives it back, the last cell ("批注与建议") "None".
bao_bao_2::Row data_row(const std::string& number, const std::string& key, const std::string& source,
                        const std::string& official, const std::string& machine, const std::string& corrected,
                        const std::string& manual);

// An empty sheet row between written ones: eight "None".
bao_bao_2::Row empty_row();

struct ReviewRowSequence {
  const char* name;
  bao_bao_2::Rows rows;  // the header row of a workbook marks where a workbook begins
  bool use_cn;
  bool use_bd;
  // The four maps finalizer makes, as JSON texts.
  const char* fin_cn;
  const char* fix_fin_cn;
  const char* keycode;
  const char* zeng_dg_cn;
  std::size_t texts_gained;
  std::size_t numbers;
  const char* package_after;  // the current package key after the last row
};

const std::vector<ReviewRowSequence>& review_row_sequences();

}  // namespace test_support
