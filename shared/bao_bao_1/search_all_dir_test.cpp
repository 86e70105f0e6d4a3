/*
 * Builds small trees in temporary folders, runs search_all_dir over them and compares the returned
 * paths, the console text and the failures handed back through the options. A progress line
 * carries the paths visited, the paths known so far and the matches, so in the final lines
 * expected here the first two numbers are equal. last_progress cuts out that final line for the
 * tests that check the counts. The last test holds search_all_dir_once and print_search to the
 * results of separate walks, one for each fragment.
 */
#include "search_all_dir.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::write_text;

// Searches backwards for the closing text, then from there for the nearest '\r', which starts a
// progress line. The result keeps that '\r' and ends before the closing text's newline. `out` must
// hold a finished walk: without a '\r' the substr call throws.
std::string last_progress(const std::string& out) {
  std::size_t end = out.rfind("\n搜索完毕！\n");
  std::size_t start = out.rfind('\r', end);
  return out.substr(start, end - start);
}

// The deepest file is written first, so neither creation order nor plain listing order would give
// the expected result by design. The comparison is unsorted on purpose: each depth holds one
// match, which makes the order fully determined.
TEST(SearchAllDir, ShallowerPathsFirstWhateverTheListingOrder) {
  TempDir dir;
  write_text(dir / "b/c/en-US.locPak", "{}");
  write_text(dir / "a/en-US.locPak", "{}");
  write_text(dir / "en-US.locPak", "{}");
  std::string out;
  Console console(&out);
  EXPECT_EQ(search_all_dir(dir.path(), "en-US.locPak", &console),
            (std::vector<std::string>{dir / "en-US.locPak", dir / "a/en-US.locPak", dir / "b/c/en-US.locPak"}));
  // start, en-US.locPak, a, b, a/en-US.locPak, b/c, b/c/en-US.locPak
  EXPECT_EQ(last_progress(out), "\r 搜索进度：7/7，匹配3个");
}

// A name matches when it contains the fragment, so the ".bak" file counts while "EN-US.locPak"
// does not. The folder "en-US.locPak" is left out of the result but is still walked, which is how
// the file below its "q" is found.
TEST(SearchAllDir, MatchesBaseNamesCaseSensitivelyAndNeverDirectories) {
  TempDir dir;
  write_text(dir / "p/en-US.locPak.bak", "");
  write_text(dir / "p/EN-US.locPak", "");
  write_text(dir / "p/zh-CN.locPak", "");
  write_text(dir / "en-US.locPak/inner.txt", "");  // a directory with a matching name
  write_text(dir / "en-US.locPak/q/en-US.locPak", "");
  std::vector<std::string> found = search_all_dir(dir.path(), "en-US.locPak", nullptr);
  // Sorting puts the two paths in the order of the expected list, so this test depends only on
  // which paths are found.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{dir / "en-US.locPak/q/en-US.locPak", dir / "p/en-US.locPak.bak"}));
}

// The four paths are the start, the two files and the empty folder. The first line already reads
// 1/4 because the start's three entries are known by the time its line is printed.
TEST(SearchAllDir, CountersAndClosingLine) {
  TempDir dir;
  write_text(dir / "one.txt", "");
  write_text(dir / "two.txt", "");
  fs::create_directory(dir / "empty");
  std::string out;
  Console console(&out);
  EXPECT_TRUE(search_all_dir(dir.path(), "en-US", &console).empty());
  EXPECT_EQ(last_progress(out), "\r 搜索进度：4/4，匹配0个");
  // One progress line per visited path, then the closing text.
  EXPECT_EQ(out.substr(0, out.find('\r', 1)), "\r 搜索进度：1/4，匹配0个");
  // The length is taken from the string itself because the closing text is multi-byte UTF-8, where
  // characters and bytes differ in number.
  EXPECT_EQ(out.substr(out.size() - std::string("\n搜索完毕！\n").size()), "\n搜索完毕！\n");
}

