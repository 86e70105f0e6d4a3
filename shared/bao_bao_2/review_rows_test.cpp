/*
 * Checks how four collections become the rows of a review sheet, and what progress text goes out
 * meanwhile. The collections are parsed from JSON literals and the console writes into a string,
 * so rows and output can both be compared exactly. Packages and keys of the source alone make
 * rows; the other collections only fill cells in them. The last test builds its rows twice, as a
 * whole list and one by one, and requires the same rows and progress text from both ways.
 */
#include "review_rows.h"

#include <gtest/gtest.h>

#include <array>

#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "tests/support/json_fixture.h"

namespace {

using bao_bao_2::Row;
using bao_bao_2::Rows;

// Six digits are a minimum width, not a limit: 42 is padded to "000042", while 1000000 keeps its
// seven digits instead of being cut or wrapped.
TEST(ReviewRows, VerificationNumbers) {
  EXPECT_EQ(verification_number(0), "000000");
  EXPECT_EQ(verification_number(42), "000042");
  EXPECT_EQ(verification_number(999999), "999999");
  EXPECT_EQ(verification_number(1000000), "1000000");
}

TEST(ReviewRows, OnlyTheSourceDecidesRowsAndOnlyMatchingPairsShow) {
  Collection source = parse_collection(R"({
    "p": {"a": "Alpha", "b": "Beta", "c": "Gamma", "d": "Delta", "e": "Eps"},
    "empty": {},
    "q": {"x": "Ex"}})");
  // The key "z" and the package "only" are not in the source, so they must add no rows.
  Collection official = parse_collection(R"({
    "p": {"a": "阿尔法", "b": "", "z": "only official"},
    "q": {"x": "艾克斯"}, "only": {"k": "v"}})");
  // Only "a" shows its translation. The cell stays empty for "b" because its English is an older
  // one, for "c" and "d" because they have one and three elements, and for "e" because the
  // translation itself is empty. Package "q" is an array, not an object.
  Collection machine = parse_collection(R"({
    "p": {"a": ["Alpha", "机器甲"], "b": ["Old beta", "旧"], "c": ["Gamma"], "d": ["Delta", "丁", "extra"],
          "e": ["Eps", ""]},
    "q": []})");
  Collection final_collection = parse_collection(R"({
    "p": {"a": "not a pair", "b": ["Beta", "定稿乙"], "c": ["Gamma", "定稿丙"], "e": ["eps", "case differs"]}})");
  std::string out;
  Console console(&out);
  const Rows rows = build_review_rows(source, official, machine, final_collection, console);
  // Numbers run on across packages and count texts only: "x" is 000005 although three header rows
  // stand before it.
  const Rows expected = {
      {"p"},
      {"000000", "a", "Alpha", "阿尔法", "机器甲", "", "", ""},
      {"000001", "b", "Beta", "", "", "定稿乙", "", ""},
      {"000002", "c", "Gamma", "", "", "定稿丙", "", ""},
      {"000003", "d", "Delta", "", "", "", "", ""},
      {"000004", "e", "Eps", "", "", "", "", ""},
      {"empty"},
      {"q"},
      {"000005", "x", "Ex", "艾克斯", "", "", "", ""},
  };
  EXPECT_EQ(rows, expected);
  // There is one update per text, each starting with a carriage return. The file count stays at
  // 1/3 during the five texts of "p" and goes straight to 3/3 with "x", since "empty" has no text
  // to report.
  EXPECT_EQ(out,
            "\r 文件数：1/3 行文总数：1/6\r 文件数：1/3 行文总数：2/6\r 文件数：1/3 行文总数：3/6"
            "\r 文件数：1/3 行文总数：4/6\r 文件数：1/3 行文总数：5/6\r 文件数：3/3 行文总数：6/6");
}

