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

#include <string>
#include <string_view>
#include <vector>

class Console;

// Every path at or below `start` (a folder path with "/" separators) that is
// not a directory and whose base name contains `fragment` (case-sensitive),
// in the order the walk meets them. Each result is `start`, "/" and the names
// below it joined by "/". A directory that cannot be listed is reported with
// an error report on `console` and skipped; its reason is also added to
// `*listing_failures` when that is given. With `console` null the walk prints
// nothing at all.
std::vector<std::string> search_all_dir(const std::string& start, std::string_view fragment,
                                        Console* console,
                                        std::vector<std::string>* listing_failures = nullptr);
