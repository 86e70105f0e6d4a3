// The one JSON writer of the system.
//
// The text is built in one buffer through a write pointer: each step makes
// room for the most it can write, then writes without further checks. Runs
// of bytes that need no escape are found through a table and copied whole.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.h"
#include "platform/platform.h"
#include "platform/thread_scratch.h"
#include "texts/texts.h"

namespace json {
namespace {

// A file the toolkit's own reader would refuse is never written: the old
// file stays, and the caller reports this.
std::string too_large(const std::string& path) {
  return texts::file_failure(texts::FileStep::write, path, texts::too_large_to_write(platform::max_read_size));
}

// Where the text goes: the string `text`, and when writing a file, the file
// that takes the buffer's content whenever a chunk is full, so that a large
// collection is never held twice in memory. `text` is used as the buffer:
// its size is its room, and `used` says how much of it holds written text.
class Output {
 public:
  Output(std::string& text, platform::AtomicFile* file = nullptr, std::string* err = nullptr)
      : text_(text), file_(file), err_(err), used_(text.size()) {
    if (file_ != nullptr && text_.size() < chunk + slack) text_.resize(chunk + slack);
  }

  static constexpr std::size_t chunk = 1 << 20;

  // A pointer to room for `n` more bytes; `commit` says how many were written.
  char* room(std::size_t n) {
    if (text_.size() - used_ < n) make_room(n);
    return &text_[0] + used_;
  }
  void commit(char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
  // Bytes written so far (of the whole text when there is no file).
  std::size_t written() const { return used_; }

  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  void put(const char* s, std::size_t n) {
    std::memcpy(room(n), s, n);
    used_ += n;
  }
  template <std::size_t N>
  void put(const char (&s)[N]) {
    put(s, N - 1);
  }
  // A line end and the indent of `depth`.
  void new_line(int depth) {
    const std::size_t n = 2 + static_cast<std::size_t>(depth) * 2;
    char* p = room(n);
    p[0] = '\r';
    p[1] = '\n';
    std::memset(p + 2, ' ', n - 2);
    used_ += n;
  }

  // Hands a full chunk to the file (between members, so that most of the
  // text goes out in chunks of about the same size).
  void hand_over_if_full() {
    if (file_ != nullptr && used_ >= chunk) flush();
  }

  // Ends the output: the string holds the text written (the rest of the
  // text, for a file). False when a write to the file failed.
  bool finish() {
    if (file_ != nullptr) flush();
    text_.resize(used_);
    return !failed_;
  }

 private:
  static constexpr std::size_t slack = chunk >> 2;

  void flush() {
    if (!failed_ && used_ > 0) {
      total_ += used_;
      if (total_ > platform::max_read_size) {
        *err_ = too_large(file_->path());
        failed_ = true;
      } else if (!file_->write(std::string_view(text_.data(), used_), *err_)) {
        failed_ = true;
      }
    }
    used_ = 0;
  }
  void make_room(std::size_t n) {
    if (file_ != nullptr) {
      flush();
      if (text_.size() >= n) return;
    }
    text_.resize(std::max(used_ + n, text_.size() * 2 + 64));
  }

  std::string& text_;
  platform::AtomicFile* file_;
  std::string* err_;
  std::size_t used_;
  std::uint64_t total_ = 0;  // handed to the file so far
  bool failed_ = false;
};

// Where the text goes when it is mostly texts kept from before: the list of
// the parts that make it, written to the file in one go. What the object
// frame puts between them refers to static text.
struct Gather {
  std::vector<std::string_view> parts;

