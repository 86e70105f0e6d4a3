// Reading and writing JSON text by the system's conventions.
//
// Reading: strict UTF-8 (invalid bytes fail the read), no byte-order mark
// (one fails the read like any other non-JSON text), exactly one JSON value,
// members kept in file order, a repeated member name keeping its last value
// at the place of its first, numbers kept as the text they were written with.
//
// Lone surrogates: a "\udc00" escape with no high surrogate before it is
// read and kept as the three bytes the UTF-8 pattern gives a surrogate code
// point (ED B0 80; generalised UTF-8, as in WTF-8), which is how texts in
// memory hold them. The writer turns those three bytes back into the escape,
// so every written file is valid UTF-8 and reads back to the same text. (A
// lone high surrogate escape is refused by the reader, as is any surrogate
// written as raw bytes in the file.)
//
// Writing: UTF-8 without byte-order mark, non-ASCII characters as themselves;
// only '"' and '\' (backslash-escaped), \b \f \n \r \t and the other
// characters below U+0020 (as \u00xx, lower-case hex) are escaped, and the
// surrogates above (as \udxxx, lower-case hex), '/' is not;
// members sorted by code point; 2-space indent; CR LF line ends; no line end
// after the closing brace; empty objects and arrays as {} and [].
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <functional>
#include <vector>

#include "json_value.h"
#include "platform/platform.h"

namespace json {

// Parses `text` (which is used as scratch space and left changed; any
// string of any size, the parse never reaches past its end) into `out`. Returns false and fills `err` when the text is
// not one valid JSON value in valid UTF-8.
bool parse(std::string& text, Value& out, std::string& err);

// Reads and parses the whole file at `path`, opened as `access` says, a
// piece at a time (the text is never held whole). On failure `err` names
// the file and the reason.
bool read_file(const std::string& path, Value& out, std::string& err,
               platform::ReadAccess access = platform::ReadAccess::read);

// The parse of read_file on a text that `read` hands over a piece at a time,
// as platform::InputFile::read does: up to `room` bytes into `buffer`, `got`
// 0 at the end; false, with `err`, when the reading fails. At most `piece`
// bytes are asked for at once. The result is parse()'s on the whole text.
using ReadPiece = std::function<bool(char* buffer, std::size_t room, std::size_t& got, std::string& err)>;
enum class PieceParse { parsed, not_json, not_read };
PieceParse parse_pieces(const ReadPiece& read, Value& out, std::string& err, std::size_t piece = std::size_t(1) << 20);

// The text of `value` (or of an object as a document) by the writing conventions.
std::string to_text(const Value& value);
std::string to_text(const Object& object);
// Appends the text of `value` (or of an object) to `out`.
void append_text(std::string& out, const Value& value);
void append_text(std::string& out, const Object& object);

// Appends `text` as the writer writes it inside a string, without the quotes.
void append_string_content(std::string& out, std::string_view text);

// Where the value of a member lies in a text made by append_text_marked:
// bytes [begin, end) of the text. `object` is the position of the member's
// object in the list of objects marked.
struct MarkedValue {
  const Member* member;
  std::size_t object;
  std::size_t begin;
  std::size_t end;
};
// Appends the text of `value` as append_text does, and to `places`, for
// every member of the objects in `marked` (objects inside `value`), where
// its value lies in `out`, in the order of their first bytes.
void append_text_marked(std::string& out, const Value& value, const std::vector<const Object*>& marked,
                        std::vector<MarkedValue>& places);

// Writes `value` (or an object as a document) to `path` as a whole new file,
// by atomic replacement. On failure `err` names the file and the reason.
bool write_file(const std::string& path, const Value& value, std::string& err);
bool write_file(const std::string& path, const Object& object, std::string& err);
// The same, with `file` opened on `path` and written but not committed: the
// caller puts it in place with file.commit (or drops it, and nothing changes).
bool write_file_uncommitted(const std::string& path, const Value& value, platform::AtomicFile& file, std::string& err);

// For a large object written again and again with only a few of its members
// changed in between (a collection saved as it grows): the text of each
// member, kept from one write to the next and made again only for members
// that are new or marked as changed.
// The file a write replaces is removed on a thread of its own while the
// caller goes on (giving back the room of a large file takes about as long
// as writing it); the next write, or the end of `MemberTexts`, waits for it.
struct MemberTexts {
  MemberTexts() = default;
  ~MemberTexts();
  MemberTexts(const MemberTexts&) = delete;
  MemberTexts& operator=(const MemberTexts&) = delete;

  std::unordered_map<std::string, std::string> text;  // by member name
  std::unordered_set<std::string> changed;            // names changed since the last write
  std::thread removal;                                // of the file last replaced
};

// Marks the member `name` as changed since the last write with `kept`.
// Every change to a member's value between two writes must be marked.
void mark_changed(MemberTexts& kept, std::string_view name);

// Writes `object` as a document to `path` like write_file above, byte for
// byte the same text, from the texts in `kept` (made as needed and brought
// up to date, members gone from `object` dropped).
bool write_file(const std::string& path, const Object& object, MemberTexts& kept, std::string& err);

}  // namespace json
