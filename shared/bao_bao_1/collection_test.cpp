/*
 * Exercises the collection functions against real files in temporary folders: gathering packages
 * from a game folder, reading collections back, writing them and merging new data into a stored
 * one. Each test gives the function a Console that writes into a string, so the exact report is
 * checked along with the result. Input files are written first, the function runs, and then the
 * returned collection or the file on disk is compared. The error cases matter as much as the good
 * ones: a bad file has to be reported, and must neither stop the rest nor be overwritten.
 */
#include "collection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console/console.h"
#include "texts/texts.h"
#include "json_text.h"
#include "tests/support/test_support.h"
#include "tests/support/json_fixture.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// `strings` is inserted as raw JSON, so a caller passes a whole object such as `{}`; `language` is
// put between quotes without escaping.
std::string package_file(const std::string& language, const std::string& strings) {
  return "{\"Version\": 2, \"LocalisationPackage\": {\"Language\": \"" + language + "\", \"Strings\": " + strings +
         "}}";
}

// The collection as compact text, members in stored order: p{k=v,k=[a|b]}
std::string shown(const Collection& c) {
  // Made for small well-formed samples: each package must be an object and an array needs at least
  // two text items. A value of another kind shows as nothing after the "=", just like an empty
  // string.
  std::string out;
  for (const json::Member& p : c) {
    out += p.key + "{";
    for (const json::Member& t : p.value.members()) {
      out += t.key + "=";
      if (t.value.is_string()) out += t.value.text();
      if (t.value.is_array()) out += "[" + t.value.items()[0].text() + "|" + t.value.items()[1].text() + "]";
      out += ",";
    }
    out += "}";
  }
  return out;
}

TEST(IncludeDictionary, CollectsByLanguageLaterPackageWinsAndReportsBadFiles) {
  TempDir dir;
  const std::string game = dir / "game";
  // One file per depth, so the walk meets them in this order.
  write_text(game + "/p1/en-US.locPak", package_file("en-US", R"({"b": "B", "a": "A"})"));
  write_text(game + "/x/p2/en-US.locPak", package_file("en-US", "{}"));
  // Same package key as the first file, but met later in the walk, so this one decides what p1
  // holds.
  write_text(game + "/x/y/p1/en-US.locPak", package_file("en-US", R"({"c": "C"})"));
  // The file name asks for en-US while the tag inside says zh-CN; the tag decides, and the file is
  // passed over without a report.
  write_text(game + "/x/y/z/p3/en-US.locPak", package_file("zh-CN", R"({"k": "中"})"));
  // The JSON behind the byte order mark is valid, so the mark alone is what makes this file fail.
  write_text(game + "/x/y/z/w/p4/en-US.locPak", "\xEF\xBB\xBF" + package_file("en-US", R"({"k": "v"})"));
  // A null package is passed over silently, whereas the missing member in the next file is an
  // error.
  write_text(game + "/x/y/z/w/v/p5/en-US.locPak", R"({"LocalisationPackage": null})");
  write_text(game + "/x/y/z/w/v/u/p6/en-US.locPak", R"({"Other": 1})");

  std::string out;
  Console console(&out);
  Collection c = include_dictionary(game, "en-US.locPak", "en-US", console);
  // The later p1 replaces the earlier one whole instead of merging with it, so a and b are gone.
  // The empty p2 leaves no entry either.
  EXPECT_EQ(shown(c), "p1{c=C,}");

  // Only the first line and everything from the end of the search are compared; the search
  // progress between them is left open.
  EXPECT_EQ(out.substr(0, std::string("查询en-US.locPak文件\r").size()), "查询en-US.locPak文件\r");
  const std::string tail = out.substr(out.find("\n搜索完毕！\n"));
  // The first number is the file's place among the seven, the second a running total: 2 texts
  // after file 1, then 2 + 1 = 3 after file 3. The total still counts the two texts of the
  // replaced p1. The files that add nothing print no progress.
  EXPECT_EQ(tail,
            "\n搜索完毕！\n"
            "共有7个文件\n"
            "\r 录入文件：1/7个，录入总数：2条"
            "\r 录入文件：3/7个，录入总数：3条"
            "------- error:\n" +
                texts::json_file_fault(game + "/x/y/z/w/p4/en-US.locPak",
                                       texts::json_fault(texts::JsonFault::byte_order_mark, 0)) +
                "\n------- error:\n" +
                texts::json_file_fault(game + "/x/y/z/w/v/u/p6/en-US.locPak", texts::no_localisation_package()) + "\n");
}

