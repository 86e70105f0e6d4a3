#include "text_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bao_bao_1/json_text.h"
#include "tests/support/json_fixture.h"

namespace {

// Every state of a pair in package "p", an empty package, and a package
// that only the final collection holds.
struct Collections {
  Collection source = parse_collection(R"({
    "p": {"cur": "Open", "stale": "New text", "miss": "Plain text", "never": "A-B", "num": 5,
          "off": "Take off", "mach": "Landing gear"},
    "empty": {}})");
  Collection official = parse_collection(R"({"p": {"cur": "开", "off": "起飞", "miss": ""}})");
  Collection machine = parse_collection(R"({"p": {"cur": ["Open", "开启"], "stale": ["Old text", "旧"],
    "miss": ["only one"], "mach": ["Landing gear", "Landing gear"]}})");
  Collection final_collection = parse_collection(R"({"p": {"cur": ["Open", "打开"], "stale": ["Old text", "旧文"],
    "gone": ["Gone", "去"]}, "only_final": {"k": ["K", "钾"]}})");
};

struct Expected {
  const char* package;
  std::vector<std::size_t> figures;  // in the order of figures() below
};

std::vector<std::size_t> figures(const StatusCounts& c) {
  return {c.texts,         c.official,      c.machine_current, c.machine_stale, c.machine_missing, c.machine_never_sent,
          c.final_current, c.final_stale,   c.final_missing,   c.final_removed, c.shown_final,     c.shown_official,
          c.shown_machine, c.shown_nothing, c.findings};
}

