/*
 * Checks the builders end to end on small game trees made in temporary folders. JSON text is
 * turned into the translation maps, a builder walks the tree with a Console that appends to a
 * string, and the test then compares the written files byte for byte and the console text with
 * what it expects. The helpers at the top come in a pair: one produces a game file in the game's
 * layout, the other the same document in the layout the builders write. Later tests make single
 * files or folders fail and look at the messages, the failure counts and the packages that must
 * still be built. The longest test runs two separate builds and the combined build on equal trees
 * and requires equal results.
 */
#include "game_file_builders.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "json_text.h"
#include "search_all_dir.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// Parses a JSON literal into a translation map. Bad JSON fails the test but does not stop it: text
// that is not an object yields an empty map, so the checks that follow run against no entries.
Collection collection(std::string text) {
  json::Value v;
  std::string err;
  EXPECT_TRUE(json::parse(text, v, err)) << err << "\n" << text;
  return v.is_object() ? std::move(v.members()) : Collection();
}

// A language package file in the game's own layout: unsorted, LF, other
// members that must come back unchanged.
std::string game_file(const std::string& language, const std::string& strings) {
  // Both arguments are spliced in as raw JSON, so `strings` must be a complete value and escapes
  // must already be in place. "LocalisationPackage" stands before "Header" and "Rev" before
  // "Language" so that the sorting of the output shows, and 1.50 would come back as 1.5 if numbers
  // were converted instead of kept as written.
  return "{\n\t\"LocalisationPackage\": {\"Rev\": 7, \"Language\": \"" + language + "\", \"Strings\": " + strings +
         "},\n\t\"Header\": {\"V\": 1.50}\n}\n";
}

// The same document as the builders write it.
std::string written(const std::string& language, const std::string& sorted_strings_body) {
  // The expected layout has sorted members, two spaces per level, CRLF between lines and no line
  // break at the end. The strings body is inserted as it is, so it must already be sorted and
  // indented for its depth.
  return "{\r\n  \"Header\": {\r\n    \"V\": 1.50\r\n  },\r\n  \"LocalisationPackage\": {\r\n    \"Language\": \"" +
         language + "\",\r\n    \"Rev\": 7,\r\n    \"Strings\": " + sorted_strings_body + "\r\n  }\r\n}";
}

// Lists the members in the order given, without sorting or escaping, so callers pass the keys
// sorted and the values as JSON text. An empty list would give braces on two lines, while the
// builders write an empty object as {}; the test for empty strings therefore spells out its text.
std::string strings_body(std::initializer_list<std::pair<const char*, const char*>> members) {
  std::string out = "{";
  bool first = true;
  for (const auto& [k, v] : members) {
    out += first ? "\r\n" : ",\r\n";
    first = false;
    out += std::string("      \"") + k + "\": \"" + v + "\"";
  }
  return out + "\r\n    }";
}

// game/pk3 (no map entry), game/a/pk1, game/b/c/pk2: one package per depth,
// so the walk meets them in this order.
struct GameTree {
  // Must stay the first member: `game` and `build` are initialised from it, in the order of
  // declaration.
  TempDir dir;
  std::string game = dir / "game";
  std::string build = dir / "build";
  GameTree() {
    write_text(game + "/pk3/en-US.locPak", game_file("en-US", R"({"q": "Q"})"));
    // The keys are out of order on purpose: progress follows the file order k2, k1, k3, while the
    // written file has them sorted.
    write_text(game + "/a/pk1/en-US.locPak", game_file("en-US", R"({"k2": "Two", "k1": "One", "k3": "Three"})"));
    // A file of another language beside the English one; the walk must not count it, so the tree
    // has 3 files to find, not 4.
    write_text(game + "/a/pk1/fr-FR.locPak", game_file("fr-FR", R"({"k1": "Un"})"));
    write_text(game + "/b/c/pk2/en-US.locPak", game_file("en-US", R"({"x": "X"})"));
  }
};

// Cuts off the progress of the walk, so that tests compare just the text of the build. Without the
// marker the whole text comes back, which makes the comparison fail with the full output in the
// message.
std::string after_search(const std::string& out) {
  const std::string marker = "获取游戏目录对应文件完毕！\n";
  std::size_t at = out.find(marker);
  return at == std::string::npos ? out : out.substr(at + marker.size());
}

