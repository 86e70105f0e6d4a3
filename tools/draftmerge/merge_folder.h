// The merge folder of draftmerge read and merged file by file, so that only
// a few of its files are held at once: workers read and parse the files
// ahead while each package read is merged into the final collection.
//
// The console text is that of include_dictionary over the same folder (the
// search, "共有{n}个文件", a progress line per stored file, the reports of
// files left out); the merge's own progress lines need the number of texts
// in the whole folder, so the merge only notes what it did (PackageMerge),
// for show_merge_progress to print afterwards.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "ronghe.h"

class Console;

// Where the packages read go: the source collection to take English halves
// from and the final collection to merge into; both null when the folder is
// only to be read (its console text shown) and nothing merged.
struct MergeTarget {
  const Collection* source = nullptr;
  Collection* final_collection = nullptr;
};

// What reading and merging the folder did: per package, in the order
// include_dictionary would hold them (a later file of a package key takes
// the place of the earlier one), what its merge did; and the number of texts
// the folder holds (the total of the progress line).
struct MergedFolder {
  std::vector<PackageMerge> merges;
  std::size_t total = 0;
};

// Reads the files below `folder` whose name contains `fragment` and whose
// `Language` is `language`, printing what include_dictionary prints, and
// merges each package with the simple filter as chosen. `target` is called
// once, after the search and before the first package is merged; until it
// returns, the workers read ahead. A package key met more than once is
// merged once, from the last of its files stored, after the others.
MergedFolder read_and_merge(const std::string& folder, const std::string& fragment, const std::string& language,
                            const std::function<MergeTarget()>& target, bool simple_filter, Console& console);
