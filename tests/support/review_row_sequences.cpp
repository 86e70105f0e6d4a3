/*
 * Holds a table of review rows paired with the results expected from reading them, as JSON texts
 * and counts. Small builders make full-width rows, using the empty-cell text for what is not
 * given, and the table is built from them on the first call and shared by later ones. The cases
 * depend on row order: a row with a number but no key opens a package, a row with both belongs to
 * the package open at that point, and a workbook's header row leaves that package open.
 */
#include "review_row_sequences.h"

namespace test_support {

using bao_bao_2::Row;

// The key goes into the number column; the key column left empty is what marks the row as a
// package header.
Row package_row(const std::string& key) {
  Row row(bao_bao_2::column_count, bao_bao_2::empty_cell_text);
  cell(row, bao_bao_2::Column::number) = key;
  return row;
}

// The braces list the cells in column order, so the parameters must not be reordered on their own.
Row data_row(const std::string& number, const std::string& key, const std::string& source, const std::string& official,
             const std::string& machine, const std::string& corrected, const std::string& manual) {
  return {number, key, source, official, machine, corrected, manual, bao_bao_2::empty_cell_text};
}

Row empty_row() { return Row(bao_bao_2::column_count, bao_bao_2::empty_cell_text); }

// In the expected maps, fin_cn holds the chosen text of a key, and fix_fin_cn pairs the source
// with that text when it was typed by a person. In the case of short rows, the official 官乙 and the
// machine 机丙 therefore reach fin_cn, but just 定丁 reaches fix_fin_cn. zeng_dg_cn keeps the pairs
// whose text came from the manual cell: in the second case 甲 is there and the corrected 乙 is not.
const std::vector<ReviewRowSequence>& review_row_sequences() {
  const Row header = bao_bao_2::review_header_row();
  auto package = package_row;
  auto data = data_row;
  // The two counts are of rows, not of distinct keys: with a and b given twice, numbers is 4
  // though keycode has two entries. texts_gained also counts a row that chooses nothing if its
  // package already holds a text. In the case where p heads two blocks, a comes before any text
  // and c sits in the textless q, so b and d make 2.
  static const std::vector<ReviewRowSequence> sequences = {
      {"rows before the first package and the first header row are ignored",
       {data("000000", "k0", "Zero", "None", "None", "定零", "改零"), header, package("p"),
        data("000001", "k1", "One", "None", "None", "定一", "None")},
       false, false,
       R"({"p": {"k1": "定一"}})", R"({"p": {"k1": ["One", "定一"]}})", R"({"p": {"k1": "000001"}})", "{}", 1, 1,
       "p"},
      {"a package continues past the header row of the next workbook",
       {header, package("p"), data("000000", "a", "A", "None", "None", "None", "甲"), header,
        data("000001", "b", "B", "None", "None", "乙", "None"), package("q"),
        data("000002", "c", "C", "None", "None", "None", "None")},
       false, false,
       R"({"p": {"a": "甲", "b": "乙"}})", R"({"p": {"a": ["A", "甲"], "b": ["B", "乙"]}})",
       R"({"p": {"a": "000000", "b": "000001"}, "q": {"c": "000002"}})", R"({"p": {"a": ["A", "甲"]}})", 2, 3, "q"},
      {"an empty row between a package-header row and a data row keeps the package",
       {header, package("p"), empty_row(), data("000000", "a", "A", "None", "None", "None", "甲"), empty_row(),
        header, empty_row(), data("000001", "b", "B", "None", "None", "乙", "None")},
       false, false,
       R"({"p": {"a": "甲", "b": "乙"}})", R"({"p": {"a": ["A", "甲"], "b": ["B", "乙"]}})",
       R"({"p": {"a": "000000", "b": "000001"}})", R"({"p": {"a": ["A", "甲"]}})", 2, 2, "p"},
      {"an emptied key cell makes the row a package header named by its number",
       {header, package("p"), data("000000", "None", "A", "None", "None", "None", "甲"),
        data("000001", "b", "B", "None", "None", "None", "乙")},
       false, false,
       R"({"000000": {"b": "乙"}})", R"({"000000": {"b": ["B", "乙"]}})", R"({"000000": {"b": "000001"}})",
       R"({"000000": {"b": ["B", "乙"]}})", 1, 1, "000000"},
      {"an emptied number cell drops the row, corrections included; a lone title cell changes nothing",
       {header, package("p"), data("None", "a", "A", "None", "None", "定甲", "甲"), {"校验编号"}, {"None"}, {},
        data("000001", "b", "B", "None", "None", "None", "None")},
       false, false, "{}", "{}", R"({"p": {"b": "000001"}})", "{}", 0, 1, "p"},
      {"\"None\" typed into the manual cell counts as empty, and an empty source reads \"None\"",
       {package("p"), data("000000", "a", "None", "None", "None", "定甲", "None")}, false, false,
       R"({"p": {"a": "定甲"}})", R"({"p": {"a": ["None", "定甲"]}})", R"({"p": {"a": "000000"}})", "{}", 1, 1,
       "p"},
      {"one key twice: later choices replace, a later row choosing nothing keeps them",
       {package("p"), data("000000", "a", "A", "None", "None", "None", "甲"),
        data("000001", "b", "B", "None", "None", "定乙", "None"), data("000005", "a", "A2", "None", "None", "None", "None"),
        data("000006", "b", "B2", "None", "None", "定乙二", "None")},
       false, false,
       R"({"p": {"a": "甲", "b": "定乙二"}})", R"({"p": {"a": ["A", "甲"], "b": ["B2", "定乙二"]}})",
       R"({"p": {"a": "000005", "b": "000006"}})", R"({"p": {"a": ["A", "甲"]}})", 4, 4, "p"},
      {"a package heading two blocks collects both; texts gained counts rows once the package holds a text",
       {package("p"), data("000000", "a", "A", "None", "None", "None", "None"),
        data("000001", "b", "B", "None", "None", "定乙", "None"), package("q"),
        data("000002", "c", "C", "None", "None", "None", "None"), package("p"),
        data("000003", "d", "D", "None", "None", "None", "None")},
       false, false,
       R"({"p": {"b": "定乙"}})", R"({"p": {"b": ["B", "定乙"]}})",
       R"({"p": {"a": "000000", "b": "000001", "d": "000003"}, "q": {"c": "000002"}})", "{}", 2, 4, "p"},
      {"short rows read their missing cells as empty",
       {{"p"}, {"000000", "a"}, {"000001", "b", "B", "官乙"}, {"000002", "c", "C", "None", "机丙"},
        {"000003", "d", "D", "None", "None", "定丁"}},
       true, true,
       R"({"p": {"b": "官乙", "c": "机丙", "d": "定丁"}})", R"({"p": {"d": ["D", "定丁"]}})",
       R"({"p": {"a": "000000", "b": "000001", "c": "000002", "d": "000003"}})", "{}", 3, 4, "p"},
  };
  return sequences;
}

}  // namespace test_support
