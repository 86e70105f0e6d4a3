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

namespace bao_bao_2 {

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `attributes` is expat's list: name, value, name, value, …, null. A
  // namespaced attribute name is "namespace-uri|local".
  virtual void start(std::string_view local_name, const char** attributes) = 0;
  virtual void end(std::string_view local_name) = 0;
  virtual void text(std::string_view piece) = 0;
  // A handler sets this to stop the parse with its own reason.
  std::string failure;
};

// The local part of an element or attribute name: after the namespace and
// its '|', or after a prefix and its ':'.
std::string_view local_name(const char* name);

// The value of the first attribute whose local name is `local`, or null.
const char* find_attribute(const char** attributes, std::string_view local);

// Feeds a document to `handler` piece by piece.
class XmlStream {
 public:
  explicit XmlStream(XmlHandler& handler);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Parses the next piece; `last` marks the end of the document. False, with
  // `err`, when the XML is malformed or the handler failed.
  bool feed(const char* data, std::size_t size, bool last, std::string& err);

 private:
  void* parser_;
  XmlHandler& handler_;
};

}  // namespace bao_bao_2
