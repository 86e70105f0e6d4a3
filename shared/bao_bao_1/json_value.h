// The JSON document model shared by every reader and writer of the system.
//
// A `Value` is null, a truth value, a number (kept as the text it was read
// with, so that members nobody touches are written back unchanged), a string,
// an array or an object. An `Object` keeps its members in the order they were
// added; setting a name that is already there replaces the value in place.
// Lookups go through a hash index once an object has more than a few members,
// so objects of hundreds of thousands of members stay fast.
//
// Values are move-only: a copy has to be asked for with `clone()`, which keeps
// large collections from being copied by accident.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace json {

class Object;

enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

class Value {
 public:
  Value();  // null
  ~Value();
  Value(Value&&) noexcept;
  Value& operator=(Value&&) noexcept;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  static Value make_string(std::string text);
  static Value make_number(std::string literal);  // REQUIRES: a valid JSON number text
  static Value make_boolean(bool b);
  static Value make_array();
  static Value make_array(std::vector<Value> items);
  static Value make_object();
  static Value make_object(Object members);
  // A translation pair: [source, translation].
  static Value make_pair(std::string source, std::string translation);

  Value clone() const;

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::null; }
  bool is_string() const { return kind_ == Kind::string; }
  bool is_array() const { return kind_ == Kind::array; }
  bool is_object() const { return kind_ == Kind::object; }

  // "Empty" as the collection rules use it: null, an empty string, an empty
  // array or an empty object. Numbers and truth values are never empty.
  bool is_empty() const;

  // The string's text or the number's literal. REQUIRES: is_string() or a number.
  const std::string& text() const { return text_; }
  std::string& text() { return text_; }
  // REQUIRES: kind() == Kind::boolean.
  bool boolean() const { return flag_; }
  // REQUIRES: is_array().
  const std::vector<Value>& items() const { return items_; }
  std::vector<Value>& items() { return items_; }
  // REQUIRES: is_object().
  const Object& members() const { return *object_; }
  Object& members() { return *object_; }

 private:
  Kind kind_ = Kind::null;
  bool flag_ = false;
  std::string text_;
  std::vector<Value> items_;  // held in place: most arrays are pairs, read by the hundred thousand
  std::unique_ptr<Object> object_;
};

struct Member {
  std::string key;  // do not change through an iterator: the index relies on it
  Value value;
};

class Object {
 public:
  Object() = default;
  Object(Object&&) noexcept = default;
  Object& operator=(Object&&) noexcept = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Object clone() const;

  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  // Makes room for `n` members (and their index) without reallocation.
  void reserve(std::size_t n);

  // The value stored under `key`, or null when there is none.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);

  // Stores `value` under `key`: replaces the value in place when the key is
  // there, appends otherwise. Returns the stored value.
  Value& set(std::string key, Value value);
  // The value under `key`, appending a null value first when it is missing.
  Value& get_or_add(std::string_view key);

  std::vector<Member>::iterator begin() { return members_.begin(); }
  std::vector<Member>::iterator end() { return members_.end(); }
  std::vector<Member>::const_iterator begin() const { return members_.begin(); }
  std::vector<Member>::const_iterator end() const { return members_.end(); }

  // Pointers to the members sorted by key in code point order (the order of
  // the writing conventions).
  std::vector<const Member*> sorted() const;

 private:
  std::size_t index_of(std::string_view key) const;  // npos when missing
  void index_insert(std::size_t position);
  void rebuild_index(std::size_t expected);

  std::vector<Member> members_;
  // Open-addressing hash index over `members_`: 0 = free slot, else position + 1.
  // Empty while the object is small enough for a linear scan.
  std::vector<std::uint32_t> slots_;
};

}  // namespace json
