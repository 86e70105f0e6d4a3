// The patterns and the single patch task.
#include "patch_task.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "key_patterns.h"
#include "tests/support/language_file_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// What apply_patch_file says: "" when it went through, else its failure.
std::string failure_of(const std::string& patch, const std::string& game, const NameList& patterns,
                       bool simple_filter) {
  // Success is told apart from failure only by the empty string, so a failure that left err empty
  // would read here as a task that went through.
  std::string err;
  return apply_patch_file(patch, game, patterns, simple_filter, err) ? std::string() : err;
}

TEST(KeyPatterns, MatchAtTheStartOfTheKeyOnly) {
  struct Case {
    const char* pattern;
    const char* key;
    bool match;
  };
  // The start of the key is fixed but not its end: "A" matches "AB" while "A$" does not. Case
  // counts, and an escaped dot is a plain dot. The last four rows need matching by Unicode
  // characters: a full-width digit is \d, U+3000 is \s, and ".$" takes the three bytes of 菜 as one
  // character.
  const Case cases[] = {
      {"DEBUG_", "DEBUG_MENU", true},
      {"DEBUG_", "MY_DEBUG_MENU", false},
      {"debug_", "DEBUG_MENU", false},
      {"TEST\\.", "TEST.A", true},
      {"TEST\\.", "TESTXA", false},
      {"A", "AB", true},
      {"A$", "AB", false},
      {"", "ANY", true},
      {"\\w+_", "菜单_标题", true},
      {"\\d", "３", true},
      {"\\s", "\u3000X", true},
      {".$", "菜", true},
  };
  for (const Case& c : cases) {
    KeyPatterns p;
    std::string err;
    ASSERT_TRUE(p.compile({c.pattern}, err)) << err;
    EXPECT_EQ(p.match_start(c.key, err), c.match ? KeyPatterns::Result::match : KeyPatterns::Result::no_match)
        << c.pattern << " on " << c.key;
  }
}

TEST(KeyPatterns, FaultsAreNamed) {
  KeyPatterns p;
  std::string err;
  // The bad pattern stands between two good ones, so the message has to pick out the right one.
  // The 4 is the offset of the fault: the end of "BAD(", where the parenthesis is still open.
  EXPECT_FALSE(p.compile({"OK_", "BAD(", "NEVER_"}, err));
  EXPECT_EQ(err, texts::overlayer::pattern_invalid("BAD(", "missing closing parenthesis", 4));

  // A runaway backtrack stops at the match limit instead of hanging.
  ASSERT_TRUE(p.compile({"X", "(a+)+$"}, err)) << err;
  // "X" does not match and leaves the key to the second pattern. The final "!" keeps $ from
  // matching, so the ways of splitting the a's between the two plus signs are tried one after
  // another until the limit ends it.
  EXPECT_EQ(p.match_start("aaaaaaaaaaaaaaaaaaaaaaaaaaaa!", err), KeyPatterns::Result::failed);
  EXPECT_EQ(err, texts::overlayer::pattern_gave_up("(a+)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaa!", "match limit exceeded"));
}

// "(a+)+b" on a key of n a's followed by "cb" backtracks 5 * 2^(n+1) steps:
// 655,360 for 18 a's, within the per-match limit every time. Over 20,000
// such keys a task once ran for minutes; now the task's budget ends it.
TEST(KeyPatterns, ATaskHasABudgetForAllItsMatching) {
  struct Case {
    std::string key;
    std::size_t keys_passed;  // before the first failure; all keys when none
  };
  const std::size_t all = 20000;
  // A tenth of the real budget, so that the test runs quickly.
  const Case cases[] = {
      // Ordinary matches are free, however many.
      {"aaaaacb", all},
      // 81,920 steps need the retry within 100,000: 100 of them fit.
      {"aaaaaaaaaaaaaaacb", 100},
      // 655,360 steps need both retries, 1,100,000 steps taken each: 9 fit.
      {"aaaaaaaaaaaaaaaaaacb", 9},
  };
  for (const Case& c : cases) {
    // The budget belongs to the object and is used up across calls, so each case needs a fresh
    // one. A tenth of it is 10,000,000 steps: at 100,000 a key 100 keys fit, and at 1,100,000 a
    // key nine take 9,900,000 and the tenth no longer fits.
    KeyPatterns p(KeyPatterns::kStepBudget / 10);
    std::string err;
    ASSERT_TRUE(p.compile({"X_", "(a+)+b"}, err)) << err;
    std::size_t passed = 0;
    while (passed < all && p.match_start(c.key, err) == KeyPatterns::Result::no_match) ++passed;
    EXPECT_EQ(passed, c.keys_passed) << c.key << ": " << err;
    if (passed < all) {
      // The message names the whole budget of the object, not what was left of it, and the pattern
      // that was running, not the harmless "X_" before it.
      EXPECT_EQ(err, texts::overlayer::pattern_budget_spent(10000000, "(a+)+b", c.key));
    }
  }
}

