/*
 * Tests of the language file check and of a restore from start to end, run on real files in a
 * temporary folder. Cases first feed texts straight to the check; the restore tests then build a
 * game, a backup and a folder outside both, make a plan, and compare the plan, the console text
 * and the bytes on disk with fixed expectations. A plan has to be made before it is printed or
 * carried out, since both steps take it as their input. Snapshots taken before a call show that
 * nothing else changed.
 */
#include "restore.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "language_file_check.h"
#include "restore_plan.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// The texts go into the JSON unescaped, so neither may contain a quote, a backslash or a control
// character. Line ends are CRLF and there is no byte order mark.
std::string language_file(const std::string& language, const std::string& text) {
  return "{\r\n  \"LocalisationPackage\": {\r\n    \"Language\": \"" + language +
         "\",\r\n    \"Strings\": {\r\n      \"KEY\": \"" + text + "\"\r\n    }\r\n  }\r\n}";
}

// Each expected problem only has to occur somewhere in the reported one, so a case can name the
// telling part of a longer message.
TEST(LanguageFileProblem, AcceptsLanguageFilesAndNamesWhatIsWrongWithOthers) {
  struct Case {
    std::string text;
    std::optional<std::string> problem;  // none for a readable file; otherwise a part of the reason
  };
  // The cut at 40 bytes falls inside the member name, right after `"Lang`, so the JSON ends in the
  // middle of a string. The byte C3 opens a two-byte UTF-8 sequence, but a quote follows it.
  // Adding '\0' to a std::string keeps the NUL as content, so the text really goes on after it.
  // The two deep cases bracket the nesting limit: 600 arrays inside the object are accepted, 1200
  // are refused, although the package beside them is fine in both.
  const Case cases[] = {
      {language_file("en-US", "Hello"), std::nullopt},
      {language_file("zh-CN", "你好"), std::nullopt},
      {R"({"Header": 1, "LocalisationPackage": {"Language": "en-US", "Strings": {}}})", std::nullopt},
      {R"({"LocalisationPackage": null})", std::nullopt},
      {R"({"LocalisationPackage": {}})", std::nullopt},
      {"", ""},
      {language_file("en-US", "Hello").substr(0, 40), ""},
      {"\xEF\xBB\xBF" + language_file("en-US", "Hello"), ""},
      {"{\"LocalisationPackage\": {\"Language\": \"en-US\", \"Strings\": {\"a\": \"\xC3\"}}}", ""},
      {"[1]", texts::top_level_not_object()},
      {R"({"Strings": {}})", texts::no_localisation_package()},
      {R"({"LocalisationPackage": [1]})", texts::localisation_package_not_object()},
      {R"({"LocalisationPackage": {"Strings": {"a": "b"}}})", texts::no_language_member()},
      {R"({"LocalisationPackage": {"Language": 1, "Strings": {"a": "b"}}})", texts::language_not_text()},
      {R"({"LocalisationPackage": {"Language": "en-US"}})", texts::no_strings_member()},
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": ["a"]}})", texts::strings_not_object()},
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"a": "b", "c": 2}}})",
       texts::string_value_not_text("c")},
      // A repeated member counts with its last value.
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": {}}, "LocalisationPackage": [1]})",
       texts::localisation_package_not_object()},
      {R"({"LocalisationPackage": [1], "LocalisationPackage": {"Language": "en-US", "Strings": {}}})", std::nullopt},
      {R"({"LocalisationPackage": {"Language": "en-US", "Language": 2, "Strings": {}}})", texts::language_not_text()},
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"a": "b"}, "Strings": {"a": 1}}})",
       texts::string_value_not_text("a")},
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"a": 1, "a": "b"}}})", std::nullopt},
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"a": "b"}, "Strings": null}})", std::nullopt},
      // Only the members at their own places count.
      {R"({"x": {"LocalisationPackage": 1, "Strings": 2}, "LocalisationPackage": {"Language": "en-US",)"
       R"( "Strings": {}, "Other": {"Language": 3}}})",
       std::nullopt},
      {R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"a": {"b": "c"}}}})",
       texts::string_value_not_text("a")},
      {std::string(R"({"LocalisationPackage": {"Language": "en-US", "Strings": {}}})") + '\0' + "x",
       "含有空字符（NUL）"},
      {R"({"deep": )" + std::string(600, '[') + std::string(600, ']') +
           R"(, "LocalisationPackage": {"Language": "en-US", "Strings": {}}})",
       std::nullopt},
      {R"({"deep": )" + std::string(1200, '[') + std::string(1200, ']') +
           R"(, "LocalisationPackage": {"Language": "en-US", "Strings": {}}})",
       "嵌套超过"},
  };
  for (const Case& c : cases) {
    // The check gets its own copy, so the failure messages below show the case as written,
    // whatever the call does with its argument.
    std::string text = c.text;
    std::string problem;
    const bool readable = is_readable_language_file(text, problem);
    if (!c.problem) {
      EXPECT_TRUE(readable) << c.text << "\n" << problem;
    } else {
      EXPECT_FALSE(readable) << c.text;
      EXPECT_NE(problem.find(*c.problem), std::string::npos) << c.text << "\n" << problem;
    }
  }
}

