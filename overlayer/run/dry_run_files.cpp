/*
 * Maps each path, compared as an exact string, to its latest text, and hands out copies made under
 * the lock.
 */
#include "dry_run_files.h"

#include <utility>

void DryRunFiles::keep(const std::string& path, std::string text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  texts_[path] = std::move(text);
}

bool DryRunFiles::read(const std::string& path, std::string& text) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = texts_.find(path);
  if (found == texts_.end()) return false;
  text = found->second;
  return true;
}
