/*
 * Checks how a stored entry is judged against an English text, and how a package's inner map is
 * looked up or created. The entry tests are tables: each row gives JSON text, which is parsed and
 * handed to the functions under test, and the row's text is printed when an expectation fails. The
 * same shapes go through several functions at once, because their answers differ on purpose for
 * numbers, short arrays and second elements that are no text. The package tests work on a
 * collection moved out of a parsed document.
 */
#include <gtest/gtest.h>

#include <string>

#include "collection.h"
#include "json_text.h"

namespace {

// A parse failure is recorded against the test but does not stop it; the caller then goes on with
// whatever `value` holds.
json::Value parsed(std::string text) {
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err << "\n" << text;
  return value;
}

// Turns a state into a word, so that a failed comparison prints a readable name instead of an enum
// value.
const char* name(PairState state) {
  switch (state) {
    case PairState::none:
      return "none";
    case PairState::not_a_pair:
      return "not_a_pair";
    case PairState::stale:
      return "stale";
    case PairState::current:
      return "current";
  }
  // Reached only for a value outside the four states; no row expects "?", so such a state fails
  // its comparison.
  return "?";
}

// Every shape an entry can have, against the English text "Hello": its pair
// state, whether it is made for the text (its English half is "Hello") and
// whether it is a pair for it (two elements, the first "Hello").
TEST(PairState, OfEveryShapeOfEntry) {
  struct Case {
    const char* entry;  // nullptr: no entry
    const char* state;
    bool made_for;
    bool pair_for;
  };
  // Rows differ in one respect at a time. `["Hello"]` is made for the text but is no pair for it,
  // as it has one element; `["Hello", null]` is a pair for it, yet its state is not_a_pair, since
  // null is no text.
  const Case cases[] = {
      {nullptr, "none", false, false},
      {"null", "none", false, false},
      {R"("")", "none", false, false},
      {"[]", "none", false, false},
      {"{}", "none", false, false},
      {R"(["Hello", "你好"])", "current", true, true},
      {R"(["Hello", ""])", "current", true, true},
      {R"(["Hello", 5])", "current", true, true},
      {R"(["Old", "旧"])", "stale", false, false},
      {R"(["hello", "你好"])", "stale", false, false},
      {R"([5, "五"])", "stale", false, false},
      {R"(["Hello"])", "not_a_pair", true, false},
      {R"(["Hello", "你好", "x"])", "not_a_pair", true, false},
      {R"(["Hello", null])", "not_a_pair", true, true},
      {R"(["Hello", true])", "not_a_pair", true, true},
      {R"(["Hello", ["你好"]])", "not_a_pair", true, true},
      {R"(["Hello", {}])", "not_a_pair", true, true},
      {R"([null, "你好"])", "not_a_pair", false, false},
      {R"([["Hello"], "你好"])", "not_a_pair", false, false},
      {R"(["Old", null])", "not_a_pair", false, false},
      {R"(["Old"])", "not_a_pair", false, false},
      {R"("你好")", "not_a_pair", false, false},
      {R"("Hello")", "not_a_pair", false, false},
      {"5", "not_a_pair", false, false},
      {"false", "not_a_pair", false, false},
      {R"({"Hello": "你好"})", "not_a_pair", false, false},
  };
  const json::Value english = json::Value::make_string("Hello");
  for (const Case& c : cases) {
    const json::Value entry = c.entry != nullptr ? parsed(c.entry) : json::Value();
    // A null pointer means no entry at all, which is a different input from an entry holding JSON
    // null, although both give "none".
    const json::Value* stored = c.entry != nullptr ? &entry : nullptr;
    const std::string what = c.entry != nullptr ? c.entry : "no entry";
    EXPECT_STREQ(name(pair_state(stored, english)), c.state) << what;
    // The overload taking plain text must agree with the one taking a JSON value on each row.
    EXPECT_STREQ(name(pair_state(stored, std::string_view("Hello"))), c.state) << what;
    EXPECT_EQ(is_made_for(stored, "Hello"), c.made_for) << what;
    // Spells out is_made_for through english_half, so the two cannot drift apart unnoticed.
    EXPECT_EQ(english_half(stored) != nullptr && *english_half(stored) == "Hello", c.made_for) << what;
    EXPECT_EQ(is_pair_for(stored, english), c.pair_for) << what;
  }
}

// A number is a text by its literal, on either side; an English value that is
// no text has no current pair.
TEST(PairState, ComparesTheEnglishHalvesAsTexts) {
  struct Case {
    const char* entry;
    const char* english;
    const char* state;
  };
  // `["true", "真"]` stays stale for the boolean true although the spelling matches, because a
  // boolean is no text. For the same reason null does not match an empty English half.
  const Case cases[] = {
      {R"(["42", "四十二"])", "42", "current"}, {R"([42, "四十二"])", R"("42")", "current"},
      {R"(["", "空"])", "null", "stale"},       {R"(["true", "真"])", "true", "stale"},
      {R"(["Hello"])", "null", "not_a_pair"},   {"[]", "null", "none"},
  };
  for (const Case& c : cases) {
    const json::Value entry = parsed(c.entry);
    EXPECT_STREQ(name(pair_state(&entry, parsed(c.english))), c.state) << c.entry << " for " << c.english;
  }
}

// The English half is a string, never a number; a pair for an English value
// has its English half of the same kind.
TEST(EnglishHalf, IsAStringAndAPairForTheEnglishKeepsItsKind) {
  struct Case {
    const char* entry;
    const char* english;  // as the source collection holds it
    const char* half;     // english_half, nullptr for none
    bool pair_for;
  };
  // The string "42" and the number 42 are crossed in both positions: only rows with equal kinds
  // are pairs. The last row matches its English text but has three elements.
  const Case cases[] = {
      {R"(["42", "四十二"])", R"("42")", "42", true}, {R"(["42", "四十二"])", "42", "42", false},
      {R"([42, "四十二"])", "42", nullptr, true},     {R"([42, "四十二"])", R"("42")", nullptr, false},
      {R"([null, "空"])", "null", nullptr, false},    {R"(["Old", "旧", "x"])", R"("Old")", "Old", false},
  };
  for (const Case& c : cases) {
    const json::Value entry = parsed(c.entry);
    const std::string* half = english_half(&entry);
    // "(none)" replaces a null half on both sides, so that the two can be compared as strings.
    EXPECT_EQ(half != nullptr ? half->c_str() : "(none)", std::string(c.half != nullptr ? c.half : "(none)"))
        << c.entry;
    // For `[42, "四十二"]` this expects false: a number gives no English half, whatever its literal.
    EXPECT_EQ(is_made_for(&entry, "42"), c.half != nullptr && std::string(c.half) == "42") << c.entry;
    EXPECT_EQ(is_pair_for(&entry, parsed(c.english)), c.pair_for) << c.entry << " for " << c.english;
  }
}

TEST(PackageTexts, FindsOnlyAnObject) {
  // The members are moved out of a temporary that lives until the end of this statement, so `c`
  // owns them afterwards.
  Collection c = std::move(parsed(R"({"p": {"k": "v"}, "empty": {}, "text": "x", "list": [1]})").members());
  ASSERT_NE(package_texts(c, "p"), nullptr);
  EXPECT_EQ(package_texts(c, "p")->find("k")->text(), "v");
  // The cast picks the const overload; `c` itself is not const, so the plain calls test the other
  // one.
  ASSERT_NE(package_texts(static_cast<const Collection&>(c), "empty"), nullptr);
  EXPECT_TRUE(package_texts(c, "empty")->empty());
  EXPECT_EQ(package_texts(c, "text"), nullptr);
  EXPECT_EQ(package_texts(c, "list"), nullptr);
  EXPECT_EQ(package_texts(static_cast<const Collection&>(c), "missing"), nullptr);
  EXPECT_EQ(c.size(), 4u);  // looking adds nothing
}

TEST(PackageTextsToFill, KeepsAnObjectAndMakesAnyOtherValueAnEmptyOne) {
  Collection c = std::move(parsed(R"({"p": {"k": "v"}, "text": "x"})").members());
  package_texts_to_fill(c, "p").set("k2", json::Value::make_string("w"));
  // The stored "x" is lost: the value becomes an object holding only the new key.
  package_texts_to_fill(c, "text").set("k", json::Value::make_string("y"));
  // The call alone is enough to add the package, with nothing set in it.
  package_texts_to_fill(c, "new");
  EXPECT_EQ(json::to_text(c), json::to_text(parsed(R"({"p": {"k": "v", "k2": "w"}, "text": {"k": "y"}, "new": {}})")));
}

}  // namespace