// The machine cell of one text against each shape of entry: a translation
// shows from an array of two whose first element is the English value itself
// (same kind, same text), in the text form of its second element, whatever
// that is; any other entry shows nothing.
TEST(ReviewRows, ATranslationShowsOnlyFromAPairForTheEnglish) {
  struct Case {
    const char* english;
    const char* entry;
    const char* cell;
  };
  // The number 42 and the text "42" do not match in either direction, and a null English shows
  // nothing even against an entry whose first element is null.
  const Case cases[] = {
      {R"("Hello")", R"(["Hello", "你好"])", "你好"},
      {R"("Hello")", R"(["Hello", 5])", "5"},
      {R"("Hello")", R"(["Hello", null])", ""},
      {R"("Hello")", R"(["Hello", true])", "true"},
      {R"("Hello")", R"(["Hello", ["你好"]])", "[\r\n  \"你好\"\r\n]"},
      {"42", R"([42, "四十二"])", "四十二"},
      {R"("42")", R"([42, "四十二"])", ""},
      {"42", R"(["42", "四十二"])", ""},
      {R"("Hello")", R"(["Old", "旧"])", ""},
      {R"("Hello")", R"(["Hello"])", ""},
      {R"("Hello")", R"(["Hello", "你好", "x"])", ""},
      {R"("Hello")", R"([null, "你好"])", ""},
      {R"("Hello")", R"("你好")", ""},
      {"null", R"([null, "空"])", ""},
  };
  for (const Case& c : cases) {
    // The fragments are spliced in as raw JSON, which is why the text cases carry their own
    // quotes.
    Collection source = parse_collection(std::string(R"({"p": {"k": )") + c.english + "}}");
    Collection machine = parse_collection(std::string(R"({"p": {"k": )") + c.entry + "}}");
    Collection none;
    std::string out;
    Console console(&out);
    const Rows rows = build_review_rows(source, none, machine, none, console);
    // Row 0 is the package header and row 1 the data row, whose cell 4 is the machine translation.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], c.cell) << c.entry << " for " << c.english;
  }
}

// Made one at a time, the rows are those of the whole list, and the progress
// shown alone is the text of building the list: with empty packages first,
// in between and last, and a package that is not an object.
TEST(ReviewRows, RowsMadeOneAtATimeAreTheListsRows) {
  const char* sources[] = {
      R"({"p": {"a": "Alpha", "b": "Beta"}, "empty": {}, "q": {"x": "Ex"}, "last": {}})",
      R"({"first": {}, "odd": "not an object", "p": {"a": "Alpha"}})",
      R"({})",
  };
  for (const char* text : sources) {
    // Each way of building gets freshly parsed collections, so nothing the first run does to its
    // set can affect the second.
    auto collections = [&] {
      std::array<Collection, 4> c;
      c[0] = parse_collection(text);
      c[1] = parse_collection(R"({"p": {"a": "阿尔法"}, "q": {"x": ""}})");
      c[2] = parse_collection(
          R"({"p": {"a": ["Alpha", "机器甲"], "b": ["Old", "旧"], "gone": ["G", "去"]}, "q": {"x": ["Ex", []]},
              "only": {"k": ["K", "钥"]}, "odd": 3})");
      c[3] = parse_collection(R"({"q": {"x": ["Ex", "定稿"]}, "p": {"a": ["Alpha", null], "b": "not a pair"}})");
      return c;
    };
    std::array<Collection, 4> whole = collections();
    std::string built_text;
    Console built_console(&built_text);
    const Rows expected = build_review_rows(whole[0], whole[1], whole[2], whole[3], built_console);

    std::array<Collection, 4> one_by_one = collections();
    std::string shown_text;
    Console shown_console(&shown_text);
    show_review_row_progress(one_by_one[0], shown_console);
    EXPECT_EQ(shown_text, built_text) << text;
    ReviewRowMaker maker(one_by_one[0], one_by_one[1], one_by_one[2], one_by_one[3]);
    // The count is checked before the first next(), so it must be known up front and include the
    // header rows.
    ASSERT_EQ(maker.count(), expected.size()) << text;
    Rows made;
    while (!maker.done()) made.push_back(maker.next());
    EXPECT_EQ(made, expected) << text;
  }
}

}  // namespace