TEST(TextStatus, CountsEveryStateOfAPairPerPackageAndInTotal) {
  Collections c;
  const WorkStatus s = text_status(c.source, c.official, c.machine, c.final_collection);
  //                     texts off  m:cur stale miss never  f:cur stale miss removed  shown:f off mach none  findings
  const Expected expected[] = {
      {"p", {7, 2, 2, 1, 3, 1, 1, 1, 5, 1, 1, 1, 1, 4, 1}},
      {"empty", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"only_final", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
  };
  ASSERT_EQ(s.packages.size(), std::size(expected));
  for (std::size_t i = 0; i < s.packages.size(); ++i) {
    EXPECT_EQ(s.packages[i].package, expected[i].package);
    EXPECT_EQ(figures(s.packages[i].counts), expected[i].figures) << expected[i].package;
  }
  EXPECT_EQ(figures(s.total), (std::vector<std::size_t>{7, 2, 2, 1, 3, 1, 1, 1, 5, 2, 1, 1, 1, 4, 1}));
}

TEST(TextStatus, ListsChangedTextsFindingsAndRemovedKeys) {
  Collections c;
  const WorkStatus s = text_status(c.source, c.official, c.machine, c.final_collection);
  ASSERT_EQ(s.changed.size(), 2u);
  EXPECT_EQ(s.changed[0].collection, PairCollection::machine);
  EXPECT_EQ(s.changed[0].old_translation, "旧");
  const ChangedText& f = s.changed[1];
  EXPECT_EQ(f.collection, PairCollection::final_pair);
  EXPECT_EQ(f.package + "/" + f.key, "p/stale");
  EXPECT_EQ(f.old_english, "Old text");
  EXPECT_EQ(f.new_english, "New text");
  EXPECT_EQ(f.old_translation, "旧文");

  ASSERT_EQ(s.findings.size(), 1u);
  EXPECT_EQ(s.findings[0].key, "mach");
  EXPECT_EQ(s.findings[0].collection, PairCollection::machine);
  EXPECT_EQ(s.findings[0].finding.rule, "untranslated");

  ASSERT_EQ(s.removed.size(), 2u);
  EXPECT_EQ(s.removed[0].package + "/" + s.removed[0].key + "=" + s.removed[0].translation, "p/gone=去");
  EXPECT_EQ(s.removed[1].package + "/" + s.removed[1].key + "=" + s.removed[1].english, "only_final/k=K");
}

// One text against each shape of its machine entry, with no official text
// and no final pair. An entry made for the English text is current, as
// autotrans skips it; only a pair of two texts among them is shown and
// checked. An English value that is no string keeps the final pair's rule.
TEST(TextStatus, MachineEntriesCountByWhatAutotransSkips) {
  struct Case {
    const char* english;
    const char* entry;  // nullptr: no entry
    //                      m:cur stale miss never  shown:mach none  findings
    std::vector<std::size_t> figures;
  };
  const Case cases[] = {
      {R"("Open the door")", R"(["Open the door", "开门"])", {1, 0, 0, 0, 1, 0, 0}},
      {R"("Open the door")", R"(["Open the door", "Open the door"])", {1, 0, 0, 0, 1, 0, 1}},
      {R"("Open the door")", R"(["Open the door", 5])", {1, 0, 0, 0, 1, 0, 0}},
      {R"("Open the door")", R"(["Open the door"])", {1, 0, 0, 0, 0, 1, 0}},
      {R"("Open the door")", R"(["Open the door", "Open the door", "x"])", {1, 0, 0, 0, 0, 1, 0}},
      {R"("Open the door")", R"(["Open the door", null])", {1, 0, 0, 0, 0, 1, 0}},
      {R"("Open the door")", R"(["Open the door", ["Open the door"]])", {1, 0, 0, 0, 0, 1, 0}},
      {R"("Open the door")", R"(["Old", "旧"])", {0, 1, 0, 0, 0, 1, 0}},
      {R"("Open the door")", R"(["Old", null])", {0, 1, 0, 0, 0, 1, 0}},
      {R"("Open the door")", R"(["Old"])", {0, 0, 1, 0, 0, 1, 0}},
      {R"("Open the door")", R"([null, "开门"])", {0, 0, 1, 0, 0, 1, 0}},
      {R"("Open the door")", "[]", {0, 0, 1, 0, 0, 1, 0}},
      {R"("Open the door")", R"("开门")", {0, 0, 1, 0, 0, 1, 0}},
      {R"("Open the door")", nullptr, {0, 0, 1, 0, 0, 1, 0}},
      {R"("A-B")", R"(["A-B"])", {1, 0, 0, 0, 0, 1, 0}},
      {R"("A-B")", "[]", {0, 0, 0, 1, 0, 1, 0}},
      {R"("A-B")", nullptr, {0, 0, 0, 1, 0, 1, 0}},
      {"5", R"([5, "五"])", {1, 0, 0, 0, 1, 0, 0}},
      {"5", R"([5, null])", {1, 0, 0, 0, 1, 0, 0}},
      {"5", R"(["5", "五"])", {0, 1, 0, 0, 0, 1, 0}},
      {"5", R"([5])", {0, 0, 1, 0, 0, 1, 0}},
  };
  const Collection none;
  for (const Case& c : cases) {
    const Collection source = parse_collection(std::string(R"({"p": {"k": )") + c.english + "}}");
    const Collection machine =
        parse_collection(c.entry != nullptr ? std::string(R"({"p": {"k": )") + c.entry + "}}" : "{}");
    const StatusCounts t = text_status(source, none, machine, none).total;
    EXPECT_EQ((std::vector<std::size_t>{t.machine_current, t.machine_stale, t.machine_missing, t.machine_never_sent,
                                        t.shown_machine, t.shown_nothing, t.findings}),
              c.figures)
        << (c.entry != nullptr ? c.entry : "no entry") << " for " << c.english;
  }
}

TEST(TextStatus, EmptyCollectionsGiveNoPackages) {
  const Collection none;
  const WorkStatus s = text_status(none, none, none, none);
  EXPECT_TRUE(s.packages.empty());
  EXPECT_EQ(s.total.texts, 0u);
}

TEST(TextStatus, ListsFollowTheTextsWithTheMachinesEntryBeforeTheFinalOne) {
  // Both collections changed and flagged for several texts of two packages:
  // the counter takes the machine collection whole before the final one,
  // and the lists must still run text by text.
  const Collection source = parse_collection(R"({"b": {"k2": "Two", "k1": "One {0}"}, "a": {"k3": "Three"}})");
  const Collection machine = parse_collection(
      R"({"b": {"k2": ["Old two", "二"], "k1": ["One {0}", "一"]}, "a": {"k3": ["Old three", "三"]}})");
  const Collection final_collection = parse_collection(
      R"({"a": {"k3": ["Older three", "叁"]}, "b": {"k1": ["One {0}", "壹"], "k2": ["Older two", "贰"]}})");
  const WorkStatus status = text_status(source, Collection(), machine, final_collection);
  std::vector<std::string> changed;
  for (const ChangedText& c : status.changed) changed.push_back(c.key + " " + collection_name(c.collection));
  EXPECT_EQ(changed, (std::vector<std::string>{"k2 machine", "k2 final", "k3 machine", "k3 final"}));
  std::vector<std::string> findings;
  for (const TextFinding& f : status.findings) findings.push_back(f.key + " " + collection_name(f.collection));
  EXPECT_EQ(findings, (std::vector<std::string>{"k1 machine", "k1 final"}));
}

}  // namespace
