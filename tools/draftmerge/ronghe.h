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

// Merges `merge` (package key → string key → text, as include_dictionary
// gives it) into `final_collection`, taking English halves from `source`.
// Prints the progress line after each filtered and each merged text (with
// the filter off, once per package before its texts). Values that are not
// texts are counted but never stored; a final entry that is not a pair with
// a text first counts as missing. Returns the final counts.
MergeCounts ronghe(const Collection& merge, const Collection& source, Collection& final_collection, bool simple_filter,
                   Console& console);
