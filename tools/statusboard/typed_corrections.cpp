#include "typed_corrections.h"

#include <unordered_map>

namespace {

constexpr std::size_t key_column = 1, english_column = 2, correction_column = 6;

bool is_empty_cell(const std::string& cell) { return cell.empty() || cell == bao_bao_2::empty_cell_text; }

// True when the final collection holds `correction` as the translation of a
// pair made for `english`.
bool is_stored(const Collection& final_collection, const std::string& package, const std::string& key,
               const std::string& english, const std::string& correction) {
  const json::Value* map = final_collection.find(package);
  const json::Value* pair = map != nullptr && map->is_object() ? map->members().find(key) : nullptr;
  return pair != nullptr && pair->is_array() && pair->items().size() == 2 && value_text(pair->items()[0]) == english &&
         value_text(pair->items()[1]) == correction;
}

}  // namespace

void count_unstored_corrections(const bao_bao_2::Rows& rows, const Collection& final_collection, WorkStatus& status) {
  const bao_bao_2::Row header = bao_bao_2::review_header_row();
  std::unordered_map<std::string, std::size_t> per_package;
  std::string package;
  for (const bao_bao_2::Row& row : rows) {
    if (row.size() <= key_column || row == header) continue;
    if (row[key_column] == bao_bao_2::empty_cell_text) {
      package = row[0];
      continue;
    }
    if (row.size() <= correction_column || is_empty_cell(row[correction_column])) continue;
    if (!is_stored(final_collection, package, row[key_column], row[english_column], row[correction_column])) {
      ++per_package[package];
    }
  }
  for (PackageStatus& p : status.packages) {
    const auto found = per_package.find(p.package);
    if (found == per_package.end()) continue;
    p.counts.corrections_not_stored += found->second;
    status.total.corrections_not_stored += found->second;
    per_package.erase(found);
  }
  for (const auto& [name, n] : per_package) {
    PackageStatus p{name, StatusCounts()};
    p.counts.corrections_not_stored = n;
    status.total.corrections_not_stored += n;
    status.packages.push_back(std::move(p));
  }
}
