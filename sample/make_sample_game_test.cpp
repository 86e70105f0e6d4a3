// Runs make_sample_game as a program and inspects the trees it writes.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Gives the generator's exit code. `args` goes to the shell as it stands, so callers quote each
// path themselves; the output is thrown away because the tests judge only the code and the files
// written.
int run_generator(const std::string& args) {
#ifdef _WIN32
  const char* const kQuiet = " >NUL 2>&1";
#else
  const char* const kQuiet = " >/dev/null 2>&1";
#endif
  const std::string command = std::string("\"") + MAKE_SAMPLE_GAME_EXE + "\" " + args + kQuiet;
  const int status = std::system(command.c_str());
#ifdef _WIN32
  return status;
#else
  // Outside Windows std::system returns a wait status, from which the exit code has to be
  // extracted. A program ended by a signal has no exit code and yields -1, which equals neither
  // the 0 nor the 2 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// Keeps a path with spaces together as one shell argument. The path itself must hold no double
// quote.
std::string quote(const fs::path& p) { return "\"" + p.string() + "\""; }

// The path is handed over as UTF-8 rather than in the platform's narrow encoding, which matters
// for the Chinese file name read further down.
std::string read_file(const fs::path& p) { return test_support::read_text(p.u8string()); }

// Relative path -> file bytes, or "<dir>" for a folder.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // Relative paths with "/" separators let trees under different roots be compared entry by
    // entry.
    const std::string rel = fs::relative(e.path(), root).generic_string();
    // Folders get an entry too, so an empty folder present in one tree alone still shows up as a
    // difference.
    tree[rel] = e.is_directory() ? "<dir>" : read_file(e.path());
  }
  return tree;
}

// Returns an empty string when the trees are equal. The first loop finds missing and changed
// entries; the second needs to look only for paths that `a` lacks, since the shared ones have been
// compared by then.
std::string first_difference(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  for (const auto& [path, content] : a) {
    const auto it = b.find(path);
    if (it == b.end()) return "only in the first tree: " + path;
    if (it->second != content) return "differs: " + path;
  }
  for (const auto& [path, content] : b) {
    if (!a.count(path)) return "only in the second tree: " + path;
  }
  return "";
}

TEST(MakeSampleGame, SameSeedGivesTheSameTreeByteForByte) {
  const test_support::TempDir dir;
  const fs::path tmp = fs::u8path(dir.path());
  ASSERT_EQ(run_generator(quote(tmp / "a") + " small --seed 7"), 0);
  // The option stands before the size here, so the comparison with "a" also shows that the order
  // of arguments does not matter.
  ASSERT_EQ(run_generator(quote(tmp / "b") + " --seed 7 small"), 0);
  ASSERT_EQ(run_generator(quote(tmp / "c") + " small --seed 8"), 0);
  const auto a = snapshot(tmp / "a");
  // Two empty trees would also be equal; the lower bound rules that out.
  EXPECT_GT(a.size(), 100u);
  EXPECT_EQ(first_difference(a, snapshot(tmp / "b")), "");
  EXPECT_NE(first_difference(a, snapshot(tmp / "c")), "");
}

