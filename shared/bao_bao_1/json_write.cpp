// The one JSON writer of the system.
#include <cstring>

#include "json_text.h"
#include "platform.h"

namespace json {
namespace {

constexpr char newline[] = "\r\n";

// Where the text goes: a string, and when writing a file, the file that
// takes the string's content whenever a chunk is full, so that a large
// collection is never held twice in memory.
struct Output {
  std::string& text;
  platform::AtomicFile* file = nullptr;
  std::string* err = nullptr;
  bool failed = false;

  static constexpr std::size_t chunk = 1 << 20;
  void hand_over_if_full() {
    if (file == nullptr || text.size() < chunk || failed) return;
    if (!file->write(text, *err)) failed = true;
    text.clear();
  }
};

void append_indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void append_string(std::string& out, const std::string& s) {
  static const char hex[] = "0123456789abcdef";
  out.push_back('"');
  const char* p = s.data();
  const char* end = p + s.size();
  const char* run = p;  // start of the bytes copied unchanged
  for (; p != end; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c != '"' && c != '\\' && c != 0xED) continue;
    if (c == 0xED) {
      // U+D000..U+D7FF are ordinary characters; ED A0..BF xx is a lone
      // surrogate (see json_text.h), written as its escape.
      if (end - p < 3 || static_cast<unsigned char>(p[1]) < 0xA0) continue;
      const unsigned cp = 0xD000u | (static_cast<unsigned char>(p[1]) & 0x3Fu) << 6 |
                          (static_cast<unsigned char>(p[2]) & 0x3Fu);
      out.append(run, p);
      const char esc[6] = {'\\', 'u', 'd', hex[(cp >> 8) & 0xF], hex[(cp >> 4) & 0xF], hex[cp & 0xF]};
      out.append(esc, 6);
      p += 2;
      run = p + 1;
      continue;
    }
    out.append(run, p);
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default: {
        char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
        out.append(esc, 6);
      }
    }
    run = p + 1;
  }
  out.append(run, end);
  out.push_back('"');
}

void append_value(Output& o, const Value& v, int depth);

void append_object(Output& o, const Object& members, int depth) {
  std::string& out = o.text;
  if (members.empty()) {
    out.append("{}");
    return;
  }
  out.push_back('{');
  bool first = true;
  for (const Member* m : members.sorted()) {
    if (!first) out.push_back(',');
    first = false;
    out.append(newline);
    append_indent(out, depth + 1);
    append_string(out, m->key);
    out.append(": ");
    append_value(o, m->value, depth + 1);
    o.hand_over_if_full();
  }
  out.append(newline);
  append_indent(out, depth);
  out.push_back('}');
}

void append_value(Output& o, const Value& v, int depth) {
  std::string& out = o.text;
  switch (v.kind()) {
    case Kind::null: out.append("null"); return;
    case Kind::boolean: out.append(v.boolean() ? "true" : "false"); return;
    case Kind::number: out.append(v.text()); return;
    case Kind::string: append_string(out, v.text()); return;
    case Kind::array: {
      const auto& items = v.items();
      if (items.empty()) {
        out.append("[]");
        return;
      }
      out.push_back('[');
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        out.append(newline);
        append_indent(out, depth + 1);
        append_value(o, items[i], depth + 1);
      }
      out.append(newline);
      append_indent(out, depth);
      out.push_back(']');
      return;
    }
    case Kind::object: append_object(o, v.members(), depth); return;
  }
}

void append_document(Output& o, const Value& v) { append_value(o, v, 0); }
void append_document(Output& o, const Object& object) { append_object(o, object, 0); }

template <typename Document>
bool write_document(const std::string& path, const Document& document, std::string& err) {
  platform::AtomicFile file;
  if (!file.open(path, err)) return false;
  // The buffer keeps its room from one file to the next.
  thread_local std::string text;
  text.clear();
  text.reserve(Output::chunk + (Output::chunk >> 2));
  Output o{text, &file, &err};
  append_document(o, document);
  if (o.failed) return false;
  return file.write(text, err) && file.commit(err);
}

}  // namespace

void append_text(std::string& out, const Value& value) {
  Output o{out};
  append_value(o, value, 0);
}

void append_text(std::string& out, const Object& object) {
  Output o{out};
  append_object(o, object, 0);
}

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

}  // namespace json
