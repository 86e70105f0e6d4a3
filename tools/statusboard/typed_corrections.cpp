/*
 * Merges correction counts into the status by package name, using a temporary index from name to
 * position.
 */
#include "typed_corrections.h"

#include <unordered_map>

void add_unstored_corrections(const std::vector<bao_bao_2::PackageCorrections>& corrections, WorkStatus& status) {
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < status.packages.size(); ++i) index.emplace(status.packages[i].package, i);
  for (const bao_bao_2::PackageCorrections& c : corrections) {
    // For a new name the index already holds the position that push_back fills next, so a repeated
    // package adds to one entry.
    auto [found, added] = index.emplace(c.package, status.packages.size());
    if (added) status.packages.push_back(PackageStatus{c.package, StatusCounts()});
    status.packages[found->second].counts.corrections_not_stored += c.count;
    status.total.corrections_not_stored += c.count;
  }
}
