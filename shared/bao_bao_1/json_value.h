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

  // The string's text or the number's literal. On a value of another kind
  // the const form gives an empty text; the non-const form gives an empty
  // scratch text of the calling thread, whose changes are lost (the value
  // stays what it is) and which the next such call empties again. To store
  // a text, assign a value made by make_string.
  const std::string& text() const { return holds_text() ? text_ : empty_text(); }
  std::string& text() { return holds_text() ? text_ : scratch_text(); }
  // REQUIRES: kind() == Kind::boolean (false otherwise).
  bool boolean() const { return flag_; }
  // The array's items. On a value of another kind: as text() says, an empty
  // vector (const), or an emptied scratch vector whose changes are lost.
  const std::vector<Value>& items() const { return kind_ == Kind::array ? items_ : empty_items(); }
  std::vector<Value>& items() { return kind_ == Kind::array ? items_ : scratch_items(); }
  // The object's members. On a value of another kind: as text() says, an
  // empty object (const), or an emptied scratch object whose changes are lost.
  const Object& members() const;
  Object& members();

 private:
  bool holds_text() const { return kind_ == Kind::string || kind_ == Kind::number; }
  static const std::string& empty_text();
  static std::string& scratch_text();
  static const std::vector<Value>& empty_items();
  static std::vector<Value>& scratch_items();
  static const Object& empty_members();
  static Object& scratch_members();

  // Ends the held string, vector or object; the value is left without any.
  void destroy() noexcept;
  // Takes over what `other` holds, leaving it null. REQUIRES: this holds nothing.
  void take(Value& other) noexcept;

  // Collections hold hundreds of thousands of values: the tag, and the one
  // content its kind has in the room of the largest of the three.
  Kind kind_ = Kind::null;
  bool flag_ = false;  // the truth value of a boolean
  union {
    std::string text_;          // string, number
    std::vector<Value> items_;  // array: held in place, most arrays are pairs
    Object* object_;            // object: owned
  };
};

static_assert(sizeof(Value) <= sizeof(std::string) + alignof(std::string), "a value is its tag and one content");

struct Member {
  std::string key;  // do not change through an iterator: the index relies on it
  Value value;
};

#if defined(__x86_64__) && defined(__GLIBCXX__)
// A std::string takes 32 bytes there: a value 40, a member 72.
static_assert(sizeof(Value) <= 40 && sizeof(Member) <= 72, "a value is its tag and one content");
#endif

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

inline const Object& Value::members() const { return kind_ == Kind::object ? *object_ : empty_members(); }
inline Object& Value::members() { return kind_ == Kind::object ? *object_ : scratch_members(); }

}  // namespace json
