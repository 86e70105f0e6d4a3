/*
 * Refuses folders that overlap the working folder, and filters a full set of review rows down to
 * those with a reason for review. The filter first gathers the findings by package and key, then
 * walks the rows once in order, remembering the latest package header and that package's final
 * entries. A row's reason joins the state of its final pair with its findings, and a row without
 * one is dropped.
 */
#include "review_set.h"

#include <unordered_map>

#include "platform/platform.h"
#include "translation_checks.h"

namespace {

using bao_bao_2::Column;

// The NUL between the parts keeps pairs such as "ab" with "c" and "a" with "bc" apart, which plain
// joining would merge.
std::string place_key(const std::string& package, const std::string& key) { return package + '\0' + key; }

}  // namespace

std::string review_folder_refusal(const std::string& chosen, const std::string& work) {
  if (platform::lies_within(chosen, work)) return "校对子集不能放在工作文件夹或其中的文件夹里";
  if (platform::lies_within(work, chosen)) return "校对子集不能放在包含工作文件夹的文件夹里";
  return std::string();
}

bao_bao_2::Rows review_set_rows(bao_bao_2::Rows full_rows, const Collection& final_collection,
                                const std::vector<TextFinding>& findings) {
  std::unordered_map<std::string, std::string> flagged;
  // Several findings on one text share an entry, one line each, in the order they come in.
  for (const TextFinding& f : findings) {
    std::string& why = flagged[place_key(f.package, f.key)];
    if (!why.empty()) why += '\n';
    why += "检查（" + rule_label(f.finding.rule) + "，" +
           (f.collection == PairCollection::final_pair ? "定稿" : "百度翻译") + "）：" + f.finding.detail;
  }

  bao_bao_2::Rows kept;
  const json::Object* final_map = nullptr;
  std::string package;
  std::size_t header = 0;
  bool header_pending = false;
  for (std::size_t i = 0; i < full_rows.size(); ++i) {
    bao_bao_2::Row& row = full_rows[i];
    if (bao_bao_2::is_built_package_header(row)) {
      header = i;
      header_pending = true;
      package = row.empty() ? std::string() : bao_bao_2::package_key_of(row);
      final_map = package_texts(final_collection, package);
      continue;
    }
    std::string why;
    const std::string& key = cell(row, Column::key);
    const json::Value* pair = final_map != nullptr ? final_map->find(key) : nullptr;
    // An entry of another shape is not stale: [null, "旧"] falls through to the test of the
    // corrected cell, while [5, 6] counts, its number compared as text.
    const bool stale = pair != nullptr && pair->is_array() && pair->items().size() == 2 &&
                       (pair->items()[0].is_string() || pair->items()[0].kind() == json::Kind::number) &&
                       pair->items()[0].text() != cell(row, Column::source);
    if (stale) {
      why = "原文已改。旧原文：" + value_text(pair->items()[0]) + "\n旧定稿：" + value_text(pair->items()[1]);
    } else if (cell(row, Column::corrected).empty()) {
      why = "新文本：还没有定稿";
    }
    const auto f = flagged.find(place_key(package, key));
    if (f != flagged.end()) why += (why.empty() ? "" : "\n") + f->second;
    if (why.empty()) continue;
    if (header_pending) {
      // The header is moved out at the first kept row, and clearing the flag keeps later rows of
      // the package from pushing the emptied one again.
      kept.push_back(std::move(full_rows[header]));
      header_pending = false;
    }
    cell(row, Column::notes) = std::move(why);
    // `key` refers into `row`, so the row may be moved only after the lookups above.
    kept.push_back(std::move(row));
  }
  return kept;
}
