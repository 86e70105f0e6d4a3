/*
 * Checks the JSON report by parsing it back and by comparing it with what the toolkit's own JSON
 * writer makes of the same data. One fixture status, made by running text_status over four small
 * collections, has entries in the changed, findings and removed lists at once, while a default
 * WorkStatus covers the empty case. The last two tests send the report through write_text_file,
 * once to a folder that exists and once to one that does not.
 */
#include "status_json.h"

#include <gtest/gtest.h>

#include <string>

#include "bao_bao_1/json_text.h"
#include "tests/support/json_fixture.h"
#include "tests/support/test_support.h"

namespace {

// The collections are static so that they outlive the returned status, whatever in it may refer to
// their texts. In them "b" has a new English text, "gone" is no longer in the source, and the
// machine text of "c" ends in a tab.
WorkStatus every_list_filled() {
  static Collection source = parse_collection(R"({
    "p\"1": {"a": "Open the <b>door</b>", "b": "Fuel pump on", "c": " Close"},
    "q": {"x": "Land"}})");
  static Collection official = parse_collection(R"({"q": {"x": "降落"}})");
  static Collection machine = parse_collection(R"({"p\"1": {"c": [" Close", "关\t"]}})");
  static Collection final_collection = parse_collection(R"({"p\"1": {"a": ["Open the <b>door</b>", "打开<b>门"],
    "b": ["Fuel pump off", "燃油泵关\r\n"], "gone": ["Gone", "去"]}})");
  return text_status(source, official, machine, final_collection);
}

std::string report_of(const WorkStatus& status) {
  TextOut out;
  write_status_json(out, status);
  return out.text();
}

// The text the toolkit's JSON writer makes of the parsed `text`.
std::string rewritten(std::string text) {
  json::Value parsed;
  std::string err;
  EXPECT_TRUE(json::parse(text, parsed, err)) << err;
  return json::to_text(parsed);
}

TEST(StatusJson, IsWrittenByTheConventionsOfEveryJsonFile) {
  const struct {
    const char* name;
    WorkStatus status;
  } cases[] = {{"every list filled", every_list_filled()}, {"nothing at all", WorkStatus()}};
  for (const auto& c : cases) {
    const std::string report = report_of(c.status);
    // Parsing and writing again must give the same bytes, which checks the member order, the
    // indent and the line ends in one comparison.
    EXPECT_EQ(report, rewritten(report)) << c.name;
    // The first LF must be the second half of a CR LF pair. A report without a line end fails too,
    // as npos is then compared with npos + 1, which is 0.
    EXPECT_EQ(report.find('\n'), report.find("\r\n") + 1) << c.name;
  }
  EXPECT_NE(report_of(WorkStatus()).find("\"changed\": [],"), std::string::npos);
}

TEST(StatusJson, HoldsEveryItemWithItsTexts) {
  std::string text = report_of(every_list_filled());
  json::Value report;
  std::string err;
  ASSERT_TRUE(json::parse(text, report, err)) << err;
  const json::Object& doc = report.members();
  EXPECT_EQ(doc.find("total")->members().find("texts")->text(), "4");
  EXPECT_EQ(doc.find("packages")->items().size(), 2u);
  const json::Object& changed = doc.find("changed")->items().at(0).members();
  EXPECT_EQ(changed.find("package")->text(), "p\"1");
  EXPECT_EQ(changed.find("old_translation")->text(), "燃油泵关\r\n");
  EXPECT_EQ(changed.find("collection")->text(), "final");
  // The flag is needed because the loop would pass without checking anything if no finding had
  // this rule.
  bool blanks = false;
  for (const json::Value& f : doc.find("findings")->items()) {
    if (f.members().find("rule")->text() == "blanks") {
      blanks = true;
      EXPECT_EQ(f.members().find("translation")->text(), "关\t");
      EXPECT_EQ(f.members().find("collection")->text(), "machine");
    }
  }
  EXPECT_TRUE(blanks);
  EXPECT_EQ(doc.find("removed")->items().at(0).members().find("key")->text(), "gone");
}

TEST(StatusJson, AFileWrittenChunkByChunkHoldsTheWholeText) {
  WorkStatus status;
  for (std::size_t i = 0; i < 20000; ++i) {
    status.removed.push_back({"package", "key " + std::to_string(i), std::string(40, 'E'), "译文"});
  }
  const std::string whole = report_of(status);
  // Guards the test itself: a text of less than a chunk would be written in one go and prove
  // nothing about the joins.
  ASSERT_GT(whole.size(), 2 * TextOut::chunk);
  test_support::TempDir dir;
  const std::string path = dir / "report.json";
  std::string err;
  ASSERT_TRUE(write_text_file(
      path, [&status](TextOut& out) { write_status_json(out, status); }, err))
      << err;
  EXPECT_EQ(test_support::read_text(path), whole);
}

TEST(StatusJson, AFolderThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  test_support::TempDir dir;
  const std::string path = dir / "missing/report.json";
  std::string err;
  EXPECT_FALSE(write_text_file(
      path, [](TextOut& out) { write_status_json(out, WorkStatus()); }, err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(test_support::file_snapshot(dir.path()).empty());
}

}  // namespace
