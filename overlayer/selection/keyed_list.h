// A list of entries by key in the order keys first come, where an entry for
// a key that is there already replaces the earlier one in its place. The
// patch list, the rule selections and the run's tasks are all kept so.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename Value>
class KeyedList {
 public:
  using Entry = std::pair<std::string, Value>;

  // Puts `value` under `key`: at the end for a new key, else in the place
  // of the key's earlier value.
  void put(const std::string& key, Value value) {
    const auto [it, fresh] = index_.emplace(key, entries_.size());
    if (fresh)
      entries_.emplace_back(key, std::move(value));
    else
      entries_[it->second].second = std::move(value);
  }

  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // The entries, taken out of the list.
  std::vector<Entry> take() && { return std::move(entries_); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};
