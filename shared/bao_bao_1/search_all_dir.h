// The package search: a breadth-first walk that finds files by a fragment of
// their base name.
//
// The walk takes a first-in-first-out queue of paths, lists each directory in
// the platform's listing order (links to directories are followed) and tests
// the base name of everything that is not a directory. Every entry of a folder
// is met before any entry of its subfolders. A directory that is its own
// ancestor through links is not listed again, so a link cycle cannot make the
// walk endless. In the console tools every visited path prints the progress
// line "搜索进度：{visited}/{known}，匹配{matched}个" and the walk ends with
// "\n搜索完毕！\n"; the window program walks silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Console;

// What a walk may do besides finding; the defaults do none of it.
struct SearchOptions {
  // Gets the reason of every folder that could not be listed, in walk order.
  std::vector<std::string>* listing_failures = nullptr;
  // Set to whether `start` was a folder and could be listed.
  bool* start_listed = nullptr;
  // Only a base name equal to the fragment matches, not one containing it.
  bool whole_name = false;
  // The walk ends at its first match: for a caller that only asks whether
  // there is one. Meant for silent walks.
  bool first_match_only = false;
};

// Every path at or below `start` (a folder path with "/" separators) that is
// not a directory and whose base name contains `fragment` (case-sensitive),
// in the order the walk meets them. Each result is `start`, "/" and the names
// below it joined by "/". A directory that cannot be listed is reported with
// an error report on `console` and skipped. With `console` null the walk
// prints nothing at all. `options` as above.
std::vector<std::string> search_all_dir(const std::string& start, std::string_view fragment, Console* console,
                                        const SearchOptions& options = SearchOptions());

// One walk of a folder for several fragments at once, kept so that the walk
// of each fragment can be printed afterwards exactly as its own walk of the
// same, unchanged folder would have printed it. Nothing is printed while
// walking.
struct SharedSearch {
  // Per fragment, what search_all_dir would return for it.
  std::vector<std::vector<std::string>> found;
  // Per fragment, the number of the visit (from 1) at which each path of
  // `found` was met.
  std::vector<std::vector<std::size_t>> found_at;
  // Known paths after each visit; its size is the number of visits.
  std::vector<std::size_t> known;
  // Folders that could not be listed: the number of the visit and the reason.
  std::vector<std::pair<std::size_t, std::string>> failures;
};
SharedSearch search_all_dir_once(const std::string& start, const std::vector<std::string>& fragments);

// The console text of search_all_dir(start, fragments[fragment], &console)
// on the walk kept in `search`: its error reports, progress lines and
// closing line.
void print_search(const SharedSearch& search, std::size_t fragment, Console& console);