// Walks a small tree, counts every oddity under a label and compares the whole table at the end.
TEST(MakeSampleGame, SmallTreeHoldsEachRarityOnce) {
  const test_support::TempDir dir;
  const fs::path tmp = fs::u8path(dir.path());
  const fs::path root = tmp / "game";
  ASSERT_EQ(run_generator(quote(root) + " small"), 0);

  std::map<std::string, int> count;
  std::map<std::string, std::vector<std::string>> english_by_key;  // package key -> en-US.locPak bytes
  int packages = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (e.is_directory()) {
      // A folder can bear a language file's name, so folders are sorted out before anything is
      // read as a file.
      if (name == "en-US.locPak") ++count["folder named en-US.locPak"];
      continue;
    }
    const std::string bytes = read_file(e.path());
    // The neighbouring file is read only when the name already fits.
    if (name == "en-US.locPak.bak" && bytes == read_file(e.path().parent_path() / "en-US.locPak")) {
      ++count["copy beside en-US.locPak"];
    }
    // ".locPak" has 7 characters, so "en-US.locPak" gives "en-US". The next line puts the ending
    // back to check it: "en-US.locPak.bak" gives "en-US.loc", which does not rebuild the name and
    // is skipped.
    const std::string tag = name.size() > 7 ? name.substr(0, name.size() - 7) : "";
    if (name != tag + ".locPak" || (tag != "en-US" && tag != "zh-CN" && tag != "fr-FR" && tag != "de-DE")) continue;

    std::string json = bytes;
    // The mark is cut from `json` only, so the rest is still checked as a package, while `bytes`
    // keeps the file as it was.
    if (json.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      ++count["byte-order mark"];
      json.erase(0, 3);
    }
    rapidjson::Document doc;
    if (doc.Parse(json.c_str(), json.size()).HasParseError()) {
      ++count["not JSON"];
      continue;
    }
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("LocalisationPackage")) << e.path();
    const auto& package = doc["LocalisationPackage"];
    // An empty package has neither "Language" nor "Strings", so the loop must move on before they
    // are read.
    if (package.ObjectEmpty()) {
      ++count["empty LocalisationPackage"];
      continue;
    }
    const std::string language = package["Language"].GetString();
    if (language != tag) ++count[tag + " file of language " + language];
    if (tag == "zh-CN" && package["Strings"].ObjectEmpty()) ++count["empty Chinese Strings"];
    if (tag == "en-US") {
      ++packages;
      // Grouped by the name of the parent folder alone, so packages with the same key in different
      // places meet in one list.
      english_by_key[e.path().parent_path().filename().string()].push_back(bytes);
    }
  }

  const std::map<std::string, int> expected = {
      {"folder named en-US.locPak", 1}, {"copy beside en-US.locPak", 1},
      {"byte-order mark", 1},           {"not JSON", 1},
      {"empty LocalisationPackage", 1}, {"en-US file of language zh-CN", 1},
      {"empty Chinese Strings", 1},
  };
  // Comparing whole maps also fails on a label that is not expected, not just on a wrong count.
  EXPECT_EQ(count, expected);

  int shared_keys = 0;
  for (const auto& [key, files] : english_by_key) {
    if (files.size() < 2) continue;
    ++shared_keys;
    EXPECT_EQ(files.size(), 2u) << key;
    // The two packages that share a key must differ in content, or they would be mere copies.
    EXPECT_NE(files[0], files[1]) << key;
  }
  EXPECT_EQ(shared_keys, 1);
  EXPECT_GE(packages, 8);
}

// Package key → (key → text) of every language file below `root`, with the
// Language of each file in `languages`.
std::map<std::string, std::map<std::string, std::string>> patch_packages(const fs::path& root,
                                                                         std::multiset<std::string>& languages) {
  std::map<std::string, std::map<std::string, std::string>> packages;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_directory()) continue;
    // EXPECT is used because the ASSERT macros of GoogleTest need a function that returns void.
    EXPECT_EQ(e.path().filename().string(), "en-US.locPak") << e.path();
    rapidjson::Document doc;
    const std::string json = read_file(e.path());
    EXPECT_FALSE(doc.Parse(json.c_str(), json.size()).HasParseError()) << e.path();
    const auto& package = doc["LocalisationPackage"];
    languages.insert(package["Language"].GetString());
    // Keyed by the parent folder's name, so a package matches across the patches although patch-b
    // stores it under "mods" and patch-a under the game's own path.
    auto& strings = packages[e.path().parent_path().filename().string()];
    for (const auto& m : package["Strings"].GetObject()) strings[m.name.GetString()] = m.value.GetString();
  }
  return packages;
}