// A package key is always UTF-8: a folder whose name is not is reported,
// with its bytes shown as escapes, and left out.
TEST(IncludeDictionary, PackageFolderNameThatIsNotUtf8IsReportedAndLeftOut) {
  TempDir dir;
  const std::string game = dir / "game";
  write_text(game + "/good/en-US.locPak", package_file("en-US", R"({"a": "A"})"));
  // The byte FF never occurs in UTF-8, and C3 needs a continuation byte, but a slash follows it.
  write_text(game + "/x/bad\xFF\xC3/en-US.locPak", package_file("en-US", R"({"b": "B"})"));
  std::string out;
  Console console(&out);
  Collection c = include_dictionary(game, "en-US.locPak", "en-US", console);
  EXPECT_EQ(shown(c), "good{a=A,}");
  // The doubled backslashes make this the visible escapes, not the raw bytes used for the folder
  // name above.
  EXPECT_NE(
      out.find("------- error:\n" + texts::package_folder_not_utf8(game + "/x/bad\\xFF\\xC3/en-US.locPak") + "\n"),
      std::string::npos)
      << out;
}

TEST(IncludeDictionary, EmptyFolderGivesEmptyCollection) {
  TempDir dir;
  std::string out;
  Console console(&out);
  EXPECT_TRUE(include_dictionary(dir.path(), "zh-CN.locPak", "zh-CN", console).empty());
  // The starting folder itself counts as searched, hence 1/1. With no files found, no entry
  // progress follows the total.
  EXPECT_EQ(out, "查询zh-CN.locPak文件\r 搜索进度：1/1，匹配0个\n搜索完毕！\n共有0个文件\n");
}

TEST(ReadIncludeDictionary, UnreadableFilesGiveEmptyCollectionWithReport) {
  TempDir dir;
  write_text(dir / "array.locPak", "[1]");
  write_text(dir / "bad.locPak", "{");
  write_text(dir / "good.locPak", R"({"p": {"k": ["en", "zh"]}, "q": 5})");
  // The first is never written, the second is valid JSON but no object, and the third does not
  // parse.
  for (const char* name : {"missing.locPak", "array.locPak", "bad.locPak"}) {
    std::string out;
    Console console(&out);
    EXPECT_TRUE(read_include_dictionary(dir / name, console).empty()) << name;
    // Searching backwards from position 0 can match only there, so this is a test for a prefix.
    EXPECT_EQ(out.rfind("------- error:\n", 0), 0u) << name << out;
    EXPECT_NE(out.find(name), std::string::npos) << out;
  }
  std::string out;
  Console console(&out);
  Collection good = read_include_dictionary(dir / "good.locPak", console);
  EXPECT_EQ(out, "");
  ASSERT_EQ(good.size(), 2u);
  // Only the top level has to be an object: the package "q" holds a number and is still returned.
  EXPECT_EQ(good.find("q")->text(), "5");  // kept as read, for the caller to judge
}

// Before autotrans and finalizer have run, their collections are missing:
// that is reported as normal, a missing source collection as a failure, and
// a machine collection that is there but broken as broken.
TEST(ReadWorkingCollections, CollectionsMadeLaterAreMissingAsNormal) {
  TempDir dir;
  const std::string work = dir.path();
  std::string out;
  Console console(&out);
  // The 7 is the caller's total number of steps and appears in the labels as (1/7) to (4/7); the
  // second call below passes 6.
  const WorkingCollections first = read_working_collections(work, 7, console);
  EXPECT_TRUE(first.source.empty() && first.official.empty() && first.machine.empty() &&
              first.final_collection.empty());
  EXPECT_EQ(out, "打开原文(1/7)\n------- error:\n" +
                     texts::file_failure(texts::FileStep::open, work + "/原文集.locPak", ENOENT) +
                     "\n打开译文(2/7)\n------- error:\n" +
                     texts::file_failure(texts::FileStep::open, work + "/原译集.locPak", ENOENT) +
                     "\n打开百度翻译(3/7)\n------- error:\n" +
                     texts::collection_not_made_yet(work + "/百度集.locPak", "autotrans") +
                     "\n打开定稿(4/7)\n------- error:\n" +
                     texts::collection_not_made_yet(work + "/定稿集.locPak", "finalizer") + "\n");

  // With this file broken and the final collection valid, one failure must not keep the next
  // collection from being read.
  write_text(work + "/百度集.locPak", "{");
  write_text(work + "/定稿集.locPak", R"({"p": {"k": ["K", "甲"]}})");
  out.clear();
  const WorkingCollections later = read_working_collections(work, 6, console);
  EXPECT_TRUE(later.machine.empty());
  EXPECT_EQ(later.final_collection.size(), 1u);
  EXPECT_NE(out.find("打开百度翻译(3/6)\n------- error:\n文件“" + work + "/百度集.locPak”无法使用："),
            std::string::npos)
      << out;
  // The name is searched with its closing quotation mark, as in the error text above, so this
  // checks that no error names the final collection.
  EXPECT_EQ(out.find("定稿集.locPak”"), std::string::npos) << out;
}

