/*
 * Runs ronghe over small collections written as JSON and compares the final collection, the
 * returned counts and the console text with what is expected. The first three tests are tables of
 * cases that go through check, one ronghe call per case on freshly parsed collections. The last
 * two call ronghe directly, because they look at the console output, which check collects but does
 * not compare.
 */
#include "ronghe.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "tests/support/json_fixture.h"

namespace {

// One row of a test table: the three input collections as JSON, the filter setting, and the
// expected collection and counts. The counts are given in the field order of MergeCounts: merged,
// accepted, examined, total.
struct Case {
  const char* name;
  bool filter;
  const char* merge;   // package key → string key → text, as read from the merge folder
  const char* source;  // the source collection
  const char* final;   // the final collection before the merge
  const char* merged;  // the final collection after it
  MergeCounts counts;
};

// Writes the counts in the layout of the progress line, so that a failed comparison shows all four
// figures at once: {2, 2, 0, 3} gives "2/2 0/3".
std::string counts_text(const MergeCounts& c) {
  return std::to_string(c.merged) + "/" + std::to_string(c.accepted) + " " + std::to_string(c.examined) + "/" +
         std::to_string(c.total);
}

void check(const Case& c) {
  // Puts the case name into the failure message, as all rows of a table fail on the same lines
  // below.
  SCOPED_TRACE(c.name);
  const Collection merge = parse_collection(c.merge);
  const Collection source = parse_collection(c.source);
  Collection final_collection = parse_collection(c.final);
  std::string out;
  Console console(&out);
  const MergeCounts counts = ronghe(merge, source, final_collection, c.filter, console);
  EXPECT_EQ(json::to_text(final_collection), json::to_text(parse_collection(c.merged)));
  EXPECT_EQ(counts_text(counts), counts_text(c.counts));
}

// The filter decides what is stored and also what is counted. In the range case four texts are
// examined and only U+4E00 and U+9FA5 pass, hence {2, 2, 4, 4}. Where nothing of package "p" is
// selected, merge_package returns before it puts a map back, so "p" does not appear at all. With
// the filter off an empty text is selected and counted as merged, but merge_texts passes over it
// and the old translation stays.
TEST(Ronghe, SimpleFilterLetsThroughOnlyTextsWithAChineseCharacter) {
  const Case cases[] = {
      {"Latin, then Chinese further on: merged",
       true,  //
       R"({"p": {"k": "Press OK to 确定"}})",
       R"({"p": {"k": "Press OK"}})",
       "{}",
       R"({"p": {"k": ["Press OK", "Press OK to 确定"]}})",
       {1, 1, 1, 1}},
      {"Latin only, Chinese punctuation only, empty: not merged",
       true,
       R"({"p": {"a": "OK", "b": "OK，。！“”", "c": "", "d": "〇"}})",
       R"({"p": {"a": "A", "b": "B", "c": "C", "d": "D"}})",
       R"({"p": {"a": ["A", "甲"]}})",
       R"({"p": {"a": ["A", "甲"]}})",
       {0, 0, 4, 4}},
      {"the edges of the range",
       true,  //
       R"({"p": {"a": "\u4e00", "b": "\u9fa5", "c": "\u4dff", "d": "\u9fa6"}})",
       R"({"p": {"a": "A", "b": "B", "c": "C", "d": "D"}})",
       "{}",  //
       R"({"p": {"a": ["A", "\u4e00"], "b": ["B", "\u9fa5"]}})",
       {2, 2, 4, 4}},
      {"a package with nothing selected leaves the final collection alone",
       true,  //
       R"({"p": {"k": "English"}, "q": {"k": "中文"}})",
       R"({"p": {"k": "E"}, "q": {"k": "E"}})",
       "{}",
       R"({"q": {"k": ["E", "中文"]}})",
       {1, 1, 2, 2}},
      {"filter off: an English text replaces the translation, an empty one is counted only",
       false,
       R"({"p": {"a": "Still English", "b": ""}})",
       R"({"p": {"a": "Still English", "b": "B"}})",
       R"({"p": {"a": ["Still English", "仍是英文"], "b": ["B", "乙"]}})",
       R"({"p": {"a": ["Still English", "Still English"], "b": ["B", "乙"]}})",
       {2, 2, 0, 2}},
  };
  for (const Case& c : cases) check(c);
}

// The stored English half wins over the source collection, which is asked only when the final
// entry has no usable half. With neither, the text still counts as merged, so two such texts give
// {2, 2, 0, 2}. Package "p" then ends as an empty map because a fresh one is put back, while "q"
// already has texts, is edited in place and keeps them.
TEST(Ronghe, EnglishHalfComesFromTheStoredPairOrElseFromTheSourceCollection) {
  const Case cases[] = {
      {"a kept final pair keeps its stored source text",
       false,  //
       R"({"p": {"k": "新译"}})",
       R"({"p": {"k": "Newer English"}})",
       R"({"p": {"k": ["Old English", "旧译"]}})",
       R"({"p": {"k": ["Old English", "新译"]}})",
       {1, 1, 0, 1}},
      {"a new pair takes its English from the source collection",
       false,  //
       R"({"p": {"k": "新译"}})",
       R"({"p": {"k": "English"}})",
       R"({"p": {"other": ["O", "他"]}})",
       R"({"p": {"k": ["English", "新译"], "other": ["O", "他"]}})",
       {1, 1, 0, 1}},
      {"no final pair and no source text: nothing stored, the package map is put back",
       false,
       R"({"p": {"k": "新译"}, "q": {"k": "新译"}})",
       R"({"p": {"other": "O"}, "r": {"k": "R"}})",
       R"({"q": {"x": ["X", "叉"]}})",  //
       R"({"p": {}, "q": {"x": ["X", "叉"]}})",
       {2, 2, 0, 2}},
      {"an empty source text or an empty source package gives no pair",
       false,  //
       R"({"p": {"k": "新译"}, "q": {"k": "新译"}})",
       R"({"p": {"k": ""}, "q": {}})",
       "{}",  //
       R"({"p": {}, "q": {}})",
       {2, 2, 0, 2}},
      {"an empty final entry counts as missing",
       false,  //
       R"({"p": {"a": "新", "b": "新"}})",
       R"({"p": {"a": "A", "b": "B"}})",
       R"({"p": {"a": [], "b": ""}})",
       R"({"p": {"a": ["A", "新"], "b": ["B", "新"]}})",
       {2, 2, 0, 2}},
      {"a final pair with more than two elements becomes a pair",
       false,  //
       R"({"p": {"k": "新"}})",
       R"({"p": {"k": "E"}})",
       R"({"p": {"k": ["Old", "旧", "extra"]}})",
       R"({"p": {"k": ["Old", "新"]}})",
       {1, 1, 0, 1}},
      {"packages the merge folder lacks stay as they are",
       false,  //
       R"({"p": {"k": "新"}})",
       R"({"p": {"k": "E"}})",
       R"({"z": {"k": ["Z", "旧"]}, "y": "odd"})",
       R"({"z": {"k": ["Z", "旧"]}, "y": "odd", "p": {"k": ["E", "新"]}})",
       {1, 1, 0, 1}},
  };
  for (const Case& c : cases) check(c);
}

// Shapes that the pipeline never writes but a hand-edited file may hold.
TEST(Ronghe, MalformedEntriesNeitherCrashNorGiveBrokenPairs) {
  // An entry without a text in first place is replaced only if the source has a text for its key,
  // so "c" keeps its odd map. A usable first element is kept and the second one added or replaced.
  // A package that is not an object adds nothing to the total: of "p" with three values and "q"
  // with a bare text, only the three count. The last case stores no empty "p", since the filter
  // selects nothing from it.
  const Case cases[] = {
      {"a final entry that is a text, not a pair, counts as missing",
       false,  //
       R"({"p": {"a": "新", "b": "新", "c": "新"}})",
       R"({"p": {"a": "A", "b": "B"}})",
       R"({"p": {"a": "Text", "b": [1, "x"], "c": {"x": "y"}}})",
       R"({"p": {"a": ["A", "新"], "b": ["B", "新"], "c": {"x": "y"}}})",
       {3, 3, 0, 3}},
      {"a one-element pair or one with a non-text translation is completed",
       false,  //
       R"({"p": {"a": "新", "b": "新"}})",
       R"({"p": {"a": "A", "b": "B"}})",
       R"({"p": {"a": ["Old A"], "b": ["Old B", 5]}})",
       R"({"p": {"a": ["Old A", "新"], "b": ["Old B", "新"]}})",
       {2, 2, 0, 2}},
      {"a final package that is not a map starts over",
       false,  //
       R"({"p": {"k": "新"}})",
       R"({"p": {"k": "E"}})",
       R"({"p": ["not", "a", "map"]})",
       R"({"p": {"k": ["E", "新"]}})",
       {1, 1, 0, 1}},
      {"a source package or text that is not a text gives no pair",
       false,  //
       R"({"p": {"k": "新"}, "q": {"k": "新"}})",
       R"({"p": "text", "q": {"k": 5}})",
       "{}",  //
       R"({"p": {}, "q": {}})",
       {2, 2, 0, 2}},
      {"merge values that are not texts are counted, never stored",
       false,  //
       R"({"p": {"a": 5, "b": null, "c": ["中"]}, "q": "中文"})",
       R"({"p": {"a": "A", "b": "B", "c": "C"}})",
       R"({"p": {"a": ["A", "甲"]}})",
       R"({"p": {"a": ["A", "甲"]}})",
       {3, 3, 0, 3}},
      {"and the filter does not let them through",
       true,  //
       R"({"p": {"a": 5, "c": ["中"]}})",
       R"({"p": {"a": "A"}})",
       "{}",
       "{}",
       {0, 0, 2, 2}},
  };
  for (const Case& c : cases) check(c);
}

// The source has English for "a" only, yet the merged figure reaches the number of selected texts,
// since it counts texts processed, not pairs stored.
TEST(Ronghe, ProgressLineAfterEachFilteredAndEachMergedText) {
  const Collection merge = parse_collection(R"({"p": {"a": "甲", "b": "B"}, "q": {"c": "丙"}})");
  const Collection source = parse_collection(R"({"p": {"a": "A"}})");
  struct Expect {
    bool filter;
    const char* out;
  };
  // With the filter, "p" is examined whole before its one selected text is merged: 1/3, 2/3, then
  // merged 1/1; "q" follows with 3/3. Without it, the accepted figure jumps by the size of the
  // package first, to 2 and later to 3, and the examined figure stays 0.
  const Expect expects[] = {
      {true,
       "\r 进度：0/1 过滤：1/3\r 进度：0/1 过滤：2/3\r 进度：1/1 过滤：2/3"
       "\r 进度：1/2 过滤：3/3\r 进度：2/2 过滤：3/3"},
      {false,
       "\r 进度：0/2 过滤：0/3\r 进度：1/2 过滤：0/3\r 进度：2/2 过滤：0/3"
       "\r 进度：2/3 过滤：0/3\r 进度：3/3 过滤：0/3"},
  };
  for (const Expect& e : expects) {
    // Both runs need their own collection and output string, or the second would start from the
    // pairs and text of the first.
    Collection final_collection;
    std::string out;
    Console console(&out);
    ronghe(merge, source, final_collection, e.filter, console);
    EXPECT_EQ(out, e.out) << "filter " << e.filter;
  }
}

// A package with no texts is skipped before any map is put back and prints no progress line. The
// collection and the output string are shared by both filter settings, so the checks after the
// loop cover the two runs together.
TEST(Ronghe, EmptyMergeChangesNothing) {
  Collection final_collection = parse_collection(R"({"p": {"k": ["E", "中"]}, "q": {}})");
  const std::string before = json::to_text(final_collection);
  std::string out;
  Console console(&out);
  for (bool filter : {true, false}) {
    const MergeCounts counts = ronghe(parse_collection(R"({"empty": {}})"), parse_collection(R"({"p": {"k": "E"}})"),
                                      final_collection, filter, console);
    EXPECT_EQ(counts_text(counts), "0/0 0/0");
  }
  EXPECT_EQ(json::to_text(final_collection), before);
  EXPECT_EQ(out, "");
}

}  // namespace
