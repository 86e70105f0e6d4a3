// Streaming XML parsing with expat for the workbook reader: the document is
// fed in chunks, and a handler sees each element by its local name (the
// namespace prefix, whatever it is, taken off), its attributes and its text.
//
// Documents with a document type declaration are refused, so no entity can
// be defined, let alone expanded.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace bao_bao_2 {

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `attributes` is expat's list: name, value, name, value, …, null, without
  // the namespace declarations. A prefixed attribute name is
  // "namespace-uri|local".
  virtual void start(std::string_view local_name, const char** attributes) = 0;
  virtual void end(std::string_view local_name) = 0;
  virtual void text(std::string_view piece) = 0;
  // A handler sets this to stop the parse with its own reason.
  std::string failure;
};

// The local part of an element or attribute name as expat gives it: after
// the namespace and its '|'. An element's name holds its whole namespace:
// the library's search from the end beats a loop over it.
inline std::string_view local_name(const char* name) {
  const char* bar = std::strrchr(name, '|');
  return bar != nullptr ? std::string_view(bar + 1) : std::string_view(name);
}

// The value of the first attribute whose local name is `local`, or null.
const char* find_attribute(const char** attributes, std::string_view local);

// Feeds a document to `handler` piece by piece.
class XmlStream {
 public:
  explicit XmlStream(XmlHandler& handler);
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
  void start(const char* name, const char** attributes);
  void end(const char* name);
  bool parsed(int status, std::string& err);

  void* parser_;
  XmlHandler& handler_;
  std::size_t parsed_bytes_ = 0;
  bool finished_ = false;  // the whole document parsed
};

}  // namespace bao_bao_2