TEST(ApplyPatchFile, CopiesWhatTheFilterAndThePatternsLetThrough) {
  struct Case {
    const char* what;
    bool simple_filter;
    NameList patterns;
    std::string game_after;
  };
  // The kana text of C has no Chinese characters, so the filter keeps it back just like "two". In
  // the third row "C|A" is held to the start of the key in both its branches, which leaves only E
  // to be copied. The last row shows that Language changes even when no text is let through. D is
  // in the game file alone and keeps its text in every row.
  const Case cases[] = {
      {"filter on", true, {}, "zh-CN|A=中一;B=e2;C=e3;D=e4;E=中五;"},
      {"filter off", false, {}, "zh-CN|A=中一;B=two;C=かな;D=e4;E=中五;"},
      {"patterns", false, {"B", "C|A"}, "zh-CN|A=e1;B=e2;C=e3;D=e4;E=中五;"},
      {"everything held back", true, {"[A-E]"}, "zh-CN|A=e1;B=e2;C=e3;D=e4;"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_text(dir / "patch", language_file({{"E", "中五"}, {"A", "中一"}, {"B", "two"}, {"C", "かな"}}, "zh-CN"));
    // Without a second argument the fixture's Language is "en-US", so the "zh-CN" expected above
    // can only come from the task.
    write_text(dir / "game", language_file({{"A", "e1"}, {"B", "e2"}, {"C", "e3"}, {"D", "e4"}}));
    EXPECT_EQ(failure_of(dir / "patch", dir / "game", c.patterns, c.simple_filter), "") << c.what;
    EXPECT_EQ(package_summary(dir / "game"), c.game_after) << c.what;
    // Other members stay.
    EXPECT_NE(read_text(dir / "game").find("\"Build\": 7"), std::string::npos) << c.what;
    // The trailing zero would be lost if the number were parsed and printed again, so finding
    // "1.50" shows that it is written back as it was spelled.
    EXPECT_NE(read_text(dir / "game").find("\"Revision\": 1.50"), std::string::npos) << c.what;
  }
}

TEST(ApplyPatchFile, WritesTheGameFileOnlyWhenBothHaveAPackage) {
  struct Case {
    const char* what;
    std::string patch;
    std::string game;
    bool written;
  };
  const std::string game = language_file({{"A", "e1"}});
  const Case cases[] = {
      {"empty patch strings", language_file({}), game, true},
      {"empty game strings", language_file({{"A", "中"}}), language_file({}), true},
      {"empty patch package", "{\"LocalisationPackage\": {}}", game, false},
      {"no game package", language_file({{"A", "中"}}), "{\"Other\": 1}", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_text(dir / "patch", c.patch);
    write_text(dir / "game", c.game);
    EXPECT_EQ(failure_of(dir / "patch", dir / "game", {}, true), "") << c.what;
    // Writing is judged by changed content. That works with no text to copy too, because a written
    // file's Language goes from "en-US" to "zh-CN".
    EXPECT_EQ(read_text(dir / "game") != c.game, c.written) << c.what;
    if (c.written) {
      EXPECT_EQ(package_summary(dir / "game").substr(0, 6), "zh-CN|") << c.what;
    }
  }
}

TEST(ApplyPatchFile, AFailureLeavesTheGameFileUntouched) {
  struct Case {
    const char* what;
    std::string patch;
    std::string game;
    NameList patterns;
    std::string failure;  // with PATCH and GAME for the paths
  };
  const std::string patch = language_file({{"A", "中"}});
  const std::string game = language_file({{"A", "e1"}});
  FixtureStrings runaway;
  // The six-digit suffix makes the keys distinct and equally long. At 1,100,000 steps a key, 90
  // keys fit into the full budget of 100,000,000, so the failure expected below names the 91st
  // key, the one ending in 100090.
  for (int i = 0; i < 20000; ++i) runaway.emplace_back("aaaaaaaaaaaaaaaaaacb" + std::to_string(100000 + i), "中");
  const Case cases[] = {
      {"game not JSON", patch, "{\"LocalisationPackage\": ", {}, "文件“GAME”无法使用：不是有效的JSON"},
      {"patch missing", "", game, {}, texts::file_step(texts::FileStep::open_for_writing, "PATCH")},
      {"no Strings",
       "{\"LocalisationPackage\": {\"Language\": \"zh-CN\"}}",
       game,
       {},
       texts::json_file_fault("PATCH", texts::no_strings_member())},
      {"game not an object", patch, "[1]", {}, texts::json_file_fault("GAME", texts::top_level_not_object())},
      {"package not an object",
       patch,
       "{\"LocalisationPackage\": [1]}",
       {},
       texts::json_file_fault("GAME", texts::localisation_package_not_object())},
      {"invalid pattern",
       patch,
       game,
       {"A", "[z-a]"},
       texts::overlayer::pattern_invalid("[z-a]", "range out of order in character class", 3)},
      {"runaway pattern",
       language_file({{"aaaaaaaaaaaaaaaaaaaaaaaaaaaa!", "中"}}),
       game,
       {"(a+)+$"},
       texts::overlayer::patch_file_failed(
           "PATCH",
           texts::overlayer::pattern_gave_up("(a+)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaa!", "match limit exceeded"))},
      {"runaway pattern over many keys",
       language_file(runaway),
       game,
       {"(a+)+b"},
       texts::overlayer::patch_file_failed(
           "PATCH", texts::overlayer::pattern_budget_spent(100000000, "(a+)+b", "aaaaaaaaaaaaaaaaaacb100090"))},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // An empty patch text means that the file is not made at all, which gives the failure to open
    // it instead of one about invalid JSON.
    if (!c.patch.empty()) write_text(dir / "patch", c.patch);
    write_text(dir / "game", c.game);
    std::string expected = c.failure;
    // The paths exist only once the case has its own folder, so the table holds the words PATCH
    // and GAME and the first occurrence of each is replaced here.
    for (const auto& [name, path] :
         {std::pair<std::string, std::string>{"PATCH", dir / "patch"}, {"GAME", dir / "game"}}) {
      const std::size_t at = expected.find(name);
      if (at != std::string::npos) expected.replace(at, name.size(), path);
    }
    const std::string failure = failure_of(dir / "patch", dir / "game", c.patterns, true);
    // Only the beginning is compared, so a message may go on with details that the table does not
    // spell out.
    EXPECT_EQ(failure.substr(0, expected.size()), expected) << c.what << ": " << failure;
    EXPECT_EQ(read_text(dir / "game"), c.game) << c.what;
    // The folder may hold just the game file and, where one was made, the patch file. One entry
    // more would be left over from the atomic write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), c.patch.empty() ? 1 : 2)
        << c.what << ": a temporary file was left";
  }
}

TEST(ApplyPatchFile, AGameFileRefusedForWritingIsNotReadEither) {
  TempDir dir;
  write_text(dir / "patch", language_file({{"A", "中"}}));
  write_text(dir / "game", language_file({{"A", "e1"}}));
  const test_support::Refused refused(platform::Operation::open_for_writing, {dir / "game"});
  const std::string out = failure_of(dir / "patch", dir / "game", {}, true);
  // rfind with position 0 can match only at the very start, so this checks that the message begins
  // with the expected text.
  EXPECT_EQ(out.rfind(texts::file_step(texts::FileStep::open_for_writing, dir / "game"), 0), 0u) << out;
  EXPECT_EQ(package_summary(dir / "game"), "en-US|A=e1;");
}

#ifndef _WIN32
TEST(ApplyPatchFile, AGameFileThatCannotBeWrittenIsNotReadEither) {
  TempDir dir;
  write_text(dir / "patch", language_file({{"A", "中"}}));
  write_text(dir / "game", language_file({{"A", "e1"}}));
  test_support::open_to_everyone(dir.path());
  // Everyone may still read the file, so a failure can come only from asking for write access.
  fs::permissions(fs::u8path(dir / "game"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A privileged user such as root is not held back by permission bits, so the task has to run
  // without those rights for the read-only file to matter.
  const std::string out =
      test_support::run_unprivileged([&] { return failure_of(dir / "patch", dir / "game", {}, true); });
  if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
  EXPECT_EQ(out.rfind(texts::file_step(texts::FileStep::open_for_writing, dir / "game"), 0), 0u) << out;
  EXPECT_EQ(package_summary(dir / "game"), "en-US|A=e1;");
}
#endif

TEST(CopyCnToMfsThreat, CountsItselfAndPrintsOneLine) {
  TempDir dir;
  write_text(dir / "patch", language_file({{"A", "中"}}));
  write_text(dir / "game", language_file({{"A", "e1"}}));
  std::string out;
  Console console(&out);
  LockedConsole locked(console);
  TaskShared shared(locked);
  // Both calls below count, the failing one too: copy_i goes from 2 to 0 and rito_i from 5 to 7.
  // The worker waits for copy_i to fall, so a failed task that did not count itself would keep it
  // waiting.
  shared.copy_i = 2;
  shared.rito_i = 5;
  copy_cn_to_mfs_threat(dir / "patch", dir / "game", {}, 3, shared);
  EXPECT_EQ(out, "3号 完成\n");
  copy_cn_to_mfs_threat(dir / "patch", dir / "game", {"("}, 4, shared);
  // The reason and offset passed here are only placeholders, so the text is cut before its bracket
  // and just the part naming the pattern is compared.
  const std::string invalid = texts::overlayer::pattern_invalid("(", "", 0);
  EXPECT_EQ(out.rfind("3号 完成\n------- error:\n" + invalid.substr(0, invalid.find("（")), 0), 0u) << out;
  EXPECT_EQ(shared.copy_i, 0u);
  EXPECT_EQ(shared.rito_i, 7u);
}

TEST(PatchTask, ADryRunKeepsWhatItWouldWriteForTheNextTask) {
  TempDir dir;
  const std::string game = language_file({{"K", "e"}});
  write_text(dir / "game.locPak", game);
  // This twin of the game file takes the real writes further down, while game.locPak has to stay
  // as it is on the disk.
  write_text(dir / "copy.locPak", game);
  write_text(dir / "a.locPak", language_file({{"NEW", "甲"}, {"K", "甲K"}}, "zh-CN"));
  write_text(dir / "b.locPak", language_file({{"NEW", "乙"}}, "zh-CN"));

  DryRunFiles dry;
  TaskLog first, second;
  std::string err;
  ASSERT_TRUE(apply_patch_file(dir / "a.locPak", dir / "game.locPak", {}, true, err, TaskSide{&dry, &first})) << err;
  ASSERT_TRUE(apply_patch_file(dir / "b.locPak", dir / "game.locPak", {}, true, err, TaskSide{&dry, &second})) << err;
  EXPECT_EQ(read_text(dir / "game.locPak"), game);
  // The log follows the order of the patch file: NEW, which the game file lacks, is at 0 and K,
  // which it has, at 1.
  ASSERT_EQ(first.keys.size(), 2u);
  EXPECT_FALSE(first.keys[0].game_had);
  EXPECT_TRUE(first.keys[1].game_had);
  ASSERT_EQ(second.keys.size(), 1u);
  EXPECT_TRUE(second.keys[0].game_had);  // as the first task left the file
  EXPECT_EQ(second.keys[0].text.text(), "乙");

  // What is kept is byte for byte what the two tasks write for real.
  ASSERT_TRUE(apply_patch_file(dir / "a.locPak", dir / "copy.locPak", {}, true, err)) << err;
  ASSERT_TRUE(apply_patch_file(dir / "b.locPak", dir / "copy.locPak", {}, true, err)) << err;
  std::string kept;
  // The kept text is looked up by the path of the game file, the same one both tasks were given.
  ASSERT_TRUE(dry.read(dir / "game.locPak", kept));
  EXPECT_EQ(kept, read_text(dir / "copy.locPak"));
}

}  // namespace