TEST(BuildGameFiles, FullBuildIntoBuildFolderWithPrefixes) {
  GameTree t;
  // The empty text of k2 counts as none, so the game's "Two" stays. The package "gone" has no file
  // in the tree and must have no effect.
  Collection fin = collection(R"({"pk1": {"k1": "一", "k2": ""}, "pk2": {"x": "叉"}, "gone": {"z": "Z"}})");
  // An empty number gives no prefix, so k3 stays plain "Three" and the count of numbers ends at 1.
  Collection keycodes = collection(R"({"pk1": {"k1": "000007", "k3": ""}})");
  std::string out;
  Console console(&out);
  // The tag "en-US" names the file and "zh-CN" goes into its `Language`, so the two differ in the
  // output.
  EXPECT_TRUE(build_game_files(t.game, t.build, fin, &keycodes, "en-US", "zh-CN", console));

  EXPECT_EQ(read_text(t.build + "/a/pk1/en-US.locPak"),
            written("zh-CN", strings_body({{"k1", "【000007】一"}, {"k2", "Two"}, {"k3", "Three"}})));
  EXPECT_EQ(read_text(t.build + "/b/c/pk2/en-US.locPak"), written("zh-CN", strings_body({{"x", "叉"}})));
  // A package without a map entry must not even leave an empty folder behind.
  EXPECT_FALSE(fs::exists(t.build + "/pk3"));
  EXPECT_FALSE(fs::exists(t.build + "/a/pk1/fr-FR.locPak"));

  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "正在获取游戏目录对应文件，可能需要几分钟，请耐心等候...\n");
  // Strings in file order: k2 (no prefix yet), k1 (the first prefix), k3.
  EXPECT_EQ(after_search(out),
            "共有3个文件需要翻译，开始翻译文件...\n"
            "\r 翻译进度 文件：1/3 内容：1/3"
            "\r 翻译进度 文件：1/3 内容：2/3 校验数：1"
            "\r 翻译进度 文件：1/3 内容：3/3 校验数：1"
            "\r 翻译进度 文件：2/3 内容：4/4 校验数：1");
}

TEST(BuildGameFiles, InPlaceWritesTheFileOfTheTag) {
  struct Case {
    const char* tag;
    const char* fix;
    const char* language_written;
  };
  const Case cases[] = {{"en-US", "", "en-US"},      {"en-US", "zh-CN", "zh-CN"}, {"fr-FR", "", "fr-FR"},
                        {"fr-FR", "zh-CN", "zh-CN"}, {"de-DE", "", "de-DE"},      {"de-DE", "zh-CN", "zh-CN"}};
  for (const Case& c : cases) {
    // Each case needs a new tree, because an in-place build changes the folder it reads from.
    GameTree t;
    const std::string english_before = read_text(t.game + "/a/pk1/en-US.locPak");
    Collection fin = collection(R"({"pk1": {"k3": "三"}})");
    std::string out;
    Console console(&out);
    EXPECT_TRUE(build_game_files(t.game, t.game, fin, nullptr, c.tag, c.fix, console)) << c.tag;
    // For "fr-FR" the tree already holds a file of that name with k1 "Un". The expected "One"
    // shows that it is replaced by a build from the English file and not merged with it.
    EXPECT_EQ(read_text(t.game + "/a/pk1/" + c.tag + ".locPak"),
              written(c.language_written, strings_body({{"k1", "One"}, {"k2", "Two"}, {"k3", "三"}})))
        << c.tag << " " << c.fix;
    // With the tag "en-US" the source file is itself the output and does change; for the other
    // tags it must stay as it was.
    if (std::string(c.tag) != "en-US") {
      EXPECT_EQ(read_text(t.game + "/a/pk1/en-US.locPak"), english_before) << c.tag;
    }
    // Without a number map the counter of prefixed texts must not appear at all.
    EXPECT_EQ(out.find("校验数"), std::string::npos);
  }
}

