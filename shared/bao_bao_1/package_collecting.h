// Collecting the `Strings` of found language package files into a
// collection. The files are read and parsed on worker threads from the
// moment the collecting starts, so the caller can do other work meanwhile;
// storing, and everything printed, happens in the order of the found paths
// on the caller's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collection.h"

class Console;

// "查询{fragment}文件": what include_dictionary writes before its search.
std::string collecting_search_text(const std::string& fragment);

class PackageCollecting {
 public:
  // Starts reading `found`: the files whose `Language` is `language` are
  // collected, keyed by package key, a later file replacing an earlier one
  // with the same key.
  PackageCollecting(std::vector<std::string> found, const std::string& language);
  // Stops the reading (after the files under way) when `finish` was not called.
  ~PackageCollecting();
  PackageCollecting(const PackageCollecting&) = delete;
  PackageCollecting& operator=(const PackageCollecting&) = delete;

  // Prints "共有{found}个文件", then for every stored file the progress line
  // "录入文件：{opened}/{found}个，录入总数：{stored}条", and an error report
  // for every file that cannot be read or is malformed (left out), or lies
  // in a folder whose name is not valid UTF-8. Call once.
  Collection finish(Console& console);

 private:
  struct Reads;
  std::vector<std::string> found_;
  std::unique_ptr<Reads> reads_;
};
