// JSON reading on RapidJSON's event parser, straight into json::Value.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <utility>
#include <vector>

#include "json_text.h"
#include "platform.h"

namespace json {
namespace {

// Builds the document from the parser's events. Containers being filled sit
// on a stack; the key of an object's next member waits in its frame.
class Builder {
 public:
  // Deeper nesting is refused: every later step (writing, freeing) recurses
  // once per level, and no file of the system nests more than a few levels.
  static constexpr std::size_t max_depth = 1000;
  bool too_deep() const { return stack_.size() >= max_depth; }

  Value take_root() { return std::move(root_); }

  bool Null() { return add(Value()); }
  bool Bool(bool b) { return add(Value::make_boolean(b)); }
  // Numbers arrive as their literal text (kParseNumbersAsStringsFlag).
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    return add(Value::make_number(std::string(s, n)));
  }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    return add(Value::make_string(std::string(s, n)));
  }
  bool StartObject() {
    if (stack_.size() >= max_depth) return false;
    stack_.push_back(Frame{Value::make_object(), std::string()});
    return true;
  }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    stack_.back().key.assign(s, n);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() {
    if (stack_.size() >= max_depth) return false;
    stack_.push_back(Frame{Value::make_array(), std::string()});
    return true;
  }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  struct Frame {
    Value container;
    std::string key;
  };

  bool add(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& top = stack_.back();
    if (top.container.is_array()) {
      top.container.items().push_back(std::move(v));
    } else {
      top.container.members().set(std::move(top.key), std::move(v));
      top.key = std::string();
    }
    return true;
  }

  bool close() {
    Value done = std::move(stack_.back().container);
    stack_.pop_back();
    return add(std::move(done));
  }

  std::vector<Frame> stack_;
  Value root_;
};

}  // namespace

bool parse(std::string& text, Value& out, std::string& err) {
  // Iterative, so that the nesting limit below is the only limit on depth.
  constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag |
                             rapidjson::kParseIterativeFlag |
                             rapidjson::kParseNumbersAsStringsFlag;
  Builder builder;
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(&text[0]);
  rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
  // An embedded NUL ends RapidJSON's view of the text early; anything after
  // it means the text is not one JSON value.
  if (result && stream.Tell() < text.size()) {
    err = "invalid JSON at byte " + std::to_string(stream.Tell()) + ": unexpected NUL character";
    return false;
  }
  if (!result && builder.too_deep()) {
    err = "invalid JSON at byte " + std::to_string(result.Offset()) + ": nested more than " +
          std::to_string(Builder::max_depth) + " levels deep";
    return false;
  }
  if (!result) {
    err = std::string("invalid JSON at byte ") + std::to_string(result.Offset()) + ": " +
          rapidjson::GetParseError_En(result.Code());
    return false;
  }
  out = builder.take_root();
  return true;
}

bool read_file(const std::string& path, Value& out, std::string& err) {
  std::string text;
  if (!platform::read_whole_file(path, text, err)) return false;
  if (!parse(text, out, err)) {
    err = "'" + path + "': " + err;
    return false;
  }
  return true;
}

}  // namespace json