TEST(BuildGameFiles, PartialBuildChoosesCorrectionThenFinalTextThenGameText) {
  GameTree t;
  Collection fin = collection(R"({"pk1": {"k1": "一", "k3": "三"}, "pk2": {"x": "叉"}})");
  // The second element of a pair is the correction. k9 does not exist in the game file, and a
  // partial build must leave it out, unlike the merge-only build.
  Collection corrections = collection(R"({"pk1": {"k1": ["One", "壹"], "k9": ["Nine", "玖"]}})");
  Collection keycodes = collection(R"({"pk1": {"k3": "000003"}})");
  std::string out;
  Console console(&out);
  EXPECT_TRUE(build_game_files_bufen(t.game, t.build, fin, corrections, &keycodes, "fr-FR", "", console));
  // One string for each step of the choice: k1 has both a correction and a final text and takes
  // the correction, k2 has neither and keeps the game's text, k3 has just a final text. The prefix
  // is put on after the choice, which gives 【000003】三.
  EXPECT_EQ(read_text(t.build + "/a/pk1/fr-FR.locPak"),
            written("fr-FR", strings_body({{"k1", "壹"}, {"k2", "Two"}, {"k3", "【000003】三"}})));
  EXPECT_FALSE(fs::exists(t.build + "/b"));  // pk2 has no corrections
  // The heading counts the 3 files found, while the progress total is 1, as pk1 alone has
  // corrections.
  EXPECT_EQ(after_search(out),
            "取出3个用于校对，开始校对文件...\n"
            "\r 翻译进度 文件：1/1 内容：1/3"
            "\r 翻译进度 文件：1/1 内容：2/3"
            "\r 翻译进度 文件：1/1 内容：3/3 校验数：1");
}

TEST(BuildGameFiles, MergeOnlyBuildWritesExactlyTheCorrections) {
  GameTree t;
  // pk2 is listed with an empty set of corrections, which must count as no corrections: no file is
  // written for it.
  Collection corrections = collection(R"({"pk1": {"k1": ["One", "壹"], "k9": ["Nine", "玖"]}, "pk2": {}})");
  std::string out;
  Console console(&out);
  EXPECT_TRUE(build_game_files_ronghe(t.game, t.build, corrections, "en-US", "zh-CN", console));
  // k2 and k3 of the game file are gone and k9, which the game file lacks, is added; `Rev` and
  // `Header` still come from the game file.
  EXPECT_EQ(read_text(t.build + "/a/pk1/en-US.locPak"), written("zh-CN", strings_body({{"k1", "壹"}, {"k9", "玖"}})));
  EXPECT_FALSE(fs::exists(t.build + "/b"));
  EXPECT_EQ(after_search(out), "共有3个文件，开始校验文件...\n\r 产出1个文件，词2个...");
}

TEST(BuildGameFiles, EmptyRequiredInputGivesFalseAndNoOutput) {
  GameTree t;
  Collection fin = collection(R"({"pk1": {"k1": "一"}})");
  Collection corrections = collection(R"({"pk1": {"k1": ["One", "壹"]}})");
  Collection none;
  std::string out;
  // All the calls share this console, so one check at the end covers the output of every one of
  // them.
  Console console(&out);
  EXPECT_FALSE(build_game_files("", t.build, fin, nullptr, "en-US", "", console));
  EXPECT_FALSE(build_game_files(t.game, "", fin, nullptr, "en-US", "", console));
  EXPECT_FALSE(build_game_files(t.game, t.build, none, nullptr, "en-US", "", console));
  EXPECT_FALSE(build_game_files_bufen(t.game, t.build, none, corrections, nullptr, "en-US", "", console));
  EXPECT_FALSE(build_game_files_bufen("", t.build, fin, corrections, nullptr, "en-US", "", console));
  EXPECT_FALSE(build_game_files_ronghe(t.game, t.build, none, "en-US", "", console));
  EXPECT_FALSE(build_game_files_ronghe(t.game, "", corrections, "en-US", "", console));
  EXPECT_EQ(out, "");
  // The fixture names the build folder without making it, so its absence shows that no call
  // created anything.
  EXPECT_FALSE(fs::exists(t.build));
}