// Every file below `root`: relative path → bytes, for "nothing else changed".
std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  // The iterator lists links to directories but does not enter them, and is_regular_file() follows
  // links, hence the extra symlink test. A link is therefore absent from the map; if a regular
  // file took its place, that would appear as a new key. Empty folders leave no trace here.
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && !e.is_symlink())
      files[fs::relative(e.path(), root).generic_string()] = read_text(e.path().string());
  return files;
}

// A game, its backup and a folder outside both, with one file for every
// situation a restore meets.
struct Trees {
  // `dir` has to stay the first member: members are initialised in the order of declaration, and
  // the three paths are built from it.
  TempDir dir;
  std::string game = dir / "game", backup = dir / "backup", outside = dir / "outside";

  void both(const std::string& relative, const std::string& in_backup, const std::string& in_game) {
    write_text(backup + "/" + relative, in_backup);
    write_text(game + "/" + relative, in_game);
  }

  Trees() {
    // Wherever a copy holds `original` and the game holds `patched`, the bytes differ, so a write
    // in either direction can be seen.
    const std::string original = language_file("en-US", "Hello"), patched = language_file("zh-CN", "你好");
    both("a/p1/en-US.locPak", original, patched);
    both("a/p1/zh-CN.locPak", language_file("zh-CN", "官方"), language_file("zh-CN", "官方"));
    both("a/p2/en-US.locPak", original, patched);
    // Without further options fs::permissions() replaces the whole mode, so these two files end up
    // readable by owner and group and writable by nobody.
    fs::permissions(backup + "/a/p2/en-US.locPak", fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(game + "/a/p2/en-US.locPak", fs::perms::owner_read | fs::perms::group_read);
    // Not even the folder `gone` is created in the game, so the test can also tell whether a
    // restore creates folders for files the game lacks.
    write_text(backup + "/gone/p3/en-US.locPak", original);
    // The copy is cut off inside a member name and differs from the game file, so it must be
    // refused; the identical broken pair in p0 needs no write and counts as unchanged.
    both("a/p4/en-US.locPak", "{\"LocalisationPackage\": {\"Lang", patched);
    both("a/p0/en-US.locPak", "\xEF\xBB\xBF{}", "\xEF\xBB\xBF{}");  // the game's own broken file, never patched
    write_text(game + "/a/p5/en-US.locPak", patched);               // no backup of it
    write_text(game + "/a/p5/readme.txt", "not a language file");
    // The two French files make the expected count of 2 for a language without any copy. They must
    // not put a/p1 and a/p2 among the folders without backup, which is only for languages the
    // backup does hold.
    write_text(game + "/a/p1/fr-FR.locPak", language_file("fr-FR", "Bonjour"));  // no French backup at all
    write_text(game + "/a/p2/fr-FR.locPak", language_file("fr-FR", "Bonjour"));

    // A link in the backup tree to a folder elsewhere, and a linked copy.
    write_text(outside + "/lb/p6/en-US.locPak", original);
    write_text(game + "/lb/p6/en-US.locPak", patched);
    // Walking the backup follows this link and finds p6 below it, so the copy enters the plan and
    // has to be refused there.
    fs::create_directory_symlink(outside + "/lb", backup + "/lb");
    write_text(game + "/a/p7/en-US.locPak", patched);
    fs::create_directories(backup + "/a/p7");
    // Here the folder is real and only the copy itself is a link. create_symlink() makes no parent
    // folders, hence the create_directories() before it.
    fs::create_symlink(outside + "/lb/p6/en-US.locPak", backup + "/a/p7/en-US.locPak");

    // Links in the game tree: a folder that leads out of it, a linked file.
    write_text(backup + "/lg/p8/en-US.locPak", original);
    // This file differs from the copies for p8 and p9, and both game links lead to it. A write
    // through either link would change its bytes and show up in the snapshot of `outside`.
    write_text(outside + "/lg/p8/en-US.locPak", patched);
    fs::create_directory_symlink(outside + "/lg", game + "/lg");
    write_text(backup + "/a/p9/en-US.locPak", original);
    fs::create_directories(game + "/a/p9");
    fs::create_symlink(outside + "/lg/p8/en-US.locPak", game + "/a/p9/en-US.locPak");
  }
};

TEST(Restore, PlansEveryCopyAndPutsBackOnlyWhatIsSafe) {
  Trees t;
  const auto outside_before = snapshot(t.outside);
  const auto backup_before = snapshot(t.backup);
  RestorePlan plan;
  std::string err;
  // The slash at the end of the backup path is deliberate input: the relative paths must come out
  // the same as without it.
  ASSERT_TRUE(plan_restore(t.backup + "/", t.game, nullptr, plan, err)) << err;

  struct Expected {
    const char* relative;
    RestoreStep step;
    std::string reason;  // a part of it: from the end of the path named on
  };
  // The text from `path` on, which the reason holds with a longer path.
  const auto from = [](const std::string& text, const std::string& path) { return text.substr(text.find(path)); };
  const std::string p0 = "/backup/a/p0/en-US.locPak", p4 = "/backup/a/p4/en-US.locPak",
                    p7 = "/backup/a/p7/en-US.locPak", p9 = "/game/a/p9/en-US.locPak";
  // The rows stand in the plan's sorted order, since the loop below compares by index. a/p5 is
  // absent because it has no copy. For lb and lg the reason names the linked folder, not the file
  // below it.
  const Expected expected[] = {
      {"a/p0/en-US.locPak", RestoreStep::unchanged, from(texts::restore::not_a_language_file(p0, ""), p0)},
      {"a/p1/en-US.locPak", RestoreStep::restore, ""},
      {"a/p1/zh-CN.locPak", RestoreStep::unchanged, ""},
      {"a/p2/en-US.locPak", RestoreStep::restore, ""},
      {"a/p4/en-US.locPak", RestoreStep::refused, from(texts::restore::not_a_language_file(p4, ""), p4)},
      {"a/p7/en-US.locPak", RestoreStep::refused, from(texts::restore::backup_holds_a_link(p7), p7)},
      {"a/p9/en-US.locPak", RestoreStep::refused, from(texts::restore::game_file_is_a_link(p9), p9)},
      {"gone/p3/en-US.locPak", RestoreStep::missing_from_game, ""},
      {"lb/p6/en-US.locPak", RestoreStep::refused,
       from(texts::restore::backup_holds_a_link("/backup/lb"), "/backup/lb")},
      {"lg/p8/en-US.locPak", RestoreStep::refused, from(texts::restore::link_leaves_the_game("/game/lg"), "/game/lg")},
  };
  // A fatal check, because the loop indexes `expected` by the plan's size and would run past its
  // end if the plan were longer.
  ASSERT_EQ(plan.files.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const RestoreFile& f = plan.files[i];
    EXPECT_EQ(f.relative, expected[i].relative);
    // The steps are compared as int so that a failure prints plain numbers.
    EXPECT_EQ(int(f.step), int(expected[i].step)) << f.relative << ": " << f.reason;
    EXPECT_NE(f.reason.find(expected[i].reason), std::string::npos) << f.relative << ": " << f.reason;
  }
  ASSERT_EQ(plan.folders_without_backup.size(), 1u);
  EXPECT_EQ(plan.folders_without_backup[0].first, "a/p5");
  EXPECT_EQ(plan.folders_without_backup[0].second, std::vector<std::string>{"en-US.locPak"});
  ASSERT_EQ(plan.languages_not_backed_up.size(), 1u);
  EXPECT_EQ(plan.languages_not_backed_up[0].first, "fr-FR.locPak");
  EXPECT_EQ(plan.languages_not_backed_up[0].second, 2u);

  std::string out;
  Console console(&out);
  const RestoreSummary s = carry_out_restore(plan, console);
  // The counts cover all ten planned files: 2 + 2 + 1 + 5. Restored are the en-US files of p1 and
  // p2, unchanged are p0 and the zh-CN file of p1, missing is p3, and refused are p4, p6, p7, p8
  // and p9.
  EXPECT_EQ(summary_text(s), "还原2个，未变2个，游戏中缺少1个，不可还原5个");
  // Progress runs over the two files to write, not over all ten in the plan.
  EXPECT_EQ(out, "\r 还原进度:1/2\r 还原进度:2/2\n");

  for (const char* restored : {"a/p1/en-US.locPak", "a/p1/zh-CN.locPak", "a/p2/en-US.locPak"})
    EXPECT_EQ(read_text(t.game + "/" + restored), read_text(t.backup + "/" + restored)) << restored;
  // A read-only game file is replaced all the same and stays read-only.
  EXPECT_EQ(fs::status(t.game + "/a/p2/en-US.locPak").permissions(), fs::perms::owner_read | fs::perms::group_read);
  // These four game files have a refused copy or none, so they must still hold the patched text.
  EXPECT_EQ(read_text(t.game + "/a/p4/en-US.locPak"), language_file("zh-CN", "你好"));
  EXPECT_EQ(read_text(t.game + "/a/p5/en-US.locPak"), language_file("zh-CN", "你好"));
  EXPECT_EQ(read_text(t.game + "/lb/p6/en-US.locPak"), language_file("zh-CN", "你好"));
  EXPECT_EQ(read_text(t.game + "/a/p7/en-US.locPak"), language_file("zh-CN", "你好"));
  // Replacing the link with a regular file would leave the outside snapshot equal, so the link
  // itself is checked too.
  EXPECT_TRUE(fs::is_symlink(t.game + "/a/p9/en-US.locPak"));
  EXPECT_FALSE(fs::exists(t.game + "/gone"));
  EXPECT_EQ(snapshot(t.outside), outside_before);
  EXPECT_EQ(snapshot(t.backup), backup_before);
  // rfind() with position 0 can match only at the start of the name, so npos means that the name
  // lacks this prefix.
  for (const auto& e : fs::recursive_directory_iterator(t.game))  // no temporary file left
    EXPECT_EQ(e.path().filename().string().rfind(".sgtmp-", 0), std::string::npos) << e.path();
}

TEST(Restore, PrintsThePlanWithEveryFileThatStaysAsItIs) {
  Trees t;
  RestorePlan plan;
  std::string err, out;
  ASSERT_TRUE(plan_restore(t.backup, t.game, nullptr, plan, err)) << err;
  Console console(&out);
  print_restore_plan(plan, console);
  // The heading counts all ten copies, and the first error is p4, the first refused file in sorted
  // order. Only the start and the end of the output are compared in this test.
  const std::string head =
      "备份中的语言文件10个：需还原2个，与游戏文件相同2个，游戏中缺少1个，不可还原5个\n------- error:\n" +
      texts::restore::not_a_language_file(t.backup + "/a/p4/en-US.locPak", "");
  EXPECT_EQ(out.substr(0, head.size()), head) << out;
  const std::string tail =
      "与游戏文件相同，无需还原（备份不是可读的语言文件）：a/p0/en-US.locPak\n"
      "游戏中缺少，不还原：gone/p3/en-US.locPak\n没有备份的游戏语言文件，保持不变：\n  a/p5：en-US.locPak\n"
      "备份中没有fr-FR.locPak，游戏中的2个保持不变\n";
  // Must be fatal: with a shorter output the unsigned subtraction below would wrap round and
  // substr() would throw.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
}

// A plan on its own, as when the question is answered No, writes nothing:
// not a byte, not a time.
TEST(Restore, APlanAloneWritesNothing) {
  Trees t;
  // last_write_time() follows links and would report the target's time, so links get a fixed value
  // and only their presence is compared. Folders are included: adding or removing an entry
  // normally updates a folder's time, so even a temporary file that was deleted again can show.
  // The map spans game, backup and outside.
  std::map<std::string, fs::file_time_type> times;
  for (const auto& e : fs::recursive_directory_iterator(t.dir.path()))
    times[e.path().string()] = fs::symlink_status(e.path()).type() == fs::file_type::symlink
                                   ? fs::file_time_type()
                                   : fs::last_write_time(e.path());
  const auto game_before = snapshot(t.game);
  RestorePlan plan;
  std::string err, out;
  Console console(&out);
  // This time a console is passed, so the variant of the walk that prints progress is covered as
  // well; its text goes into `out`, not to disk.
  ASSERT_TRUE(plan_restore(t.backup, t.game, &console, plan, err)) << err;
  print_restore_plan(plan, console);
  EXPECT_EQ(snapshot(t.game), game_before);
  std::map<std::string, fs::file_time_type> after;
  for (const auto& e : fs::recursive_directory_iterator(t.dir.path()))
    after[e.path().string()] = fs::symlink_status(e.path()).type() == fs::file_type::symlink
                                   ? fs::file_time_type()
                                   : fs::last_write_time(e.path());
  EXPECT_EQ(after, times);
}

TEST(Restore, RefusesToStartWithFoldersThatDoNotFit) {
  TempDir dir;
  write_text(dir / "game/p/en-US.locPak", language_file("en-US", "a"));
  write_text(dir / "bk/p/en-US.locPak", language_file("en-US", "a"));
  write_text(dir / "nofiles/readme.txt", "x");
  write_text(dir / "bk/game/p/en-US.locPak", language_file("en-US", "a"));
  struct Case {
    std::string backup, game, err;
  };
  // The same folder is given once with a slash at the end, so comparing the paths as plain text
  // would not be enough. A regular file as backup folder gets the same message as a path that does
  // not exist. Unlike in the plan test, messages are compared whole, as the real paths are known
  // here.
  const Case cases[] = {
      {dir / "bk", "", "没有选择游戏文件夹"},
      {"", dir / "game", "没有选择备份的文件夹"},
      {dir / "bk", dir / "none", "游戏文件夹不存在：" + dir / "none"},
      {dir / "none", dir / "game", "备份的文件夹不存在：" + dir / "none"},
      {dir / "game/p/en-US.locPak", dir / "game", "备份的文件夹不存在：" + dir / "game/p/en-US.locPak"},
      {dir / "game", dir / "game/", "备份文件夹不可与游戏文件夹相同"},
      {dir / "bk", dir / "bk/game", "游戏文件夹不可位于备份的文件夹之内"},
      {dir / "nofiles", dir / "game", "备份的文件夹中没有语言文件：" + dir / "nofiles"},
  };
  for (const Case& c : cases) {
    RestorePlan plan;
    std::string err;
    EXPECT_FALSE(plan_restore(c.backup, c.game, nullptr, plan, err)) << c.backup << " " << c.game;
    EXPECT_EQ(err, c.err);
  }
}

// With the backup folder inside the game folder, a second backup also copied
// the first backup's copies: neither they nor the backup folder's own files
// count as game files.
TEST(Restore, BackupFolderInsideTheGameFolder) {
  TempDir dir;
  const std::string game = dir / "game";
  write_text(game + "/p/en-US.locPak", language_file("zh-CN", "补丁"));
  write_text(game + "/bk/p/en-US.locPak", language_file("en-US", "Hello"));
  // Seen from game/bk this copy is bk/p/en-US.locPak, so its place in the game would be
  // game/bk/p/en-US.locPak, which is itself a backup copy. Were it not left out, restoring it
  // would overwrite "Hello" with "Older" in the backup.
  write_text(game + "/bk/bk/p/en-US.locPak", language_file("en-US", "Older"));
  RestorePlan plan;
  std::string err, out;
  ASSERT_TRUE(plan_restore(game + "/bk", game, nullptr, plan, err)) << err;
  ASSERT_EQ(plan.files.size(), 1u);
  EXPECT_EQ(plan.files[0].relative, "p/en-US.locPak");
  // The files below game/bk must not be reported as game files without a copy either.
  EXPECT_TRUE(plan.folders_without_backup.empty());
  Console console(&out);
  EXPECT_EQ(summary_text(carry_out_restore(plan, console)), "还原1个，未变0个，游戏中缺少0个，不可还原0个");
  EXPECT_EQ(read_text(game + "/p/en-US.locPak"), language_file("en-US", "Hello"));
  EXPECT_EQ(read_text(game + "/bk/bk/p/en-US.locPak"), language_file("en-US", "Older"));
}

}  // namespace
