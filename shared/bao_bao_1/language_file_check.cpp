#include "language_file_check.h"

#include <rapidjson/reader.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.h"
#include "json_value.h"
#include "language_package.h"
#include "texts/texts.h"

namespace {

// Follows the parser's events through a language package file without
// building it: says yes only to a file that is plainly readable, a
// top-level object with one `LocalisationPackage` object holding one string
// `Language` and one `Strings` object of strings. Anything else (a repeated
// member of those, another form of them, deep nesting) stops it, and the
// full reading of the document judges.
class PlainPackageCheck {
 public:
  bool plain() const { return package_ == 1 && language_ == 1 && strings_ == 1; }

  bool Null() { return value(Kind::other); }
  bool Bool(bool) { return value(Kind::other); }
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return value(Kind::other); }
  bool String(const char*, rapidjson::SizeType, bool) { return value(Kind::string); }
  bool StartObject() { return open(Kind::object); }
  bool StartArray() { return open(Kind::other); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool EndArray(rapidjson::SizeType) { return close(); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    key_ = Member::other;
    const std::string_view key(s, n);
    if (where() == Place::top && key == "LocalisationPackage") key_ = Member::package;
    if (where() == Place::package && key == "Language") key_ = Member::language;
    if (where() == Place::package && key == "Strings") key_ = Member::strings;
    return true;
  }

 private:
  enum class Kind { object, string, other };
  enum class Member { other, package, language, strings };
  enum class Place { top, package, strings, elsewhere };
  static constexpr std::size_t max_depth = 500;

  Place where() const { return open_.empty() ? Place::elsewhere : open_.back(); }

  // A scalar value in the current place.
  bool value(Kind kind) {
    if (open_.empty()) return false;  // the document is no object
    if (where() == Place::strings) return kind == Kind::string;
    if (where() == Place::package && key_ == Member::language) return kind == Kind::string && ++language_ == 1;
    return !(key_ == Member::package || key_ == Member::strings) || where() == Place::elsewhere;
  }
  // An object or array opening in the current place.
  bool open(Kind kind) {
    if (open_.size() >= max_depth) return false;
    Place inner = Place::elsewhere;
    if (open_.empty()) {
      if (kind != Kind::object) return false;
      inner = Place::top;
    } else if (where() == Place::strings) {
      return false;
    } else if (where() == Place::top && key_ == Member::package) {
      if (kind != Kind::object || ++package_ != 1) return false;
      inner = Place::package;
    } else if (where() == Place::package && key_ == Member::strings) {
      if (kind != Kind::object || ++strings_ != 1) return false;
      inner = Place::strings;
    } else if (where() == Place::package && key_ == Member::language) {
      return false;
    }
    open_.push_back(inner);
    key_ = Member::other;
    return true;
  }
  bool close() {
    open_.pop_back();
    key_ = Member::other;
    return true;
  }

  std::vector<Place> open_;
  Member key_ = Member::other;
  int package_ = 0, language_ = 0, strings_ = 0;
};

// True when `text` is plainly a readable language package file (see
// PlainPackageCheck); `text` is left as it was.
bool plainly_readable(std::string& text) {
  constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
  // A multi-byte character cut at the end is checked with bytes past it:
  // padding keeps those inside the buffer.
  const std::size_t size = text.size();
  text.append(4, '\0');
  PlainPackageCheck check;
  rapidjson::Reader reader;
  rapidjson::StringStream stream(text.c_str());
  const rapidjson::ParseResult result = reader.Parse<flags>(stream, check);
  const std::size_t end = stream.Tell();
  text.resize(size);
  return result && end == size && check.plain();
}

}  // namespace

bool is_readable_language_file(std::string& text, std::string& why) {
  if (plainly_readable(text)) return true;
  json::Value document;
  if (!json::parse(text, document, why)) return false;
  json::Value* package = nullptr;
  if (!find_localisation_package(document, package, why)) return false;
  if (package == nullptr) return true;
  const json::Value* tag = nullptr;
  if (!find_package_language(*package, tag, why)) return false;
  if (!tag->is_string()) {
    why = texts::language_not_text();
    return false;
  }
  json::Value* strings = nullptr;
  if (!find_package_strings(*package, strings, why)) return false;
  if (strings == nullptr) return true;
  for (const json::Member& m : strings->members()) {
    if (!m.value.is_string()) {
      why = texts::string_value_not_text(m.key);
      return false;
    }
  }
  return true;
}
