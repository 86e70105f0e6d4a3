/*
 * Builds, moves, copies and ends JSON values, and finds an object's members by name. The kind tag
 * says which union content is alive: destroy() and take() switch on it, and the make functions
 * construct a content before they set its tag. An object keeps its members in a vector in
 * insertion order; slots_ holds positions in that vector and stays empty until a ninth member or a
 * larger reserve() calls for it. set() keeps names unique and at least half the slots free, which
 * lets a probe in index_of() end.
 */
#include "json_value.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/thread_scratch.h"

namespace json {

Value::Value() : object_(nullptr) {}

Value::~Value() { destroy(); }

Value::Value(Value&& other) noexcept : object_(nullptr) { take(other); }

Value& Value::operator=(Value&& other) noexcept {
  // Without this check a string or number moved onto itself would be destroyed first and come out
  // null.
  if (this == &other) return *this;
  if (kind_ == Kind::array || kind_ == Kind::object) {
    // `other` may live inside what this value holds (v = std::move(v.items()[0])):
    // it is taken out before this value's content ends.
    Value moved(std::move(other));
    destroy();
    take(moved);
  } else {
    destroy();
    take(other);
  }
  return *this;
}

void Value::destroy() noexcept {
  switch (kind_) {
    case Kind::string:
    case Kind::number:
      text_.~basic_string();
      break;
    case Kind::array:
      items_.~vector();
      break;
    case Kind::object:
      delete object_;
      break;
    default:
      break;
  }
  kind_ = Kind::null;
  flag_ = false;
  object_ = nullptr;
}

void Value::take(Value& other) noexcept {
  switch (other.kind_) {
    case Kind::string:
    case Kind::number:
      new (&text_) std::string(std::move(other.text_));
      // A moved-from string still needs its destructor, and the tag set to null below means
      // ~Value() will not run it.
      other.text_.~basic_string();
      break;
    case Kind::array:
      new (&items_) std::vector<Value>(std::move(other.items_));
      other.items_.~vector();
      break;
    case Kind::object:
      object_ = other.object_;
      break;
    default:
      break;
  }
  kind_ = other.kind_;
  flag_ = other.flag_;
  other.kind_ = Kind::null;
  other.flag_ = false;
  other.object_ = nullptr;
}

const std::string& Value::empty_text() {
  static const std::string empty;
  return empty;
}

std::string& Value::scratch_text() {
  std::string& scratch = platform::thread_scratch<struct ValueScratchText, std::string>();
  scratch.clear();
  return scratch;
}

const std::vector<Value>& Value::empty_items() {
  static const std::vector<Value> empty;
  return empty;
}

std::vector<Value>& Value::scratch_items() {
  std::vector<Value>& scratch = platform::thread_scratch<struct ValueScratchItems, std::vector<Value>>();
  std::vector<Value>().swap(scratch);  // nothing put there is kept, nor its room
  return scratch;
}

const Object& Value::empty_members() {
  static const Object empty;
  return empty;
}

Object& Value::scratch_members() {
  Object& scratch = platform::thread_scratch<struct ValueScratchMembers, Object>();
  scratch = Object();
  return scratch;
}

Value Value::make_string(std::string text) {
  Value v;
  new (&v.text_) std::string(std::move(text));
  v.kind_ = Kind::string;
  return v;
}

Value Value::make_number(std::string literal) {
  Value v;
  new (&v.text_) std::string(std::move(literal));
  v.kind_ = Kind::number;
  return v;
}

Value Value::make_boolean(bool b) {
  Value v;
  v.kind_ = Kind::boolean;
  v.flag_ = b;
  return v;
}

Value Value::make_array() { return make_array({}); }

Value Value::make_array(std::vector<Value> items) {
  Value v;
  new (&v.items_) std::vector<Value>(std::move(items));
  v.kind_ = Kind::array;
  return v;
}

Value Value::make_object() { return make_object(Object()); }

Value Value::make_object(Object members) {
  Value v;
  // The tag is set only after the allocation: should new throw, v is still null and its destructor
  // has nothing to delete.
  v.object_ = new Object(std::move(members));
  v.kind_ = Kind::object;
  return v;
}

Value Value::make_pair(std::string source, std::string translation) {
  Value v = make_array();
  v.items_.reserve(2);
  v.items_.push_back(make_string(std::move(source)));
  v.items_.push_back(make_string(std::move(translation)));
  return v;
}

Value Value::clone() const {
  switch (kind_) {
    case Kind::null:
      return Value();
    case Kind::boolean:
      return make_boolean(flag_);
    case Kind::number:
      return make_number(text_);
    case Kind::string:
      return make_string(text_);
    case Kind::array: {
      std::vector<Value> copy;
      copy.reserve(items_.size());
      for (const Value& item : items_) copy.push_back(item.clone());
      return make_array(std::move(copy));
    }
    case Kind::object:
      return make_object(object_->clone());
  }
  return Value();
}

bool Value::is_empty() const {
  switch (kind_) {
    case Kind::null:
      return true;
    case Kind::string:
      return text_.empty();
    case Kind::array:
      return items_.empty();
    case Kind::object:
      return object_->empty();
    default:
      return false;
  }
}

// ---- Object ----------------------------------------------------------------

namespace {

// Objects up to this size are searched linearly; larger ones get an index.
constexpr std::size_t linear_limit = 8;

std::size_t hash_key(std::string_view key) {
  // FNV-1a: short keys, good enough spread, no allocation.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Callers keep only the low bits through a mask, so higher bits are folded into them.
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

Object Object::clone() const {
  Object copy;
  copy.members_.reserve(members_.size());
  for (const Member& m : members_) copy.members_.push_back(Member{m.key, m.value.clone()});
  // Positions are the same in the copy, so the index is valid as it stands and no key is hashed
  // again.
  copy.slots_ = slots_;
  return copy;
}

std::size_t Object::index_of(std::string_view key) const {
  if (slots_.empty()) {
    for (std::size_t i = 0; i < members_.size(); ++i)
      if (members_[i].key == key) return i;
    return std::string::npos;
  }
  const std::size_t mask = slots_.size() - 1;
  // The slot count is a power of two, so `& mask` wraps the probe to slot 0 after the last one. A
  // free slot proves the key missing, because members are never removed and insertion takes the
  // first free slot on the same path.
  for (std::size_t s = hash_key(key) & mask;; s = (s + 1) & mask) {
    std::uint32_t slot = slots_[s];
    if (slot == 0) return std::string::npos;
    if (members_[slot - 1].key == key) return slot - 1;
  }
}

// REQUIRES: slots_ has a free slot and the key at `position` is not indexed yet; nothing here
// checks for duplicates.
void Object::index_insert(std::size_t position) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = hash_key(members_[position].key) & mask;
  while (slots_[s] != 0) s = (s + 1) & mask;
  slots_[s] = static_cast<std::uint32_t>(position + 1);
}

void Object::reserve(std::size_t n) {
  members_.reserve(n);
  if (n > linear_limit && slots_.size() < n * 2) rebuild_index(n);
}

// Drops the old index and hashes all members again into at least twice as many slots as members.
// With 9 members, 16 is below 18, so capacity becomes 32; that serves up to 16 members, and the
// 17th (34 > 32) makes set() rebuild with 64.
void Object::rebuild_index(std::size_t expected) {
  std::size_t capacity = 16;
  while (capacity < std::max(expected, members_.size()) * 2) capacity *= 2;
  slots_.assign(capacity, 0);
  for (std::size_t i = 0; i < members_.size(); ++i) index_insert(i);
}

const Value* Object::find(std::string_view key) const {
  std::size_t i = index_of(key);
  return i == std::string::npos ? nullptr : &members_[i].value;
}

// The pointer lasts until a new member makes members_ reallocate; replacing a value in place keeps
// it valid.
Value* Object::find(std::string_view key) {
  std::size_t i = index_of(key);
  return i == std::string::npos ? nullptr : &members_[i].value;
}

Value& Object::set(std::string key, Value value) {
  if (!slots_.empty() && (members_.size() + 1) * 2 <= slots_.size()) {
    // One probe finds the key or the free slot a new member takes.
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = hash_key(key) & mask;
    for (; slots_[s] != 0; s = (s + 1) & mask) {
      Member& m = members_[slots_[s] - 1];
      if (m.key == key) {
        m.value = std::move(value);
        return m.value;
      }
    }
    members_.push_back(Member{std::move(key), std::move(value)});
    // Written after push_back, so size() is already position + 1, and a push_back that throws
    // leaves the index as it was.
    slots_[s] = static_cast<std::uint32_t>(members_.size());
    return members_.back().value;
  }
  std::size_t i = index_of(key);
  if (i != std::string::npos) {
    members_[i].value = std::move(value);
    return members_[i].value;
  }
  members_.push_back(Member{std::move(key), std::move(value)});
  if (!slots_.empty() && members_.size() * 2 <= slots_.size()) {
    index_insert(members_.size() - 1);
  } else if (members_.size() > linear_limit) {
    // Reached when the ninth member ends the linear scan, or when the new member fills more than
    // half the slots.
    rebuild_index(members_.size());
  }
  return members_.back().value;
}

Value& Object::get_or_add(std::string_view key) {
  if (Value* v = find(key)) return *v;
  return set(std::string(key), Value());
}

// The pointers go into members_, so the list must not be used after an added member has made that
// vector reallocate.
std::vector<const Member*> Object::sorted() const {
  std::vector<const Member*> order;
  order.reserve(members_.size());
  for (const Member& m : members_) order.push_back(&m);
  // std::string compares as unsigned bytes, and UTF-8 byte order is code point order.
  std::sort(order.begin(), order.end(), [](const Member* a, const Member* b) { return a->key < b->key; });
  return order;
}

}  // namespace json