  void put(char c) {
    static constexpr struct Bytes {
      char at[256];
      constexpr Bytes() : at() {
        for (int i = 0; i < 256; ++i) at[i] = static_cast<char>(i);
      }
    } bytes;
    parts.emplace_back(&bytes.at[static_cast<unsigned char>(c)], 1);
  }
  template <std::size_t N>
  void put(const char (&s)[N]) {
    parts.emplace_back(s, N - 1);
  }
  void new_line(int depth) {
    static constexpr char line[] = "\r\n                                ";
    parts.emplace_back(line, 2 + static_cast<std::size_t>(depth) * 2);  // REQUIRES: depth < 16
  }
  void put_kept(const std::string& text) { parts.emplace_back(text); }
  void hand_over_if_full() {}
};

// What each byte needs inside a string: 0 nothing, 1 a short escape (or
// \u00xx), 2 a look at what follows (0xED: perhaps a lone surrogate).
struct EscapeTable {
  unsigned char kind[256];
  constexpr EscapeTable() : kind() {
    for (int c = 0; c < 0x20; ++c) kind[c] = 1;
    kind[static_cast<unsigned char>('"')] = 1;
    kind[static_cast<unsigned char>('\\')] = 1;
    kind[0xED] = 2;
  }
};
constexpr EscapeTable escapes;
constexpr char hex[] = "0123456789abcdef";

// Whether any of the eight bytes at `p` may need an escape (exact: a byte
// below 0x20, '"', '\\' or 0xED), tested on all eight at once.
inline bool may_need_escape(const unsigned char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  const std::uint64_t below_space = (x - ones * 0x20) & ~x & highs;
  return (below_space | has_zero(x ^ (ones * '"')) | has_zero(x ^ (ones * '\\')) | has_zero(x ^ (ones * 0xED))) != 0;
}

// Writes the escaped text of `s` at `out`, which has room for six bytes
// for each byte of `s`; returns the end of what it wrote.
char* escape_into(char* out, std::string_view s) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char* const end = p + s.size();
  for (;;) {
    const unsigned char* run = p;
    while (end - p >= 8 && !may_need_escape(p)) p += 8;
    while (p != end && escapes.kind[*p] == 0) ++p;
    std::memcpy(out, run, static_cast<std::size_t>(p - run));
    out += p - run;
    if (p == end) break;
    const unsigned char c = *p;
    if (c == 0xED) {
      // U+D000..U+D7FF are ordinary characters; ED A0..BF xx is a lone
      // surrogate (see json_text.h), written as its escape.
      if (end - p < 3 || p[1] < 0xA0) {
        *out++ = static_cast<char>(*p++);
        continue;
      }
      const unsigned cp = 0xD000u | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      const char esc[6] = {'\\', 'u', 'd', hex[(cp >> 8) & 0xF], hex[(cp >> 4) & 0xF], hex[cp & 0xF]};
      std::memcpy(out, esc, 6);
      out += 6;
      p += 3;
      continue;
    }
    char short_form = 0;
    switch (c) {
      case '"':
        short_form = '"';
        break;
      case '\\':
        short_form = '\\';
        break;
      case '\b':
        short_form = 'b';
        break;
      case '\f':
        short_form = 'f';
        break;
      case '\n':
        short_form = 'n';
        break;
      case '\r':
        short_form = 'r';
        break;
      case '\t':
        short_form = 't';
        break;
      default:
        break;
    }
    if (short_form != 0) {
      out[0] = '\\';
      out[1] = short_form;
      out += 2;
    } else {
      const char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
      std::memcpy(out, esc, 6);
      out += 6;
    }
    ++p;
  }
  return out;
}

void append_string(Output& o, const std::string& s) {
  // At most six bytes come out for each byte in, and the two quotes.
  char* out = o.room(s.size() * 6 + 2);
  *out++ = '"';
  out = escape_into(out, s);
  *out++ = '"';
  o.commit(out);
}

// The members of every open object, sorted, wait on one shared stack, so
// that writing allocates nothing once the stack has grown. Each comes with
// a cheap sort key: the eight bytes of its name that follow the prefix all
// names of the object share, in big-endian order, so that most comparisons
// settle on one integer and never reach the names themselves.
struct Sorted {
  std::uint64_t cheap;
  const Member* member;
};
using Order = std::vector<Sorted>;

void append_value(Output& o, const Value& v, int depth, Order& order);

// Large collections are bound by the wait for each member's parts, held in
// memory blocks of their own: asking for them some members ahead lets the
// waits overlap.
constexpr std::size_t ahead = 8;
inline void prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}
inline void prefetch_value(const Value& v) {
  if (!v.is_array()) return;
  for (const Value& item : v.items()) prefetch(item.text().data());
}

// Sorts `first`..`last` by name in code point order (UTF-8 byte order is
// code point order); all names there share their first `shared` bytes.
void sort_members(Order::iterator first, Order::iterator last, std::size_t shared) {
  for (auto it = first; it != last; ++it) {
    const std::string& key = it->member->key;
    std::uint64_t cheap = 0;
    const std::size_t n = std::min<std::size_t>(8, key.size() - shared);
    for (std::size_t i = 0; i < n; ++i)
      cheap |= std::uint64_t(static_cast<unsigned char>(key[shared + i])) << (56 - 8 * i);
    it->cheap = cheap;
  }
  // Equal cheap keys fall back on the whole names (a shorter name is padded
  // with zero bytes in its cheap key, which a NUL in a name also gives).
  const auto before = [](const Sorted& a, const Sorted& b) {
    if (a.cheap != b.cheap) return a.cheap < b.cheap;
    return a.member->key < b.member->key;
  };
  if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
}

// An object around its members' texts: '{', each member on a line of its
// own one level deeper, ',' between them, '}' on a line of its own; "{}"
// when there are none. `append_member(i)` writes the i-th member in order.
template <typename Out, typename AppendMember>
void append_members(Out& o, std::size_t count, int depth, AppendMember append_member) {
  if (count == 0) {
    o.put("{}");
    return;
  }
  o.put('{');
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) o.put(',');
    o.new_line(depth + 1);
    append_member(i);
    o.hand_over_if_full();
  }
  o.new_line(depth);
  o.put('}');
}

