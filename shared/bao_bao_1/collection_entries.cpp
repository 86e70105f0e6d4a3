// The entries of a collection: a package's inner map, and what the entry
// stored for a text holds.
#include "collection.h"

// Null stands both for a missing package and for one whose value is not an object, so callers test
// a single pointer. It points into the collection itself.
const json::Object* package_texts(const Collection& collection, std::string_view package) {
  const json::Value* value = collection.find(package);
  return value != nullptr && value->is_object() ? &value->members() : nullptr;
}

json::Object* package_texts(Collection& collection, std::string_view package) {
  json::Value* value = collection.find(package);
  return value != nullptr && value->is_object() ? &value->members() : nullptr;
}

json::Object& package_texts_to_fill(Collection& collection, std::string_view package) {
  json::Value& value = collection.get_or_add(package);
  // Whatever was stored under another kind is dropped here, as members() below needs an object.
  if (!value.is_object()) value = json::Value::make_object();
  return value.members();
}

bool is_text_value(const json::Value& value) { return value.is_string() || value.kind() == json::Kind::number; }

bool is_translation_pair(const json::Value& value) {
  return value.is_array() && value.items().size() == 2 && is_text_value(value.items()[0]) &&
         is_text_value(value.items()[1]);
}

namespace {

// The state of `entry` as far as its shape tells: a translation pair counts
// as stale until its English half is compared.
PairState shape_state(const json::Value* entry) {
  // Emptiness is tested before shape, so `[]` is none rather than not_a_pair.
  if (entry == nullptr || entry->is_empty()) return PairState::none;
  return is_translation_pair(*entry) ? PairState::stale : PairState::not_a_pair;
}

}  // namespace

PairState pair_state(const json::Value* entry, std::string_view english) {
  const PairState state = shape_state(entry);
  // Stale comes only from a two-element array, so `entry` is not null and has an item 0 here.
  // `["Old", "旧"]` against "Hello" stays stale.
  return state == PairState::stale && entry->items()[0].text() == english ? PairState::current : state;
}

PairState pair_state(const json::Value* entry, const json::Value& english) {
  return is_text_value(english) ? pair_state(entry, std::string_view(english.text())) : shape_state(entry);
}

const std::string* english_half(const json::Value* entry) {
  // The empty check keeps front() from being called on an array without items.
  if (entry == nullptr || !entry->is_array() || entry->items().empty()) return nullptr;
  const json::Value& first = entry->items().front();
  return first.is_string() ? &first.text() : nullptr;
}

bool is_made_for(const json::Value* entry, std::string_view english) {
  const std::string* made_for = english_half(entry);
  return made_for != nullptr && *made_for == english;
}

bool is_pair_for(const json::Value* entry, const json::Value& english) {
  // Only the count is checked, not the second element: `["Hello", null]` passes here, though
  // pair_state calls it not_a_pair.
  if (entry == nullptr || !entry->is_array() || entry->items().size() != 2) return false;
  const json::Value& made_for = entry->items()[0];
  // Comparing kinds keeps the number 42 apart from the string "42", which pair_state treats as
  // equal.
  return made_for.kind() == english.kind() && is_text_value(made_for) && made_for.text() == english.text();
}