TEST(BuildGameFiles, EmptyStringsAndEmptyPackageAreWrittenWithoutNewTexts) {
  TempDir dir;
  write_text(dir / "g/p/en-US.locPak", R"({"LocalisationPackage": {"Language": "en-US", "Strings": {}}})");
  write_text(dir / "g/x/q/en-US.locPak", R"({"LocalisationPackage": {}, "Keep": [1, 2]})");
  // Neither file has a string "k", so the final texts must not add one.
  Collection fin = collection(R"({"p": {"k": "一"}, "q": {"k": "一"}})");
  std::string out;
  Console console(&out);
  EXPECT_TRUE(build_game_files(dir / "g", dir / "b", fin, nullptr, "en-US", "zh-CN", console));
  EXPECT_EQ(read_text(dir / "b/p/en-US.locPak"),
            "{\r\n  \"LocalisationPackage\": {\r\n    \"Language\": \"zh-CN\",\r\n    \"Strings\": {}\r\n  }\r\n}");
  // An empty "LocalisationPackage" is accepted and stays empty: no `Language` is put in, even
  // though "zh-CN" is asked for. One that has a `Language` but no `Strings` is a failure instead,
  // as the test of malformed files shows.
  EXPECT_EQ(read_text(dir / "b/x/q/en-US.locPak"),
            "{\r\n  \"Keep\": [\r\n    1,\r\n    2\r\n  ],\r\n  \"LocalisationPackage\": {}\r\n}");
}

TEST(BuildGameFiles, BakCopyAndPackagesSharingAKeyAreAllBuilt) {
  TempDir dir;
  const std::string game = dir / "g";
  write_text(game + "/p/en-US.locPak", game_file("en-US", R"({"k": "Main"})"));
  write_text(game + "/p/en-US.locPak.bak", game_file("en-US", R"({"k": "Copy", "j": "J"})"));
  write_text(game + "/x/dup/en-US.locPak", game_file("en-US", R"({"d": "One"})"));
  write_text(game + "/y/z/dup/en-US.locPak", game_file("en-US", R"({"d": "Two"})"));
  // "dup" matches two folders by its last name, and both must be built. Its key "zz" is in neither
  // file, so their texts stay as they are.
  Collection fin = collection(R"({"p": {"j": "杰"}, "dup": {"zz": "ignored"}})");
  std::string out;
  Console console(&out);
  EXPECT_TRUE(build_game_files(game, dir / "b", fin, nullptr, "en-US", "", console));
  // The two files of one folder write one output; the one the walk meets later wins.
  const std::vector<std::string> order = search_all_dir(game + "/p", "en-US.locPak", nullptr);
  // The path with ".bak" is the longer of the two, so comparing lengths tells which one the walk
  // met last. The order of entries in one folder can differ between systems, so the expected
  // content depends on it.
  const bool bak_last = order.back().size() > order.front().size();
  EXPECT_EQ(read_text(dir / "b/p/en-US.locPak"), bak_last ? written("en-US", strings_body({{"j", "杰"}, {"k", "Copy"}}))
                                                          : written("en-US", strings_body({{"k", "Main"}})));
  EXPECT_EQ(read_text(dir / "b/x/dup/en-US.locPak"), written("en-US", strings_body({{"d", "One"}})));
  EXPECT_EQ(read_text(dir / "b/y/z/dup/en-US.locPak"), written("en-US", strings_body({{"d", "Two"}})));
  // The copy counts as a file of its own: 2 files in "p" and 2 "dup" packages make 4.
  EXPECT_NE(out.find("文件：4/4"), std::string::npos) << out;
}