TEST(MakeSampleGame, PatchesOverlapAndComeWithAConfiguration) {
  const test_support::TempDir dir;
  const fs::path tmp = fs::u8path(dir.path());
  ASSERT_EQ(run_generator(quote(tmp / "game") + " small"), 0);
  ASSERT_EQ(run_generator(quote(tmp / "p1") + " patches --from " + quote(tmp / "game")), 0);
  ASSERT_EQ(run_generator(quote(tmp / "p2") + " --from " + quote(tmp / "game") + " patches"), 0);
  EXPECT_EQ(first_difference(snapshot(tmp / "p1"), snapshot(tmp / "p2")), "");

  std::multiset<std::string> languages;
  const auto a = patch_packages(tmp / "p1" / "patch-a", languages);
  const auto b = patch_packages(tmp / "p1" / "patch-b", languages);
  // Equal numbers mean that every file is Chinese. An empty set would pass as well, hence the next
  // check.
  EXPECT_EQ(languages.count("zh-CN"), languages.size());
  EXPECT_FALSE(languages.empty());
  int shared = 0, keys_in_both = 0, keys_in_one = 0;
  for (const auto& [key, strings] : a) {
    const auto other = b.find(key);
    if (other == b.end()) continue;
    ++shared;
    // Counts from patch-a's side: a key of a shared package is either in patch-b too or in patch-a
    // alone. Keys found only in patch-b are not counted.
    for (const auto& [k, text] : strings) (other->second.count(k) ? keys_in_both : keys_in_one) += 1;
  }
  EXPECT_GT(shared, 0);
  EXPECT_GT(keys_in_both, 0);
  EXPECT_GT(keys_in_one, 0);
  // At least one package of patch-a must be missing from patch-b.
  EXPECT_LT(shared, static_cast<int>(a.size()));

  const std::string config = read_file(tmp / "p1" / fs::u8path("文件分类配置.ini"));
  // The line ends in the search strings tie each match to the start of a line; this works for the
  // section because a comment line comes before it.
  EXPECT_NE(config.find("\n[classify]\n"), std::string::npos) << config;
  EXPECT_NE(config.find("\nname = 保留英文\n"), std::string::npos) << config;
  EXPECT_NE(config.find("\nmatch = "), std::string::npos) << config;

  // Both folders hold every package on request.
  ASSERT_EQ(run_generator(quote(tmp / "all") + " patches --every-package --from " + quote(tmp / "game")), 0);
  const auto all_a = patch_packages(tmp / "all" / "patch-a", languages);
  const auto all_b = patch_packages(tmp / "all" / "patch-b", languages);
  EXPECT_EQ(all_a.size(), all_b.size());
  // The default leaves every third package out of patch-a. With 8 packages it would hold 6, and
  // with the option all 8.
  EXPECT_GT(all_a.size(), a.size());
}

TEST(MakeSampleGame, RefusesUnusableArguments) {
  const test_support::TempDir dir;
  const fs::path tmp = fs::u8path(dir.path());
  fs::create_directories(tmp / "full");
  std::ofstream(tmp / "full" / "keep.txt") << "keep";
  std::ofstream(tmp / "plain-file") << "keep";

  const struct {
    std::string args;
    const char* why;
  } cases[] = {
      {quote(tmp / "full") + " small", "a folder that is not empty"},
      {quote(tmp / "plain-file") + " small", "a file"},
      {quote(tmp / "new") + " huge", "an unknown size"},
      {quote(tmp / "new") + " --seed x", "a seed that is not a number"},
      {"", "no OUT_DIR"},
      {quote(tmp / "new") + " patches", "patches without --from"},
      {quote(tmp / "new") + " small --from " + quote(tmp / "full"), "--from without patches"},
      {quote(tmp / "new") + " patches --seed 3 --from " + quote(tmp / "full"), "patches with a seed"},
      {quote(tmp / "new") + " --frobnicate", "an unknown option"},
      {"--frobnicate " + quote(tmp / "new"), "an unknown option in place of OUT_DIR"},
  };
  for (const auto& c : cases) {
    // EXPECT lets the remaining cases run after a failure, and `why` names the one that failed.
    EXPECT_EQ(run_generator(c.args), 2) << c.why;
  }
  EXPECT_EQ(read_file(tmp / "full" / "keep.txt"), "keep");
  EXPECT_EQ(read_file(tmp / "plain-file"), "keep");
  // A refused run must not add anything beside the file that was there.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "full"), fs::directory_iterator()), 1);
  // Several refused cases name this folder, so arguments have to be checked before the output
  // folder is made.
  EXPECT_FALSE(fs::exists(tmp / "new"));
}

// "--help" once made a game folder named "--help" in the working folder.
TEST(MakeSampleGame, HelpPrintsTheUsageAndWritesNothing) {
  const test_support::TempDir dir;
  for (const char* option : {"--help", "-h"}) {
    // The program runs inside the temporary folder, so a folder wrongly made from the option's
    // name would appear where the last check looks. The program's path must still be valid after
    // the `cd`.
    const std::string command = "cd '" + dir.path() + "' && '" + MAKE_SAMPLE_GAME_EXE + "' " + option;
    EXPECT_EQ(test_support::run_command(command, dir / "out.txt", dir / "err.txt"), 0) << option;
    // rfind with position 0 can match only at the very start, so this tests a prefix and lets the
    // rest of the usage text change freely.
    EXPECT_EQ(test_support::read_text(dir / "out.txt").rfind("usage: make_sample_game OUT_DIR", 0), 0u) << option;
    EXPECT_EQ(test_support::read_text(dir / "err.txt"), "") << option;
    EXPECT_FALSE(fs::exists(fs::u8path(dir / option))) << option;
  }
}

}  // namespace
