/*
 * Checks member order, lookup and sorting of objects, then emptiness, accessors, moves and clones
 * of values. The last two tests run over one table with a sample of each kind and compare through
 * json::to_text, so a value that lost or changed its content shows up as different text.
 */
#include "json_value.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "json_text.h"

namespace {

using json::Object;
using json::Value;

// Sizes 3 and 8 stay with the linear scan; the ninth member builds an index of 32 slots, and 100
// and 5000 force it to be rebuilt several times. Names go in from the highest number down, so k0
// comes last and must stay last after it is replaced.
TEST(JsonObject, KeepsInsertionOrderAndReplacesInPlace) {
  // Large enough to go through the hash index as well as the linear scan.
  for (int n : {3, 8, 9, 100, 5000}) {
    Object o;
    for (int i = n - 1; i >= 0; --i) o.set("k" + std::to_string(i), Value::make_string(std::to_string(i)));
    o.set("k0", Value::make_string("again"));
    ASSERT_EQ(o.size(), static_cast<std::size_t>(n)) << n;
    EXPECT_EQ(o.begin()->key, "k" + std::to_string(n - 1)) << n;
    EXPECT_EQ((o.end() - 1)->key, "k0") << n;
    EXPECT_EQ(o.find("k0")->text(), "again") << n;
    for (int i = 1; i < n; ++i) ASSERT_EQ(o.find("k" + std::to_string(i))->text(), std::to_string(i)) << n;
    EXPECT_EQ(o.find("missing"), nullptr) << n;
    EXPECT_EQ(o.find(""), nullptr) << n;
  }
}

TEST(JsonObject, SortedIsByCodePoint) {
  Object o;
  for (const char* k : {"b", "a", "A", "中", "Z", "é", "\x7f", "aa", ""}) o.set(k, Value());
  std::string order;
  for (const json::Member* m : o.sorted()) order += "[" + m->key + "]";
  // é and 中 start with the bytes C3 and E4, so they follow 7F; comparing signed chars would put
  // them ahead of the ASCII names.
  EXPECT_EQ(order, "[][A][Z][a][aa][b][\x7f][é][中]");
}

TEST(JsonValue, EmptinessAndDeepClone) {
  EXPECT_TRUE(Value().is_empty());
  EXPECT_TRUE(Value::make_string("").is_empty());
  EXPECT_TRUE(Value::make_array().is_empty());
  EXPECT_TRUE(Value::make_object().is_empty());
  EXPECT_FALSE(Value::make_string(" ").is_empty());
  EXPECT_FALSE(Value::make_number("0").is_empty());
  EXPECT_FALSE(Value::make_boolean(false).is_empty());
  EXPECT_FALSE(Value::make_pair("", "").is_empty());

  Value original = Value::make_object();
  original.members().set("p", Value::make_pair("en", "zh"));
  Value copy = original.clone();
  copy.members().find("p")->items()[1].text() = "changed";
  EXPECT_EQ(original.members().find("p")->items()[1].text(), "zh");
}

// One value of every kind, each with content, and its text.
struct Sample {
  const char* text;
  // Values cannot be copied and the tests use them up, so each call makes a fresh one.
  Value (*make)();
};
// Keep the order: the move test picks the string, array and object as samples[3], [4] and [5].
const Sample samples[] = {
    {"null", [] { return Value(); }},
    {"true", [] { return Value::make_boolean(true); }},
    {"-1.50e3", [] { return Value::make_number("-1.50e3"); }},
    {"\"a text longer than any short string kept in place\"",
     [] { return Value::make_string("a text longer than any short string kept in place"); }},
    {"[\r\n  \"en\",\r\n  [\r\n    1\r\n  ]\r\n]",
     [] {
       std::vector<Value> items;
       items.push_back(Value::make_string("en"));
       items.push_back(Value::make_array());
       items.back().items().push_back(Value::make_number("1"));
       return Value::make_array(std::move(items));
     }},
    {"{\r\n  \"k\": \"v\"\r\n}",
     [] {
       Value v = Value::make_object();
       v.members().set("k", Value::make_string("v"));
       return v;
     }},
};

TEST(JsonValue, AccessorsOfAnotherKindGiveNothingAndChangeNothing) {
  for (const Sample& sample : samples) {
    Value v = sample.make();
    const Value& c = v;
    const bool has_text = v.is_string() || v.kind() == json::Kind::number;
    if (!has_text) {
      EXPECT_EQ(c.text(), "") << sample.text;
      // Goes to the thread's scratch string, which the next non-const text() call empties before
      // returning it.
      v.text() = "written";
      EXPECT_EQ(v.text(), "") << sample.text;
    }
    if (!v.is_array()) {
      EXPECT_TRUE(c.items().empty()) << sample.text;
      v.items().push_back(Value::make_string("pushed"));
      EXPECT_TRUE(v.items().empty()) << sample.text;
    }
    if (!v.is_object()) {
      EXPECT_TRUE(c.members().empty()) << sample.text;
      v.members().set("added", Value::make_string("x"));
      EXPECT_TRUE(v.members().empty()) << sample.text;
    }
    EXPECT_EQ(json::to_text(v), sample.text) << sample.text;
  }
}

TEST(JsonValue, MovesAndClonesKeepEveryKind) {
  for (const Sample& from : samples) {
    for (const Sample& to : samples) {
      Value source = from.make();
      Value target = to.make();
      target = std::move(source);
      EXPECT_EQ(json::to_text(target), from.text) << to.text << " <- " << from.text;
      EXPECT_TRUE(source.is_null()) << from.text;
      Value moved(std::move(target));
      EXPECT_TRUE(target.is_null()) << from.text;
      Value copy = moved.clone();
      // Ends the value that was cloned, so the copy must own all of its content to print
      // correctly.
      moved = Value();
      EXPECT_EQ(json::to_text(copy), from.text) << from.text;
    }
  }
  // A value given what it holds itself.
  Value nested = samples[4].make();
  // The inner array [1] lives in the vector this assignment destroys, so it has to be moved out
  // before that.
  nested = std::move(nested.items()[1]);
  EXPECT_EQ(json::to_text(nested), "[\r\n  1\r\n]");
  Value object = samples[5].make();
  object = std::move(*object.members().find("k"));
  EXPECT_EQ(json::to_text(object), "\"v\"");
  Value self = samples[3].make();
  Value& alias = self;
  // The reference stands for the same object, so operator= must return early; otherwise destroy()
  // would leave the value null and text() empty.
  self = std::move(alias);
  EXPECT_EQ(self.text(), "a text longer than any short string kept in place");
}

}  // namespace
