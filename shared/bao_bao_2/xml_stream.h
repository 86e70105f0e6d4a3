// Streaming XML parsing with expat for the workbook reader: the document is
// fed in chunks, and a handler sees each element by its local name (the
// namespace prefix, whatever it is, taken off), its attributes and its text.
//
// Documents with a document type declaration are refused, so no entity can
// be defined, let alone expanded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bao_bao_2 {

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `attributes` is expat's list: name, value, name, value, …, null, without
  // the namespace declarations. A prefixed attribute name is
  // "namespace-uri|local" with namespace processing, "prefix:local" without.
  virtual void start(std::string_view local_name, const char** attributes) = 0;
  virtual void end(std::string_view local_name) = 0;
  virtual void text(std::string_view piece) = 0;
  // A handler sets this to stop the parse with its own reason.
  std::string failure;
};

// The local part of an element or attribute name: after the namespace and
// its '|', or after a prefix and its ':'. Names are short: one pass, inline.
inline std::string_view local_name(const char* name) {
  const char* local = name;
  const char* end = name;
  for (; *end != '\0'; ++end) {
    if (*end == '|' || *end == ':') local = end + 1;
  }
  return std::string_view(local, static_cast<std::size_t>(end - local));
}

// The value of the first attribute whose local name is `local`, or null.
const char* find_attribute(const char** attributes, std::string_view local);

// Feeds a document to `handler` piece by piece.
class XmlStream {
 public:
  enum class Names {
    // expat's namespace processing: every prefix resolved, the document
    // refused for one that is not declared or a declaration that XML
    // forbids.
    resolved,
    // No namespace processing, which costs less on a large document:
    // names as written, the prefix taken off the local name. The stream
    // stops (as a failure) at anything that namespace processing might judge
    // otherwise: a prefix not declared in scope, a name that is not a
    // qualified name, a declaration that is empty or reserved, two prefixed
    // attributes of one local name. What reads through gives the handler
    // what `resolved` would; a document that fails is to be read again with
    // `resolved`, which tells what is wrong with it.
    as_written,
  };

  explicit XmlStream(XmlHandler& handler, Names names = Names::resolved);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // buffer() gives room for the next `size` bytes of the document (null,
  // with `err`, when there is none); parse_buffer() parses the `size` bytes
  // put there, `last` at the end of the document. False, with `err`, when the
  // XML is malformed or the handler failed.
  //
  // expat does less work on a document given whole, as the last piece, than
  // on one given piece by piece: it then counts no lines until it needs them
  // for an error.
  char* buffer(std::size_t size, std::string& err);
  bool parse_buffer(std::size_t size, bool last, std::string& err);

 private:
  struct Declared {
    std::string prefix;
    std::size_t depth;  // of the element that declares it
  };

  void start(const char* name, const char** attributes);
  void end(const char* name);
  bool start_as_written(const char* name, const char** attributes);
  bool declare(const char* name, const char* uri);
  bool is_declared(std::string_view prefix) const;
  bool is_qualified_name(const char* name) const;
  void doubt();
  bool parsed(int status, std::string& err);

  void* parser_;
  XmlHandler& handler_;
  Names names_;
  std::size_t parsed_bytes_ = 0;
  bool finished_ = false;  // the whole document parsed
  // Names::as_written only.
  bool doubtful_ = false;
  std::size_t depth_ = 0;
  std::vector<Declared> declared_;
  std::vector<const char*> attributes_;  // an element's attributes without its declarations
};

}  // namespace bao_bao_2
