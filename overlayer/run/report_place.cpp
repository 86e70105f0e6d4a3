/*
 * Tests the report's path against the game folder, then the patch folders in order; the first that
 * contains it decides.
 */
#include "report_place.h"

#include "platform/platform.h"

ReportPlace report_place(const std::string& report, const std::string& game,
                         const std::vector<std::string>& patch_folders) {
  if (platform::lies_within(report, game)) return ReportPlace::in_game_folder;
  for (const std::string& folder : patch_folders)
    if (platform::lies_within(report, folder)) return ReportPlace::in_patch_folder;
  return ReportPlace::elsewhere;
}
