// JSON reading on RapidJSON's event parser, straight into json::Value.
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "json_text.h"
#include "platform/platform.h"
#include "platform/thread_scratch.h"
#include "texts/texts.h"

namespace json {
namespace {

// The player's name of what RapidJSON found wrong.
texts::JsonFault fault_of(rapidjson::ParseErrorCode code) {
  using texts::JsonFault;
  switch (code) {
    case rapidjson::kParseErrorDocumentEmpty:
      return JsonFault::empty;
    case rapidjson::kParseErrorDocumentRootNotSingular:
      return JsonFault::more_than_one;
    case rapidjson::kParseErrorValueInvalid:
      return JsonFault::bad_value;
    case rapidjson::kParseErrorObjectMissName:
      return JsonFault::missing_name;
    case rapidjson::kParseErrorObjectMissColon:
      return JsonFault::missing_colon;
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
      return JsonFault::missing_comma_or_brace;
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
      return JsonFault::missing_comma_or_bracket;
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
    case rapidjson::kParseErrorStringEscapeInvalid:
      return JsonFault::bad_escape;
    case rapidjson::kParseErrorStringMissQuotationMark:
      return JsonFault::unclosed_string;
    case rapidjson::kParseErrorStringInvalidEncoding:
      return JsonFault::bad_encoding;
    case rapidjson::kParseErrorNumberTooBig:
    case rapidjson::kParseErrorNumberMissFraction:
    case rapidjson::kParseErrorNumberMissExponent:
      return JsonFault::bad_number;
    default:
      return JsonFault::other;
  }
}

// The check of a multi-byte character takes all its bytes before judging
// them, and writes them back in place: a text cut inside one would be read
// and written up to three bytes past its end. Padding of our own, ended by
// NUL like the text, keeps every such step inside the buffer.
constexpr std::size_t padding = 4;

// Builds the document from the parser's events. The members of every open
// object, and the items of every open array, wait on one shared stack each;
// a container is built in one piece, with its exact size, when it closes.
class Builder {
 public:
  // The stacks live as long as the thread, so that their room is reused
  // from one file to the next.
  struct Stacks {
    std::vector<Member> members;
    std::vector<Value> items;
  };
  explicit Builder(Stacks& stacks) : members_(stacks.members), items_(stacks.items) {
    members_.clear();
    items_.clear();
  }

  // Deeper nesting is refused: every later step (writing, freeing) recurses
  // once per level, and no file of the system nests more than a few levels.
  static constexpr std::size_t max_depth = 1000;
  bool too_deep() const { return open_.size() >= max_depth; }

  Value take_root() { return std::move(root_); }

  bool Null() { return add(Value()); }
  bool Bool(bool b) { return add(Value::make_boolean(b)); }
  // Numbers arrive as their literal text (kParseNumbersAsStringsFlag).
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return add(Value::make_number(std::string(s, n))); }
  bool String(const char* s, rapidjson::SizeType n, bool) { return add(Value::make_string(std::string(s, n))); }
  bool StartObject() {
    if (too_deep()) return false;
    open_.push_back(Open{true, members_.size()});
    return true;
  }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    members_.push_back(Member{std::string(s, n), Value()});
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    const std::size_t begin = open_.back().begin;
    open_.pop_back();
    Object object;
    object.reserve(members_.size() - begin);
    for (std::size_t i = begin; i < members_.size(); ++i)
      object.set(std::move(members_[i].key), std::move(members_[i].value));
    members_.resize(begin);
    return add(Value::make_object(std::move(object)));
  }
  bool StartArray() {
    if (too_deep()) return false;
    open_.push_back(Open{false, items_.size()});
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    const std::size_t begin = open_.back().begin;
    open_.pop_back();
    std::vector<Value> items(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(begin)),
                             std::make_move_iterator(items_.end()));
    items_.resize(begin);
    return add(Value::make_array(std::move(items)));
  }

 private:
  struct Open {
    bool object;
    std::size_t begin;  // where its members or items start on their stack
  };

  bool add(Value v) {
    if (open_.empty()) {
      root_ = std::move(v);
    } else if (open_.back().object) {
      members_.back().value = std::move(v);  // the member whose key came last
    } else {
      items_.push_back(std::move(v));
    }
    return true;
  }

  std::vector<Open> open_;
  std::vector<Member>& members_;
  std::vector<Value>& items_;
  Value root_;
};

}  // namespace