TEST(BuildGameFiles, MalformedGameFilesAreReportedAndSkipped) {
  struct Case {
    const char* content;
    std::string failure_part;
  };
  // Each entry breaks the document one level deeper or in another way, from the JSON syntax down
  // to the value of a single string. A byte order mark in front of valid JSON also counts as not
  // valid.
  const Case cases[] = {
      {"not json", "不是有效的JSON"},
      {"\xEF\xBB\xBF{\"LocalisationPackage\": {}}", "不是有效的JSON"},
      {"[1]", texts::top_level_not_object()},
      {R"({"Other": 1})", texts::no_localisation_package()},
      {R"({"LocalisationPackage": "x"})", texts::localisation_package_not_object()},
      {R"({"LocalisationPackage": {"Language": "en-US"}})", texts::no_strings_member()},
      {R"({"LocalisationPackage": {"Strings": {"k": 5}}})", texts::string_value_not_text("k")},
      {R"({"LocalisationPackage": {"Strings": ["k"]}})", texts::strings_not_object()},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_text(dir / "g/bad/en-US.locPak", c.content);
    // Lies one folder deeper than the bad package, so the walk meets it afterwards and its output
    // proves that the run went on.
    write_text(dir / "g/x/good/en-US.locPak", game_file("en-US", R"({"k": "K"})"));
    Collection fin = collection(R"({"bad": {"k": "坏"}, "good": {"k": "好"}})");
    for (bool full : {true, false}) {
      std::string out;
      Console console(&out);
      // The two builds have separate output folders, so a file left by the full build cannot
      // satisfy the checks on the partial one.
      const std::string build = dir / (full ? "full" : "partial");
      Collection corrections = collection(R"({"bad": {"k": ["K", "坏"]}, "good": {"k": ["K", "好"]}})");
      EXPECT_TRUE(full ? build_game_files(dir / "g", build, fin, nullptr, "en-US", "", console)
                       : build_game_files_bufen(dir / "g", build, fin, corrections, nullptr, "en-US", "", console));
      // The full and the partial build introduce their failures with different headings. The
      // message is searched from the heading on, so the same words earlier in the output would not
      // count.
      const std::string heading = full ? "\n-------\n" : "------- error:\n";
      const std::size_t at = out.find(heading);
      ASSERT_NE(at, std::string::npos) << c.content << "\n" << out;
      EXPECT_NE(out.find(c.failure_part, at), std::string::npos) << c.content << "\n" << out;
      EXPECT_FALSE(fs::exists(build + "/bad")) << c.content;
      // The run goes on with the next package.
      EXPECT_EQ(read_text(build + "/x/good/en-US.locPak"), written("en-US", strings_body({{"k", "好"}}))) << c.content;
    }
  }
}

TEST(BuildGameFiles, GameFileRefusedForWritingIsNotReadNorReplaced) {
  TempDir dir;
  const std::string file = dir / "g/p/en-US.locPak";
  write_text(file, game_file("en-US", R"({"k": "K"})"));
  const std::string before = read_text(file);
  // The refusal must be set up after the file is written, and it has to stay alive until the build
  // has run.
  const test_support::Refused refused(platform::Operation::open_for_writing, {file});
  std::string out;
  Console console(&out);
  // The build is in place with the tag "en-US", so the refused file is both source and output. Its
  // unchanged bytes show that nothing was put over it.
  build_game_files(dir / "g", dir / "g", collection(R"({"p": {"k": "一"}})"), nullptr, "en-US", "zh-CN", console);
  EXPECT_NE(out.find("\n-------\n" + texts::file_step(texts::FileStep::open_for_writing, file)), std::string::npos)
      << out;
  EXPECT_EQ(read_text(file), before);
}

#ifndef _WIN32
// The same rule as in the test before, but with real file permissions, which is why it is limited
// to systems other than Windows.
TEST(BuildGameFiles, ReadOnlyGameFileIsNotReadNorReplaced) {
  TempDir dir;
  const std::string file = dir / "g/p/en-US.locPak";
  write_text(file, game_file("en-US", R"({"k": "K"})"));
  test_support::open_to_everyone(dir.path());
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = read_text(file);
  // The build runs without privileges because root may write to a file whatever its permission
  // bits say, and the refusal would not happen. The console text is handed back as the result so
  // that it can be checked out here.
  std::string out = test_support::run_unprivileged([&] {
    std::string text;
    Console console(&text);
    Collection fin = collection(R"({"p": {"k": "一"}})");
    build_game_files(dir / "g", dir / "g", fin, nullptr, "en-US", "zh-CN", console);
    return text;
  });
  // Where privileges cannot be dropped the returned text is a fixed marker and not console output,
  // so the test is skipped rather than failed.
  if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
  EXPECT_NE(out.find("\n-------\n" + texts::file_step(texts::FileStep::open_for_writing, file)), std::string::npos)
      << out;
  EXPECT_EQ(read_text(file), before);
}
#endif

