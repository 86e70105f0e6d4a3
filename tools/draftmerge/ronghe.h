// The merge of draftmerge: the texts of a merge folder folded into the final
// collection, as translation halves of its pairs.
//
// A text replaces the translation of the final pair under the same package
// key and string key, which keeps its stored English half; a key without a
// final pair takes its English half from the source collection, and a key
// with neither is left out. The simple filter lets through only texts with a
// Chinese character. Every merged package gets its map put back into the
// final collection, an empty one included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"

class Console;

// The figures of the progress line
// "进度：{merged}/{accepted} 过滤：{examined}/{total}".
struct MergeCounts {
  std::size_t merged = 0;    // selected texts processed so far
  std::size_t accepted = 0;  // texts selected for merging
  std::size_t examined = 0;  // texts looked at by the simple filter (0 when it is off)
  std::size_t total = 0;     // texts of the merge folder, all packages
};

// What the merge of one package of the merge folder did, enough to show its
// progress lines afterwards: the texts it holds and, with the simple filter
// on, which of them it selected.
struct PackageMerge {
  std::size_t texts = 0;      // string keys of the package
  std::size_t selected = 0;   // texts selected for merging
  std::vector<bool> chinese;  // filter on: per string key, whether it was selected
};

// Merges one package of the merge folder, `strings` (string key → text)
// under `package`, into `final_collection`, taking English halves from
// `source`; prints nothing. A package whose value is not an object, or an
// empty one, is skipped (texts 0). Packages can be merged in any order: each
// touches only its own entry of the final collection.
PackageMerge merge_package(const std::string& package, const json::Value& strings, const Collection& source,
                           Collection& final_collection, bool simple_filter);

// Prints the progress lines of merges made with `simple_filter`, in the
// order of `merges`, as ronghe prints them while it merges, with `total`
// texts in the merge folder. Returns the final counts.
MergeCounts show_merge_progress(const std::vector<PackageMerge>& merges, std::size_t total, bool simple_filter,
                                Console& console);

// Merges `merge` (package key → string key → text, as include_dictionary
// gives it) into `final_collection`, taking English halves from `source`.
// Prints the progress line after each filtered and each merged text (with
// the filter off, once per package before its texts). Values that are not
// texts are counted but never stored; a final entry that is not a pair with
// a text first counts as missing. Returns the final counts.
MergeCounts ronghe(const Collection& merge, const Collection& source, Collection& final_collection, bool simple_filter,
                   Console& console);