// A start that is a file is matched by its own name. A missing or empty start still counts as one
// visited path, and since the whole output is compared, the test also shows that no error report
// is printed for it.
TEST(SearchAllDir, StartPathThatIsNotAFolder) {
  TempDir dir;
  write_text(dir / "en-US.locPak", "{}");
  struct Case {
    std::string start;
    std::vector<std::string> expected;
    const char* progress;
  };
  const Case cases[] = {
      {dir / "en-US.locPak", {dir / "en-US.locPak"}, "\r 搜索进度：1/1，匹配1个"},
      {dir / "missing", {}, "\r 搜索进度：1/1，匹配0个"},
      {"", {}, "\r 搜索进度：1/1，匹配0个"},
  };
  for (const Case& c : cases) {
    std::string out;
    Console console(&out);
    EXPECT_EQ(search_all_dir(c.start, "en-US.locPak", &console), c.expected) << c.start;
    EXPECT_EQ(out, std::string(c.progress) + "\n搜索完毕！\n") << c.start;
  }
}

// "alias" and "real" are the same folder, yet both are entered, so the rule is not that a folder
// is visited once. Only a link back to a folder above it on the current path is left unentered;
// entering "up" would start the walk again from the top.
TEST(SearchAllDir, FollowsLinksButNotIntoALinkCycle) {
  TempDir dir;
  write_text(dir / "real/en-US.locPak", "{}");
  fs::create_directory_symlink(dir / "real", dir / "alias");
  fs::create_directory_symlink(dir.path(), dir / "real/up");  // leads back to an ancestor
  std::string out;
  Console console(&out);
  std::vector<std::string> found = search_all_dir(dir.path(), "en-US.locPak", &console);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{dir / "alias/en-US.locPak", dir / "real/en-US.locPak"}));
  // "up" is visited twice (below real and below alias) but never listed:
  // start, real, alias, real/en-US.locPak, real/up, alias/en-US.locPak, alias/up.
  EXPECT_EQ(last_progress(out), "\r 搜索进度：7/7，匹配2个");
}

// A null console is accepted and the matches still come back. The fragment here is only the front
// part of the file name.
TEST(SearchAllDir, SilentWalkPrintsNothing) {
  TempDir dir;
  write_text(dir / "x/en-US.locPak", "{}");
  EXPECT_EQ(search_all_dir(dir.path(), "en-US", nullptr), std::vector<std::string>{dir / "x/en-US.locPak"});
}

#ifndef _WIN32
// Real permissions are used here, so the walk has to run without privileges that would override
// them. The lambda returns one string, so it packs its results as count|[failure]...|console text,
// and the checks below pick that string apart.
TEST(SearchAllDir, UnlistableFolderIsReportedAndSkipped) {
  TempDir dir;
  write_text(dir / "open/en-US.locPak", "{}");
  write_text(dir / "closed/en-US.locPak", "{}");
  // The start and "open" are opened to everyone so that the unprivileged walk can enter them;
  // "closed" loses its permissions only after its file has been written.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(dir / "open", fs::perms::all);
  fs::permissions(dir / "closed", fs::perms::none);
  std::string out = test_support::run_unprivileged([&] {
    std::string text;
    Console console(&text);
    std::vector<std::string> found = search_all_dir(dir.path(), "en-US.locPak", &console);
    // A silent walk tells its caller instead.
    std::vector<std::string> failures;
    search_all_dir(dir.path(), "en-US.locPak", nullptr, {&failures});
    std::string told;
    for (const std::string& f : failures) told += "[" + f + "]";
    return std::to_string(found.size()) + "|" + told + "|" + text;
  });
  // This must come before the checks, since the returned text is then a notice and not the packed
  // result.
  if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
  EXPECT_EQ(out.substr(0, 2), "1|") << out;
  // Position 1 is right after the one-digit count, so the list of failures has to begin with this
  // folder. The full-width colon separates the step from its reason.
  EXPECT_EQ(out.find("|[" + texts::file_step(texts::FileStep::list_folder, dir / "closed") + "："), 1u) << out;
  // Each failure adds one '[', so a single one means that the folder was reported once.
  EXPECT_EQ(std::count(out.begin(), out.end(), '['), 1) << out;
  EXPECT_NE(out.find("------- error:\n" + texts::file_step(texts::FileStep::list_folder, dir / "closed")),
            std::string::npos)
      << out;
  // start, open, closed, open/en-US.locPak: "closed" adds nothing to known.
  EXPECT_EQ(last_progress(out), "\r 搜索进度：4/4，匹配1个") << out;
}
#endif

}  // namespace