// Every file a builder was to write and did not, and every folder it could
// not look into, is counted for the caller; a clean run counts nothing.
TEST(BuildGameFiles, FailuresAreCountedForTheCaller) {
  struct Case {
    const char* what;
    const char* refused_file;    // below the game folder, refused for writing
    const char* refused_folder;  // below the game folder, refused for listing
    const char* broken_file;     // below the game folder, not JSON
    const char* blocking_file;   // below the build folder, where a folder must go
    BuildFailures expected;
  };
  const Case cases[] = {
      {"nothing fails", nullptr, nullptr, nullptr, nullptr, {0, 0}},
      {"a game file that cannot be opened for writing", "a/p1/en-US.locPak", nullptr, nullptr, nullptr, {1, 0}},
      {"a game file that is not JSON", nullptr, nullptr, "a/p1/en-US.locPak", nullptr, {1, 0}},
      {"an output folder that cannot be made", nullptr, nullptr, nullptr, "a", {1, 0}},
      {"a folder that cannot be listed", nullptr, "b", nullptr, nullptr, {0, 1}},
  };
  // The two packages lie in separate branches, a/p1 and b/p2, so that one can fail while the other
  // is still built. That is why no case expects more than 1.
  const Collection fin = collection(R"({"p1": {"k": "一"}, "p2": {"k": "二"}})");
  const Collection corrections = collection(R"({"p1": {"k": ["K", "一"]}, "p2": {"k": ["K", "二"]}})");
  for (const Case& c : cases) {
    for (const char* builder : {"full", "partial", "merge-only"}) {
      TempDir dir;
      const std::string game = dir / "g", build = dir / "out";
      write_text(game + "/a/p1/en-US.locPak", game_file("en-US", R"({"k": "K"})"));
      write_text(game + "/b/p2/en-US.locPak", game_file("en-US", R"({"k": "K"})"));
      // Replaces the valid file written just above.
      if (c.broken_file) write_text(game + "/" + c.broken_file, "not json");
      // A plain file named "a" in the output root makes it impossible to create the folder a/p1
      // there.
      if (c.blocking_file) write_text(build + "/" + c.blocking_file, "in the way");
      // Held outside the `if` blocks so that the refusal lasts through the build, and set after
      // the fixture files are written.
      std::unique_ptr<test_support::Refused> refused;
      if (c.refused_file)
        refused = std::make_unique<test_support::Refused>(platform::Operation::open_for_writing,
                                                          std::vector<std::string>{game + "/" + c.refused_file});
      if (c.refused_folder)
        refused = std::make_unique<test_support::Refused>(platform::Operation::list_directory,
                                                          std::vector<std::string>{game + "/" + c.refused_folder});
      std::string out;
      Console console(&out);
      // Starting values other than zero show that the counts are added: a broken file must give 6
      // and 7, an unlisted folder 5 and 8.
      BuildFailures failures{5, 7};  // added to
      // A std::string, so that the comparisons below compare text and not pointers.
      const std::string b = builder;
      // The result must be true in the failing cases too; the counts are what tells the caller of
      // a failure.
      EXPECT_TRUE(b == "full" ? build_game_files(game, build, fin, nullptr, "en-US", "", console, &failures)
                  : b == "partial"
                      ? build_game_files_bufen(game, build, fin, corrections, nullptr, "en-US", "", console, &failures)
                      : build_game_files_ronghe(game, build, corrections, "en-US", "", console, &failures));
      EXPECT_EQ(failures.files, 5 + c.expected.files) << c.what << ", " << builder << "\n" << out;
      EXPECT_EQ(failures.folders, 7 + c.expected.folders) << c.what << ", " << builder << "\n" << out;
    }
  }
}

// Splits the text into pieces that each begin with their line break and drops the pieces showing
// search progress. For example, "\r 搜索进度 3\n完" becomes "\n完".
std::string without_search_progress(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    // The search starts one past `at`, as `at` itself is usually a break; starting on it would
    // find the same place again and the loop would not end.
    std::size_t next = text.find_first_of("\r\n", at + 1);
    if (next == std::string::npos) next = text.size();
    // 14 is the length of the marker in bytes: the carriage return, a space and four characters of
    // three UTF-8 bytes each.
    if (text.compare(at, 14, "\r 搜索进度") != 0) out.append(text, at, next - at);
    at = next;
  }
  return out;
}