TEST(WriteIncludeDictionary, WritesSortedAndEmptyAsBraces) {
  TempDir dir;
  std::string out;
  Console console(&out);
  write_include_dictionary(dir / "empty.locPak", Collection(), console);
  // An empty collection is written without any line break.
  EXPECT_EQ(read_text(dir / "empty.locPak"), "{}");

  Collection c = parse_collection(R"({"zp": {"b": ["e", "中"], "a": "x"}, "Ap": {}})");
  // The longer old content would leave a tail behind if the file were overwritten without being
  // cut.
  write_text(dir / "old.locPak", "old content that is much longer than the new one");
  write_include_dictionary(dir / "old.locPak", c, console);
  // Both levels come out sorted, Ap before zp and a before b, although the input has them the
  // other way round. Lines end in CR LF, with none after the last brace.
  EXPECT_EQ(read_text(dir / "old.locPak"),
            "{\r\n  \"Ap\": {},\r\n  \"zp\": {\r\n    \"a\": \"x\",\r\n    \"b\": [\r\n      \"e\",\r\n      \"中\"\r\n"
            "    ]\r\n  }\r\n}");
  EXPECT_EQ(out, "");

  write_include_dictionary(dir / "no/such/folder.locPak", c, console);
  // `out` was still empty before this call, so the report belongs to the missing folder.
  EXPECT_EQ(out.rfind("------- error:\n", 0), 0u) << out;
}

TEST(WriteAddonIncludeDictionary, MergesByTheTable) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: no file
    const char* new_data;
    const char* expected;  // shown() of the file afterwards
  };
  // The last two rows mark the limits of the merge: an empty package does not clear a stored one,
  // but where the stored package is empty the new map is taken whole, even with its empty value
  // "e". In the second row the empty "j" is not added, because the stored package has content.
  const Case cases[] = {
      {"adds and replaces keys, keeps the rest", R"({"p": {"k1": "A", "k2": "B"}})",
       R"({"p": {"k2": "C", "k3": "D"}, "q": {"k": "E"}})", "p{k1=A,k2=C,k3=D,}q{k=E,}"},
      {"empty new value keeps the stored one", R"({"p": {"k": ["e", "z"]}})", R"({"p": {"k": "", "j": []}})",
       "p{k=[e|z],}"},
      {"empty new package is left alone", R"({"p": {"k": "A"}})", R"({"p": {}})", "p{k=A,}"},
      {"package stored empty takes the new map as it is", R"({"p": {}, "r": {"x": "y"}})",
       R"({"p": {"k": "N", "e": ""}})", "p{e=,k=N,}r{x=y,}"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string file = dir / "定稿集.locPak";
    if (c.stored) write_text(file, c.stored);
    std::string out;
    Console console(&out);
    write_addon_include_dictionary(file, parse_collection(c.new_data), console);
    EXPECT_EQ(out, "") << c.name;
    // Re-read, which also sorts each level as written.
    EXPECT_EQ(shown(parse_collection(read_text(file))), c.expected) << c.name;
  }
}

TEST(WriteAddonIncludeDictionary, MissingFileIsCreatedUnreadableFileIsLeftAlone) {
  TempDir dir;
  std::string out;
  Console console(&out);
  write_addon_include_dictionary(dir / "new.locPak", parse_collection(R"({"p": {"k": "v"}})"), console);
  // A missing file is reported and yet created from the new data alone.
  EXPECT_EQ(out.rfind("------- error:\n", 0), 0u) << out;
  EXPECT_EQ(read_text(dir / "new.locPak"), "{\r\n  \"p\": {\r\n    \"k\": \"v\"\r\n  }\r\n}");

  // Three ways to be unusable: no JSON, a top level that is no object, and a package that is no
  // object.
  for (const char* stored : {"not json", "[]", R"({"p": "not an object"})"}) {
    write_text(dir / "bad.locPak", stored);
    out.clear();
    write_addon_include_dictionary(dir / "bad.locPak", parse_collection(R"({"p": {"k": "v"}})"), console);
    EXPECT_EQ(out.rfind("------- error:\n", 0), 0u) << stored << out;
    // The stored text must survive unchanged, so a file that cannot be merged is not replaced by
    // the new data.
    EXPECT_EQ(read_text(dir / "bad.locPak"), stored);
  }
}

}  // namespace