namespace {

// A write that is under way (or was killed) leaves a temporary file beside
// its target; the search never takes it for a language file.
// The same walk with the listing refused by the platform layer's fault hook,
// so that it runs on every machine, also as root.
TEST(SearchAllDir, RefusedListingIsReportedToConsoleAndCaller) {
  TempDir dir;
  write_text(dir / "open/en-US.locPak", "{}");
  write_text(dir / "closed/en-US.locPak", "{}");
  // The refusal has to stay in force for both walks below, the printing one and the silent one.
  const test_support::Refused refused(platform::Operation::list_directory, {dir / "closed"});
  std::string out;
  Console console(&out);
  EXPECT_EQ(search_all_dir(dir.path(), "en-US.locPak", &console), std::vector<std::string>{dir / "open/en-US.locPak"});
  EXPECT_NE(out.find("------- error:\n" + texts::file_failure(texts::FileStep::list_folder, dir / "closed", EACCES)),
            std::string::npos)
      << out;
  EXPECT_EQ(last_progress(out), "\r 搜索进度：4/4，匹配1个") << out;
  std::vector<std::string> failures;
  // Starts as false so that the true expected below can only come from the call.
  bool start_listed = false;
  search_all_dir(dir.path(), "en-US.locPak", nullptr, {&failures, &start_listed});
  ASSERT_EQ(failures.size(), 1u);
  // rfind with position 0 can match only at the start, so comparing with 0 tests for a prefix.
  EXPECT_EQ(failures[0].rfind(texts::file_step(texts::FileStep::list_folder, dir / "closed") + "：", 0), 0u)
      << failures[0];
  EXPECT_TRUE(start_listed);
}

// whole_name drops the ".bak" file, which a fragment search would accept. first_match_only ends
// with a single path, and either folder's file is right because their order depends on the
// platform.
TEST(SearchAllDir, OptionsNarrowTheWalk) {
  TempDir dir;
  write_text(dir / "en-US.locPak.bak", "{}");
  write_text(dir / "a/en-US.locPak", "{}");
  write_text(dir / "b/en-US.locPak", "{}");
  write_text(dir / "file", "x");
  const std::vector<std::string> both = {dir / "a/en-US.locPak", dir / "b/en-US.locPak"};
  SearchOptions whole;
  whole.whole_name = true;
  std::vector<std::string> all = search_all_dir(dir.path(), "en-US.locPak", nullptr, whole);
  std::sort(all.begin(), all.end());  // folders of one level come in the platform's order
  EXPECT_EQ(all, both);
  // Copied from `whole` so that both options apply. With first_match_only alone, the ".bak" file
  // at the top level would be a match too.
  SearchOptions first = whole;
  first.first_match_only = true;
  const std::vector<std::string> found = search_all_dir(dir.path(), "en-US.locPak", nullptr, first);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0] == both[0] || found[0] == both[1]) << found[0];
  EXPECT_EQ(search_all_dir(dir.path(), "nothing", nullptr, first), std::vector<std::string>{});

  // Whether the start itself was listed: a folder, a missing path, a file, a refused folder.
  const struct {
    // `listed` alone cannot tell a missing path or a file from a refused folder, as it is false
    // for all three; only the refused folder also adds a failure.
    std::string start;
    bool refuse;
    bool listed;
    std::size_t failures;
  } cases[] = {
      {dir.path(), false, true, 0},
      {dir / "missing", false, false, 0},
      {dir / "file", false, false, 0},
      {dir.path(), true, false, 1},
  };
  for (const auto& c : cases) {
    const test_support::Refused refused(platform::Operation::list_directory, {c.refuse ? c.start : std::string()});
    std::vector<std::string> failures;
    // Starts as the opposite of the expected value, so a call that leaves it untouched fails the
    // check.
    bool listed = !c.listed;
    search_all_dir(c.start, "en-US", nullptr, {&failures, &listed});
    EXPECT_EQ(listed, c.listed) << c.start << " refused " << c.refuse;
    EXPECT_EQ(failures.size(), c.failures) << c.start << " refused " << c.refuse;
  }
}