// The two builds from one reading write and print exactly what the two
// builder calls, one after the other, write and print: full and partial,
// with and without the font fix, in place and into a build folder, over
// files that fail in every way a file can, texts and numbers that need
// escapes, and an output folder a file stands in the way of.
TEST(BuildGameFilesWithNumbers, WritesAndPrintsWhatTheTwoBuildsDo) {
  const auto make_game = [](const std::string& game) {
    write_text(game + "/a/pk1/en-US.locPak",
               game_file("en-US", R"({"k2": "Two", "k1": "One \"q\"", "k3": "Three", "k4": "\udc00!", "k5": "Five"})"));
    write_text(game + "/a/pk1/fr-FR.locPak", game_file("fr-FR", R"({"k1": "Un"})"));
    write_text(game + "/b/pk2/en-US.locPak", game_file("en-US", R"({"x": "X", "y": "Y"})"));
    write_text(game + "/c/skipped/en-US.locPak", game_file("en-US", R"({"s": "S"})"));
    write_text(game + "/d/bad/en-US.locPak", "not json");
    write_text(game + "/d/nontext/en-US.locPak", R"({"LocalisationPackage": {"Strings": {"k": 5}}})");
    write_text(game + "/e/empty/en-US.locPak", R"({"LocalisationPackage": {"Language": "en-US", "Strings": {}}})");
    write_text(game + "/e/nopackage/en-US.locPak", R"({"LocalisationPackage": {}, "Keep": [1]})");
    write_text(game + "/f/blocked/en-US.locPak", game_file("en-US", R"({"b": "B"})"));
  };
  Collection fin = collection(R"({"pk1": {"k1": "一", "k3": "三"}, "pk2": {"x": "叉"}, "bad": {"k": "坏"},
                                  "nontext": {"k": "坏"}, "empty": {"k": "空"}, "nopackage": {"k": "无"},
                                  "blocked": {"b": "乙"}})");
  // Covers fewer packages than the final texts. "nontext" is missing here, so the partial build
  // never reports it, which the expected failure count below relies on.
  Collection corrections = collection(R"({"pk1": {"k2": ["Two", "二"]}, "bad": {"k": ["K", "坏"]},
                                          "nopackage": {"k": ["K", "无"]}, "blocked": {"b": ["B", "乙"]}})");
  // Some numbers belong to strings without a final text, such as k4 and y, so the prefix must also
  // go on the game's own text. The number of k2 holds a quote and a backslash, which have to be
  // escaped again on writing.
  Collection keycodes = collection(R"({"pk1": {"k1": "000001", "k2": "12\"3\\", "k4": "000004", "k5": ""},
                                       "pk2": {"y": "000009"}, "blocked": {"b": "000010"}})");
  for (bool partial : {false, true}) {
    for (const char* fix : {"", "zh-CN"}) {
      for (bool in_place : {false, true}) {
        const std::string what = std::string(partial ? "partial" : "full") + " fix='" + fix + "'" +
                                 (in_place ? " in place" : " into a build folder");
        TempDir dir;
        std::map<std::string, std::string> files[2];
        std::string text[2][2];
        BuildFailures failed[2];
        // Run 0 makes the two separate builder calls and serves as the reference; run 1 is the
        // combined build.
        for (int run = 0; run < 2; ++run) {
          // Both runs see the same paths: the first run's folder is moved away.
          const std::string game = dir / "g";
          const std::string build = in_place ? game : dir / "b";
          make_game(game);
          // Stands where the builds need a folder. In place this cannot be set up, as that folder
          // already holds the game file.
          if (!in_place) write_text(build + "/f/blocked", "a file where a folder should be");
          const Collection* zeng = partial ? &corrections : nullptr;
          Console first(&text[run][0]);
          Console second(&text[run][1]);
          if (run == 0) {
            const auto build_one = [&](const Collection* numbers, const std::string& tag, Console& console) {
              return partial ? build_game_files_bufen(game, build, fin, corrections, numbers, tag, fix, console,
                                                      &failed[run])
                             : build_game_files(game, build, fin, numbers, tag, fix, console, &failed[run]);
            };
            // The tag of the first build is not English, so in place it leaves the source files
            // alone and the second call reads the same texts.
            EXPECT_TRUE(build_one(nullptr, "fr-FR", first));
            EXPECT_TRUE(build_one(&keycodes, "de-DE", second));
          } else {
            // With the font fix the walk is made beforehand, as finalizer does.
            GameFileSearch searched = search_game_files(game);
            // The null pointer for an empty fix makes the function walk the folder itself, so both
            // ways of getting the file list are compared with the reference.
            EXPECT_TRUE(build_game_files_with_numbers(game, build, fin, zeng, keycodes, "fr-FR", "de-DE", fix, first,
                                                      second, *fix != '\0' ? &searched : nullptr, &failed[run]));
          }
          files[run] = test_support::file_snapshot(dir.path());
          // The paths have to be equal in both runs because the compared console text can name
          // them, as the message for a refused file does. Moving the folder away and making it
          // anew gives the second run a clean start at the same place.
          fs::rename(fs::u8path(dir.path()), fs::u8path(dir.path() + ".run" + std::to_string(run)));
          fs::create_directories(fs::u8path(dir.path()));
        }
        // The moved folders lie beside the temporary folder, not in it, so they are removed here
        // by name.
        for (int run = 0; run < 2; ++run) fs::remove_all(fs::u8path(dir.path() + ".run" + std::to_string(run)));
        EXPECT_EQ(text[1][0], text[0][0]) << what;
        // In place, the second walk of a one-after-the-other run also counts
        // the files the first build added to the game folder.
        if (in_place)
          EXPECT_EQ(without_search_progress(text[1][1]), without_search_progress(text[0][1])) << what;
        else
          EXPECT_EQ(text[1][1], text[0][1]) << what;
        EXPECT_EQ(files[1], files[0]) << what;
        // Both builds count the files that fail: the broken ones (two of the
        // full build, one of the partial) and, into a build folder, the
        // blocked one; each once per build.
        EXPECT_EQ(failed[1].files, failed[0].files) << what;
        // Full into a build folder: "bad", "nontext" and "blocked" fail in both builds, 2 × 3 = 6.
        // Partial in place leaves just "bad", 2 × 1 = 2.
        EXPECT_EQ(failed[1].files, 2u * ((partial ? 1 : 2) + (in_place ? 0 : 1))) << what;
        EXPECT_EQ(failed[1].folders, 0u) << what;
        // The fixture reaches what it is for.
        const std::string de = (in_place ? "g" : "b") + std::string("/a/pk1/de-DE.locPak");
        // These checks guard against two runs that agree merely because nothing happened. The
        // lookup with [] adds an empty entry when the file is missing, so it has to come after the
        // comparison of the two maps.
        EXPECT_NE(files[1][de].find("【12\\\"3\\\\】"), std::string::npos) << what << "\n" << files[1][de];
        // The lone surrogate must come back as its escape, with the prefix directly in front of
        // it.
        EXPECT_NE(files[1][de].find("\"【000004】\\udc00!\""), std::string::npos) << what;
        EXPECT_NE(text[1][1].find("不是有效的JSON"), std::string::npos) << what;
        if (!in_place) {
          EXPECT_NE(text[1][1].find("无法创建文件夹"), std::string::npos) << what;
        }
        EXPECT_NE(text[1][1].find(" 校验数："), std::string::npos) << what;
      }
    }
  }
}

TEST(BuildOutputPath, ReplacesOnlyTheLeadingGameFolder) {
  struct Case {
    const char* game;
    const char* root;
    const char* found;
    const char* tag;
    const char* expected;
  };
  // In the first case "/g" occurs again further down the path and must stay: "/g/x/g/p" becomes
  // "/out/x/g/p". In the second the whole file name is replaced, so ".bak" disappears, which is
  // why a copy and its original share one output.
  const Case cases[] = {
      {"/g", "/out", "/g/x/g/p/en-US.locPak", "fr-FR", "/out/x/g/p/fr-FR.locPak"},
      {"/g", "/g", "/g/p/en-US.locPak.bak", "en-US", "/g/p/en-US.locPak"},
      {"C:/Games/MFS", "D:/build", "C:/Games/MFS/a/b/en-US.locPak", "de-DE", "D:/build/a/b/de-DE.locPak"},
  };
  for (const Case& c : cases) EXPECT_EQ(build_output_path(c.game, c.root, c.found, c.tag), c.expected) << c.found;
}

}  // namespace
