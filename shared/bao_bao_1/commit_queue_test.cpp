#include "commit_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<platform::AtomicFile> written(const std::string& path, const std::string& text) {
  auto file = std::make_unique<platform::AtomicFile>();
  std::string err;
  EXPECT_TRUE(file->open(path, err)) << err;
  EXPECT_TRUE(file->write(text, err)) << err;
  return file;
}

// More files than may wait at once, all put in place by finish; one whose
// temporary file vanished is the one failure, named; nothing else is left.
TEST(CommitQueue, PutsEveryFileInPlaceAndReportsTheOneThatCannotBe) {
  test_support::TempDir dir;
  test_support::write_text(dir / "sub/keep", "");
  CommitQueue queue;
  for (int i = 0; i < 300; ++i) {
    const std::string path = dir / ("f" + std::to_string(i));
    test_support::write_text(path, "old");
    queue.put(written(path, "new " + std::to_string(i)));
  }
  auto doomed = written(dir / "sub/gone", "never");
  fs::remove_all(fs::u8path(dir / "sub"));
  queue.put(std::move(doomed));
  queue.put(written(dir / "last", "last"));

  const std::vector<std::string> failures = queue.finish();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("sub/gone"), std::string::npos) << failures[0];
  for (int i = 0; i < 300; ++i)
    EXPECT_EQ(test_support::read_text(dir / ("f" + std::to_string(i))), "new " + std::to_string(i));
  EXPECT_EQ(test_support::read_text(dir / "last"), "last");
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(fs::u8path(dir.path()))) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 301u);  // f0…f299 and last: no temporary file left

  // The queue serves again after finish.
  queue.put(written(dir / "again", "again"));
  EXPECT_TRUE(queue.finish().empty());
  EXPECT_EQ(test_support::read_text(dir / "again"), "again");
}

}  // namespace