// `"name": value`, the member's value written at `depth`.
void append_member(Output& o, const Member& m, int depth, Order& order) {
  append_string(o, m.key);
  o.put(": ");
  append_value(o, m.value, depth, order);
}

// The objects whose members' values are to be marked, and the marks made,
// while append_text_marked writes on this thread.
struct Marking {
  const std::vector<const Object*>& marked;
  std::vector<MarkedValue>& places;
  std::size_t position_of(const Object* object) const {
    for (std::size_t i = 0; i < marked.size(); ++i)
      if (marked[i] == object) return i;
    return npos;
  }
  static constexpr std::size_t npos = ~std::size_t(0);
};
thread_local Marking* marking = nullptr;

void append_object(Output& o, const Object& members, int depth, Order& order) {
  const std::size_t marked = marking != nullptr ? marking->position_of(&members) : Marking::npos;
  const std::size_t begin = order.size();
  if (!members.empty()) {
    const std::string& head = members.begin()->key;
    std::size_t shared = head.size();
    const Member* const all = &*members.begin();
    for (std::size_t k = 0; k < members.size(); ++k) {
      const Member& m = all[k];
      if (k + ahead < members.size()) prefetch(all[k + ahead].key.data());
      order.push_back(Sorted{0, &m});
      const std::size_t n = std::min(shared, m.key.size());
      std::size_t i = 0;
      while (i < n && m.key[i] == head[i]) ++i;
      shared = i;
    }
    sort_members(order.begin() + static_cast<std::ptrdiff_t>(begin), order.end(), shared);
  }
  append_members(o, members.size(), depth, [&](std::size_t k) {
    const std::size_t i = begin + k;
    if (i + 2 < order.size()) prefetch_value(order[i + 2].member->value);
    if (marked == Marking::npos) {
      append_member(o, *order[i].member, depth + 1, order);
      return;
    }
    const Member& m = *order[i].member;
    append_string(o, m.key);
    o.put(": ");
    const std::size_t place = marking->places.size();
    marking->places.push_back(MarkedValue{&m, marked, o.written(), 0});
    append_value(o, m.value, depth + 1, order);
    marking->places[place].end = o.written();
  });
  order.resize(begin);
}

void append_value(Output& o, const Value& v, int depth, Order& order) {
  switch (v.kind()) {
    case Kind::null:
      o.put("null");
      return;
    case Kind::boolean:
      if (v.boolean()) {
        o.put("true");
      } else {
        o.put("false");
      }
      return;
    case Kind::number:
      o.put(v.text().data(), v.text().size());
      return;
    case Kind::string:
      append_string(o, v.text());
      return;
    case Kind::array: {
      const auto& items = v.items();
      if (items.empty()) {
        o.put("[]");
        return;
      }
      o.put('[');
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) o.put(',');
        o.new_line(depth + 1);
        append_value(o, items[i], depth + 1, order);
      }
      o.new_line(depth);
      o.put(']');
      return;
    }
    case Kind::object:
      append_object(o, v.members(), depth, order);
      return;
  }
}

Order& shared_order() {
  Order& order = platform::thread_scratch<struct SharedOrder, Order>();
  order.clear();
  return order;
}

