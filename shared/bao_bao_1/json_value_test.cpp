/*
 * Checks member order, replacement, lookup, sorting, emptiness and deep copying of the JSON values
 * through their public interface.
 */
#include "json_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using json::Object;
using json::Value;

// Sizes 8 and 9 sit on either side of the switch to the index, and 5000 forces repeated rebuilds.
TEST(JsonObject, KeepsInsertionOrderAndReplacesInPlace) {
  // Large enough to go through the hash index as well as the linear scan.
  for (int n : {3, 8, 9, 100, 5000}) {
    Object o;
    // Names go in descending, so k0 is last; replacing it below must change neither its place nor
    // the size.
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
  // The two non-ASCII names start with bytes above 0x7f, so comparing bytes as signed would put
  // them first.
  for (const char* k : {"b", "a", "A", "中", "Z", "é", "\x7f", "aa", ""}) o.set(k, Value());
  std::string order;
  for (const json::Member* m : o.sorted()) order += "[" + m->key + "]";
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
  // A pair is an array of two items, so it is not empty even when both strings are.
  EXPECT_FALSE(Value::make_pair("", "").is_empty());

  Value original = Value::make_object();
  original.members().set("p", Value::make_pair("en", "zh"));
  Value copy = original.clone();
  // Edits a string two levels down, which would show in the original if any level were shared.
  copy.members().find("p")->items()[1].text() = "changed";
  EXPECT_EQ(original.members().find("p")->items()[1].text(), "zh");
}

}  // namespace
