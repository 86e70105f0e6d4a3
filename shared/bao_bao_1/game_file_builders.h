// The game language file builders: per-package translation maps in,
// translated language package files out.
//
// Each builder walks the game folder for "en-US.locPak" files, takes those
// whose package has an entry in its map, sets `Language` and rebuilds
// `Strings`, and writes the document as "<tag>.locPak" at the same relative
// place under the output root: the game folder itself (in place) or a build
// folder that mirrors the game tree. Every other member of the file is
// written back as it was read. A package that fails is reported and skipped;
// nothing is written for it and the run goes on. Each builder counts what it
// could not do into the caller's BuildFailures, when given one, so that a
// run that failed is never taken for one that succeeded; its result stays
// true all the same.
//
// Maps are collections: package key → string key → value. The final-text
// map holds texts, the manual-correction map translation pairs (only their
// second element is used), the verification-number map six-digit texts. A
// missing or empty value counts as none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "collection.h"
#include "console/console.h"

// What builder calls could not do, added up over every call given it.
struct BuildFailures {
  // Files of packages to build that were not written: the game file could
  // not be opened for reading and writing or is not a language package
  // file, or the output could not be made, written or put in place.
  std::size_t files = 0;
  // Folders below the game folder that could not be listed: the packages
  // in them were not looked at.
  std::size_t folders = 0;
  bool any() const { return files > 0 || folders > 0; }
};

// The game files a build works on, found by one walk of the game folder,
// and the console text of the walk. A builder given one (taken over) works
// on its files and prints its text instead of walking the folder itself,
// so that the walk can be made earlier, beside other work.
struct GameFileSearch {
  std::vector<std::string> found;
  HeldLines text;
  std::size_t folders_unlisted = 0;  // folders that could not be listed
};
GameFileSearch search_game_files(const std::string& game_folder);

// The verification prefix put in front of a text: "【" number "】".
std::string verification_prefix(const std::string& number);

// Where the builders write the file for the game file `found` (a path below
// `game_folder`): the leading game-folder text replaced by `output_root`, the
// file name replaced by `language` + ".locPak".
std::string build_output_path(const std::string& game_folder, const std::string& output_root, const std::string& found,
                              const std::string& language);

// Full build: every package with final texts; each string shows its final
// text, else the game's own. With `keycodes` (may be null) texts that have a
// verification number get the prefix. `fix_language`, when not empty, is
// written as `Language` instead of `language`. False, with no output at all,
// when the game folder, the output root or the final-text map is empty.
bool build_game_files(const std::string& replace_path, const std::string& build_path, const Collection& fin_cn,
                      const Collection* keycodes, const std::string& language, const std::string& fix_language,
                      Console& console, BuildFailures* failures = nullptr, GameFileSearch* searched = nullptr);

// Partial build: only packages with manual corrections; each string shows
// its manual correction, else its final text, else the game's own. False,
// with no output at all, when the game folder, the output root or the
// final-text map is empty.
bool build_game_files_bufen(const std::string& replace_path, const std::string& build_path, const Collection& fin_cn,
                            const Collection& zeng_dg_cn, const Collection* keycodes, const std::string& language,
                            const std::string& fix_language, Console& console, BuildFailures* failures = nullptr,
                            GameFileSearch* searched = nullptr);

// The full build (or, with `zeng_dg_cn`, the partial build) of `language`
// without verification numbers and the same build of `numbers_language`
// with them, from one reading of each game file: writes the files and
// prints on `console` and on `numbers_console` the text that the two
// builder calls, one after the other, would write and print, as long as
// the first writes no file the second reads (`language` is not English).
// Both are printed on the calling thread, file by file, while the files are
// read and built on worker threads. With `searched` (taken over) the builds work
// on the files of that walk of the game folder, made earlier, instead of
// walking it themselves. `failures` gets what both builds could not do.
bool build_game_files_with_numbers(const std::string& replace_path, const std::string& build_path,
                                   const Collection& fin_cn, const Collection* zeng_dg_cn, const Collection& keycodes,
                                   const std::string& language, const std::string& numbers_language,
                                   const std::string& fix_language, Console& console, Console& numbers_console,
                                   GameFileSearch* searched = nullptr, BuildFailures* failures = nullptr);

// Merge-only build: for every package with manual corrections, a file whose
// `Strings` hold exactly those corrections (also keys the game file lacks).
// False, with no output at all, when the game folder, the output root or the
// manual-correction map is empty.
bool build_game_files_ronghe(const std::string& files_dir_path, const std::string& build_path,
                             const Collection& zeng_dg, const std::string& language, const std::string& fix_language,
                             Console& console, BuildFailures* failures = nullptr, GameFileSearch* searched = nullptr);