// The write is opened and given data but not completed while the searches run, and the finished
// target beside it must be the only match.
TEST(SearchAllDir, TemporaryFilesOfWritesBesideLanguageFilesAreNotFound) {
  const char* names[] = {"en-US.locPak", "zh-CN.locPak",  "fr-FR.locPak",
                         "de-DE.locPak", "原文集.locPak", "原译集.locPak"};
  for (const char* name : names) {
    TempDir dir;
    write_text(dir / ("p/" + std::string(name)), "{}");
    // Declared after `dir`, so it is destroyed first, while its folder still exists.
    platform::AtomicFile pending;
    std::string err;
    ASSERT_TRUE(pending.open(dir / ("p/" + std::string(name)), err)) << err;
    ASSERT_TRUE(pending.write("{", err)) << err;
    // The five-byte piece is "en-US" for the first name but ends inside the second character of
    // "原文集.locPak", so matching has to work on bytes.
    for (const std::string& fragment : {std::string(name), std::string(name).substr(0, 5), std::string("locPak")})
      EXPECT_EQ(search_all_dir(dir.path(), fragment, nullptr),
                std::vector<std::string>{dir / ("p/" + std::string(name))})
          << fragment;
  }
}

}  // namespace

namespace {

// One walk for several fragments gives, for each of them, the paths and the
// console text of that fragment's own walk: in a tree with a path matching
// two fragments, an empty folder and a folder that cannot be listed, and
// from a start path that is a file, missing or empty.
TEST(SearchAllDirOnce, EachFragmentGetsWhatItsOwnWalkGives) {
  // "b/c/en-US.locPak.zh-CN.locPak" belongs to two fragments, and "fr-FR.locPak" matches nothing.
  TempDir dir;
  write_text(dir / "a/en-US.locPak", "{}");
  write_text(dir / "a/zh-CN.locPak", "{}");
  write_text(dir / "b/c/en-US.locPak.zh-CN.locPak", "{}");
  write_text(dir / "b/zh-CN.locPak", "{}");
  fs::create_directories(dir / "empty");
  write_text(dir / "closed/en-US.locPak", "{}");
  const test_support::Refused refused(platform::Operation::list_directory, {dir / "closed"});
  const std::vector<std::string> fragments = {"en-US.locPak", "zh-CN.locPak", "fr-FR.locPak"};

  for (const std::string& start : {dir.path(), dir / "a/en-US.locPak", dir / "missing", std::string()}) {
    const SharedSearch once = search_all_dir_once(start, fragments);
    // found[f] and print_search's index follow the order of `fragments`. Fresh strings in each
    // round keep one fragment's text out of the next comparison.
    for (std::size_t f = 0; f < fragments.size(); ++f) {
      std::string own, printed;
      Console own_console(&own), printed_console(&printed);
      EXPECT_EQ(once.found[f], search_all_dir(start, fragments[f], &own_console)) << start << " " << fragments[f];
      print_search(once, f, printed_console);
      EXPECT_EQ(printed, own) << start << " " << fragments[f];
    }
  }
  // Equal texts could both lack the error report, so one walk is checked on its own. Its ten paths
  // are the start, four top-level folders, two entries in a, two in b and one in b/c; the file in
  // "closed" stays unknown.
  std::string own;
  Console console(&own);
  search_all_dir(dir.path(), "zh-CN.locPak", &console);
  EXPECT_NE(own.find("------- error:\n" + texts::file_step(texts::FileStep::list_folder, dir / "closed")),
            std::string::npos)
      << own;
  EXPECT_EQ(last_progress(own), "\r 搜索进度：10/10，匹配3个") << own;
}

}  // namespace
