#include "report_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::write_text;

// Whole folders compare, links are followed, and folders not made yet are
// placed where they would be; the Chinese folder beside its patch folders
// and a folder whose name merely starts like the game's are elsewhere.
TEST(ReportPlace, FindsTheReportAmongTheFoldersOfTheRun) {
  TempDir dir;
  write_text(dir / "game/pkg/en-US.locPak", "{}");
  write_text(dir / "cn/A/pkg/en-US.locPak", "{}");
  fs::create_directories(fs::u8path(dir / "game2"));
  fs::create_symlink(fs::u8path(dir / "game/pkg/en-US.locPak"), fs::u8path(dir / "file_link"));
  fs::create_directory_symlink(fs::u8path(dir / "cn/A"), fs::u8path(dir / "folder_link"));
  const std::vector<std::string> patch_folders = {dir / "cn/A"};
  struct Case {
    std::string report;
    ReportPlace place;
  };
  const Case cases[] = {
      {dir / "game/pkg/en-US.locPak", ReportPlace::in_game_folder},
      {dir / "game", ReportPlace::in_game_folder},
      {dir / "game/not/made/yet.json", ReportPlace::in_game_folder},
      {dir / "game/pkg/../report.json", ReportPlace::in_game_folder},
      {dir / "file_link", ReportPlace::in_game_folder},
      {dir / "cn/A/report.json", ReportPlace::in_patch_folder},
      {dir / "folder_link/pkg/en-US.locPak", ReportPlace::in_patch_folder},
      {dir / "cn/report.json", ReportPlace::elsewhere},
      {dir / "game2/report.json", ReportPlace::elsewhere},
      {dir / "game/../report.json", ReportPlace::elsewhere},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(report_place(c.report, dir / "game", patch_folders)), static_cast<int>(c.place))
        << c.report;
}

}  // namespace