bool parse(std::string& text, Value& out, std::string& err) {
  // Recursive (the builder's nesting limit bounds the depth) with strings and
  // numbers taken in place: so RapidJSON's own stack is never used, and the
  // parse allocates nothing but the values.
  constexpr unsigned flags =
      rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
  const std::size_t size = text.size();
  text.append(padding, '\0');
  Builder::Stacks& stacks = platform::thread_scratch<struct ParseStacks, Builder::Stacks>();
  Builder builder(stacks);
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(&text[0]);
  rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
  const std::size_t end = stream.Tell();
  text.resize(size);
  // An embedded NUL ends RapidJSON's view of the text early; anything after
  // it means the text is not one JSON value.
  if (result && end < size) {
    err = texts::json_fault(texts::JsonFault::nul_character, end);
    return false;
  }
  if (!result && builder.too_deep()) {
    err = texts::json_fault(texts::JsonFault::too_deep, result.Offset(), static_cast<int>(Builder::max_depth));
    return false;
  }
  if (!result && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    err = texts::json_fault(texts::JsonFault::byte_order_mark, 0);
    return false;
  }
  if (!result) {
    err = texts::json_fault(fault_of(result.Code()), std::min(result.Offset(), size));
    return false;
  }
  out = builder.take_root();
  return true;
}

namespace {

// RapidJSON's input stream over a file read a piece at a time, so that a
// large collection is parsed while it is read and never held whole. Keeps
// the character under the cursor valid, as RapidJSON's own file stream
// does: past the end (or after a failed read) it is a NUL.
class PieceStream {
 public:
  using Ch = char;
  PieceStream(const ReadPiece& read, std::vector<char>& buffer)
      : read_(read), buffer_(buffer), current_(buffer.data()), end_(buffer.data()) {
    fill();
  }

  Ch Peek() const { return *current_; }
  Ch Take() {
    const Ch c = *current_;
    if (current_ < end_ && ++current_ == end_) fill();
    return c;
  }
  std::size_t Tell() const { return before_ + static_cast<std::size_t>(current_ - buffer_.data()); }

  // Only for in-place parsing, which this stream does not offer.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

  // True when the cursor stands past the file's last byte (not on a NUL of
  // the file itself).
  bool at_end() const { return current_ == end_; }
  // The file's first bytes (up to three), for the check of a byte-order mark.
  const std::string& head() const { return head_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

 private:
  // The next piece, ended by a NUL; an empty one at the end of the file.
  void fill() {
    before_ += static_cast<std::size_t>(end_ - buffer_.data());
    std::size_t got = 0;
    if (!failed_ && !read_(buffer_.data(), buffer_.size() - 1, got, failure_)) {
      failed_ = true;
      got = 0;
    }
    if (head_.size() < 3) head_.append(buffer_.data(), std::min<std::size_t>(got, 3 - head_.size()));
    buffer_[got] = '\0';
    current_ = buffer_.data();
    end_ = current_ + got;
  }

  const ReadPiece& read_;
  std::vector<char>& buffer_;
  char* current_;
  char* end_;
  std::size_t before_ = 0;  // bytes of the pieces before this one
  std::string head_;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace

PieceParse parse_pieces(const ReadPiece& read, Value& out, std::string& err, std::size_t piece) {
  // One piece at a time, its room kept from one text to the next.
  std::vector<char>& buffer = platform::thread_scratch<struct PieceRoom, std::vector<char>>();
  buffer.resize(std::max<std::size_t>(piece, 1) + 1);
  // Strings and numbers are copied out of the pieces; RapidJSON's own stack
  // holds each one while it is read.
  constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
  Builder::Stacks& stacks = platform::thread_scratch<struct ParseStacks, Builder::Stacks>();
  Builder builder(stacks);
  rapidjson::Reader reader;
  PieceStream stream(read, buffer);
  const rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
  if (stream.failed()) {
    err = stream.failure();
    return PieceParse::not_read;
  }
  if (result && !stream.at_end()) {
    // An embedded NUL ends RapidJSON's view of the text early.
    err = texts::json_fault(texts::JsonFault::nul_character, stream.Tell());
  } else if (!result && builder.too_deep()) {
    err = texts::json_fault(texts::JsonFault::too_deep, result.Offset(), static_cast<int>(Builder::max_depth));
  } else if (!result && stream.head() == "\xEF\xBB\xBF") {
    err = texts::json_fault(texts::JsonFault::byte_order_mark, 0);
  } else if (!result) {
    err = texts::json_fault(fault_of(result.Code()), result.Offset());
  } else {
    out = builder.take_root();
    return PieceParse::parsed;
  }
  return PieceParse::not_json;
}

bool read_file(const std::string& path, Value& out, std::string& err, platform::ReadAccess access) {
  platform::InputFile file;
  if (!file.open(path, err, access)) return false;
  const ReadPiece read = [&file](char* buffer, std::size_t room, std::size_t& got, std::string& e) {
    return file.read(buffer, room, got, e);
  };
  switch (parse_pieces(read, out, err)) {
    case PieceParse::parsed:
      return true;
    case PieceParse::not_json:
      err = texts::json_file_fault(path, err);
      return false;
    case PieceParse::not_read:
      return false;
  }
  return false;
}

}  // namespace json
