// The test helpers themselves: whatever a test leaves in its temporary
// folder, cleaning up and opening the folder to everyone change nothing
// outside it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

fs::perms mode_of(const std::string& path) { return fs::symlink_status(fs::u8path(path)).permissions(); }

// Links to a file and a folder of a second temporary folder stand for links
// to anything outside: opening up and removing the first folder leaves both
// with their content and their modes, while the folder's own closed
// subfolder is opened up and removed.
TEST(TempDir, ChangesNothingALinkLeadsTo) {
  TempDir outside;
  write_text(outside / "file.txt", "kept");
  write_text(outside / "folder/inner.txt", "kept too");
  const fs::perms file_mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  const fs::perms folder_mode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
  fs::permissions(fs::u8path(outside / "file.txt"), file_mode);
  fs::permissions(fs::u8path(outside / "folder/inner.txt"), file_mode);
  fs::permissions(fs::u8path(outside / "folder"), folder_mode);

  std::string removed;
  {
    TempDir dir;
    removed = dir.path();
    fs::create_symlink(fs::u8path(outside / "file.txt"), fs::u8path(dir / "file_link"));
    fs::create_directory_symlink(fs::u8path(outside / "folder"), fs::u8path(dir / "folder_link"));
    fs::create_directory_symlink(fs::u8path(outside.path()), fs::u8path(dir / "everything_link"));
    write_text(dir / "closed/deep.txt", "x");
    fs::permissions(fs::u8path(dir / "closed"), fs::perms::none);

    test_support::open_to_everyone(dir.path());
    EXPECT_EQ(mode_of(dir / "closed"), fs::perms::all);
    EXPECT_EQ(mode_of(dir / "closed/deep.txt"), fs::perms::all);
    // A link given as the top is not walked either.
    test_support::open_to_everyone(dir / "everything_link");
    EXPECT_EQ(mode_of(outside / "file.txt"), file_mode);
    EXPECT_EQ(mode_of(outside / "folder"), folder_mode);
    EXPECT_EQ(mode_of(outside / "folder/inner.txt"), file_mode);

    fs::permissions(fs::u8path(dir / "closed"), fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(fs::u8path(removed)));
  EXPECT_EQ(mode_of(outside / "file.txt"), file_mode);
  EXPECT_EQ(mode_of(outside / "folder"), folder_mode);
  EXPECT_EQ(mode_of(outside / "folder/inner.txt"), file_mode);
  EXPECT_EQ(read_text(outside / "file.txt"), "kept");
  EXPECT_EQ(read_text(outside / "folder/inner.txt"), "kept too");
}

}  // namespace