void append_document(Output& o, const Value& v) { append_value(o, v, 0, shared_order()); }
void append_document(Output& o, const Object& object) { append_object(o, object, 0, shared_order()); }

template <typename Document>
void append_to(std::string& out, const Document& document) {
  Output o(out);
  append_document(o, document);
  o.finish();
}

// Opens `file` on `path` and writes the document into it, uncommitted.
template <typename Document>
bool write_uncommitted(const std::string& path, const Document& document, platform::AtomicFile& file,
                       std::string& err) {
  if (!file.open(path, err)) return false;
  // The buffer keeps its room from one file to the next.
  std::string& text = platform::thread_scratch<struct WriteText, std::string>();
  text.clear();
  Output o(text, &file, &err);
  append_document(o, document);
  const bool written = o.finish();
  // Room grown for one very long text is given back.
  if (text.capacity() > 4 * Output::chunk) std::string().swap(text);
  return written;
}

template <typename Document>
bool write_document(const std::string& path, const Document& document, std::string& err) {
  platform::AtomicFile file;
  return write_uncommitted(path, document, file, err) && file.commit(err);
}

// Makes the kept texts those of the members of `object` as they are now.
void update_member_texts(const Object& object, MemberTexts& kept) {
  for (const Member& m : object) {
    auto it = kept.text.find(m.key);
    if (it == kept.text.end()) {
      it = kept.text.emplace(m.key, std::string()).first;
    } else if (kept.changed.count(m.key) == 0) {
      continue;
    }
    it->second.clear();
    Output o(it->second);
    append_member(o, m, 1, shared_order());
    o.finish();
  }
  kept.changed.clear();
  if (kept.text.size() > object.size()) {
    for (auto it = kept.text.begin(); it != kept.text.end();) {
      if (object.find(it->first) == nullptr) {
        it = kept.text.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace

MemberTexts::~MemberTexts() {
  if (removal.joinable()) removal.join();
}

void mark_changed(MemberTexts& kept, std::string_view name) {
  if (kept.text.empty()) return;  // nothing kept yet: every text is made anyway
  kept.changed.emplace(name);
}

bool write_file(const std::string& path, const Object& object, MemberTexts& kept, std::string& err) {
  update_member_texts(object, kept);
  const std::vector<const Member*> order = object.sorted();
  Gather g;
  g.parts.reserve(4 * order.size() + 2);
  append_members(g, order.size(), 0, [&](std::size_t i) { g.put_kept(kept.text.find(order[i]->key)->second); });
  std::uint64_t size = 0;
  for (std::string_view part : g.parts) size += part.size();
  if (size > platform::max_read_size) {
    err = too_large(path);
    return false;
  }
  if (kept.removal.joinable()) kept.removal.join();
  platform::AtomicFile file;
  std::string replaced;
  if (!file.open(path, err) || !file.write(g.parts, err) || !file.commit(err, replaced)) return false;
  if (!replaced.empty()) kept.removal = std::thread([replaced] { platform::remove_replaced(replaced); });
  return true;
}

void append_text(std::string& out, const Value& value) { append_to(out, value); }

void append_string_content(std::string& out, std::string_view text) {
  // Grows `out` by the room the text may need only: callers append short
  // texts to long ones.
  const std::size_t at = out.size();
  out.resize(at + text.size() * 6);
  out.resize(static_cast<std::size_t>(escape_into(&out[0] + at, text) - out.data()));
}

void append_text_marked(std::string& out, const Value& value, const std::vector<const Object*>& marked,
                        std::vector<MarkedValue>& places) {
  Marking m{marked, places};
  marking = &m;
  struct Unmark {
    ~Unmark() { marking = nullptr; }
  } unmark;
  append_to(out, value);
}
void append_text(std::string& out, const Object& object) { append_to(out, object); }

std::string to_text(const Value& value) {
  std::string out;
  append_text(out, value);
  return out;
}

std::string to_text(const Object& object) {
  std::string out;
  append_text(out, object);
  return out;
}

bool write_file(const std::string& path, const Value& value, std::string& err) {
  return write_document(path, value, err);
}

bool write_file(const std::string& path, const Object& object, std::string& err) {
  return write_document(path, object, err);
}

bool write_file_uncommitted(const std::string& path, const Value& value, platform::AtomicFile& file, std::string& err) {
  return write_uncommitted(path, value, file, err);
}

}  // namespace json
