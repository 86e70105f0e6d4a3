#include <gtest/gtest.h>

#include <string>

#include "collection.h"
#include "json_text.h"

namespace {

json::Value parsed(std::string text) {
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err << "\n" << text;
  return value;
}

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
  return "?";
}

// Every shape an entry can have, against the English text "Hello".
TEST(PairState, OfEveryShapeOfEntry) {
  struct Case {
    const char* entry;  // nullptr: no entry
    const char* state;
  };
  const Case cases[] = {
      {nullptr, "none"},
      {"null", "none"},
      {R"("")", "none"},
      {"[]", "none"},
      {"{}", "none"},
      {R"(["Hello", "你好"])", "current"},
      {R"(["Hello", ""])", "current"},
      {R"(["Hello", 5])", "current"},
      {R"(["Old", "旧"])", "stale"},
      {R"(["hello", "你好"])", "stale"},
      {R"([5, "五"])", "stale"},
      {R"(["Hello"])", "not_a_pair"},
      {R"(["Hello", "你好", "x"])", "not_a_pair"},
      {R"(["Hello", null])", "not_a_pair"},
      {R"(["Hello", true])", "not_a_pair"},
      {R"(["Hello", ["你好"]])", "not_a_pair"},
      {R"(["Hello", {}])", "not_a_pair"},
      {R"([null, "你好"])", "not_a_pair"},
      {R"([["Hello"], "你好"])", "not_a_pair"},
      {R"(["Old", null])", "not_a_pair"},
      {R"("你好")", "not_a_pair"},
      {"5", "not_a_pair"},
      {"false", "not_a_pair"},
      {R"({"Hello": "你好"})", "not_a_pair"},
  };
  const json::Value english = json::Value::make_string("Hello");
  for (const Case& c : cases) {
    const json::Value entry = c.entry != nullptr ? parsed(c.entry) : json::Value();
    const json::Value* stored = c.entry != nullptr ? &entry : nullptr;
    const std::string what = c.entry != nullptr ? c.entry : "no entry";
    EXPECT_STREQ(name(pair_state(stored, english)), c.state) << what;
    EXPECT_STREQ(name(pair_state(stored, std::string_view("Hello"))), c.state) << what;
    EXPECT_EQ(is_translated(stored, english), std::string(c.state) == "current") << what;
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

TEST(PackageTexts, FindsOnlyAnObject) {
  Collection c = std::move(parsed(R"({"p": {"k": "v"}, "empty": {}, "text": "x", "list": [1]})").members());
  ASSERT_NE(package_texts(c, "p"), nullptr);
  EXPECT_EQ(package_texts(c, "p")->find("k")->text(), "v");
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
  package_texts_to_fill(c, "text").set("k", json::Value::make_string("y"));
  package_texts_to_fill(c, "new");
  EXPECT_EQ(json::to_text(c), json::to_text(parsed(R"({"p": {"k": "v", "k2": "w"}, "text": {"k": "y"}, "new": {}})")));
}

}  // namespace
