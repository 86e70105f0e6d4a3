/*
 * Checks the plan and its grouping on small collections written as JSON. A table covers how texts
 * are trimmed, merged, left out and packed against a character limit; a second test covers which
 * existing pairs may serve other keys. Requests are compared as strings such as "Four|Five (9)",
 * so the texts, their order and the character count are checked together.
 */
#include "batch_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text that does not parse is recorded as a failure with its message, and the test goes on with
// whatever value came out, or with an empty collection if that is no object.
Collection parse(std::string text) {
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::parse(text, value, err)) << err;
  return value.is_object() ? std::move(value.members()) : Collection();
}

// The requests of a plan as their texts, "|" between the texts of one.
std::vector<std::string> shown(const BatchPlan& plan, const std::vector<PlannedRequest>& requests) {
  std::vector<std::string> out;
  for (const PlannedRequest& request : requests) {
    std::string line;
    // An empty `line` marks the first text, which gets no "|" before it.
    for (const std::size_t i : request.texts) line += (line.empty() ? "" : "|") + std::string(plan.texts[i].sent);
    out.push_back(line + " (" + std::to_string(request.characters) + ")");
  }
  return out;
}

TEST(BatchPlan, GroupsTextsIntoRequests) {
  const struct {
    const char* name;
    std::string source;
    long limit;
    std::vector<std::string> requests;
    long long not_sent;
  } cases[] = {
      {"the limit exactly met", R"({"p": {"a": "Four", "b": "Five", "c": "Six"}})", 9, {"Four|Five (9)", "Six (3)"}, 0},
      {"one character short", R"({"p": {"a": "Four", "b": "Five", "c": "Six"}})", 8, {"Four (4)", "Five|Six (8)"}, 0},
      {"a line end inside goes alone, the batch goes on",
       R"({"p": {"a": "One", "b": "Two\nlines", "c": "Three"}})",
       100,
       {"Two\nlines (9)", "One|Three (9)"},
       0},
      {"a carriage return or U+2028 too",
       R"({"p": {"a": "A\rB", "b": "C\u2028D", "c": "E"}})",
       100,
       {"A\rB (3)", "C\u2028D (3)", "E (1)"},
       0},
      {"outer whitespace and line ends are trimmed",
       R"({"p": {"a": " Lead", "b": "Trail\n", "c": "\tBoth \r\n"}})",
       100,
       {"Lead|Trail|Both (15)"},
       0},
      {"a text over the limit goes alone",
       R"({"p": {"a": "Short", "b": "Much too long", "c": "Tiny"}})",
       10,
       {"Much too long (13)", "Short|Tiny (10)"},
       0},
      {"empty, blank and not plain English are never sent",
       R"({"p": {"a": "", "b": "   ", "c": "Well-known", "d": "中文", "e": "Kept"}})",
       100,
       {"Kept (4)"},
       4},
      {"identical texts are sent once",
       R"({"p": {"a": "Same", "b": " Same"}, "q": {"c": "Same"}})",
       100,
       {"Same (4)"},
       0},
      {"nothing to send", R"({"p": {}})", 100, {}, 0},
  };
  for (const auto& c : cases) {
    const Collection source = parse(c.source);
    // The machine collection is empty, so `reuse` finds no pair and the merging of identical texts
    // shows by itself.
    const BatchPlan plan = plan_batches(source, Collection(), true, c.limit);
    EXPECT_EQ(shown(plan, group_requests(plan.texts, c.limit)), c.requests) << c.name;
    EXPECT_EQ(plan.not_sent, c.not_sent) << c.name;
  }
}

TEST(BatchPlan, ReusesCurrentPairsOnly) {
  const Collection source = parse(R"({"p": {"a": "Hello", "b": "World", "c": "Again", "d": "Fresh"},)"
                                  R"( "q": {"x": "Hello ", "y": "World", "z": "Again", "w": "Fresh"}})");
  // p/a current, p/b stale (made for older English), p/c current but its
  // translation empty, an orphan pair for "Fresh" under a key the source lacks.
  const Collection machine =
      parse(R"({"p": {"a": ["Hello", "你好"], "b": ["Old World", "旧"], "c": ["Again", ""], "o": ["Fresh", "新"]}})");
  // Needing a translation are p/b, p/d and the four keys of q, which has no map in the machine
  // collection: six.
  const BatchPlan plan = plan_batches(source, machine, true, 1000);
  // p/a and p/c are made for their text: left alone. q/x is reused; the rest is sent.
  EXPECT_EQ(plan.needing, 6);
  // Stops the test here on a wrong size, as the lines below index the first element.
  ASSERT_EQ(plan.reused.size(), 1u);
  EXPECT_EQ(*plan.reused[0].place.key, "x");
  EXPECT_EQ(*plan.reused[0].place.english, "Hello ");
  EXPECT_EQ(plan.reused[0].translation, "你好");
  std::vector<std::string> sent;
  for (const TextToSend& text : plan.texts) sent.emplace_back(text.sent);
  // The order of first need: "World" at p/b, "Fresh" at p/d, then "Again" at q/z, as p/c itself
  // needs nothing.
  EXPECT_EQ(sent, (std::vector<std::string>{"World", "Fresh", "Again"}));
  EXPECT_EQ(plan.texts[0].places.size(), 2u);  // p/b and q/y

  const BatchPlan without = plan_batches(source, machine, false, 1000);
  EXPECT_TRUE(without.reused.empty());
  // Without reuse the "Hello" of q/x has to be sent as well, beside the three above.
  EXPECT_EQ(without.texts.size(), 4u);
}

}  // namespace
