// The game files of a dry run. A dry run writes no game file: a task keeps
// the text it would have written here instead, and a task of a later patch
// folder that opens the same game file reads that text, so the later folder
// sees exactly what it would have read from the disk.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

class DryRunFiles {
 public:
  // Whether written texts are kept: no later patch folder reads what the last
  // one writes. Set between patch folders, while no task runs.
  bool keeping = true;

  // Keeps `text` as the content of the game file `path`.
  void keep(const std::string& path, std::string text);
  // The text kept for `path` into `text`; false when none is kept.
  bool read(const std::string& path, std::string& text) const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::string> texts_;
};
