// Where the key-by-key report of a run may go. The game folder and the patch
// folders hold the files a run reads and writes: a report there could take
// the place of a language file (a dry run promises to write no game file) or
// be found by a later search as one.
#pragma once

#include <string>
#include <vector>

enum class ReportPlace {
  elsewhere,        // the report may be written there
  in_game_folder,   // the game folder itself or below it
  in_patch_folder,  // a patch folder itself or below it
};

// Where the file `report` lies, links resolved (platform::lies_within): in
// the folder `game`, in one of `patch_folders` (the game folder first), or
// elsewhere.
ReportPlace report_place(const std::string& report, const std::string& game,
                         const std::vector<std::string>& patch_folders);
