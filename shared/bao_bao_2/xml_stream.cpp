#include "xml_stream.h"

#include <expat.h>

#include <cstring>
#include <utility>

#include "platform/thread_scratch.h"

namespace bao_bao_2 {
namespace {

constexpr char namespace_separator = '|';

void stop_with(XML_Parser parser, XmlHandler& handler, const char* reason) {
  if (handler.failure.empty()) handler.failure = reason;
  XML_StopParser(parser, XML_FALSE);
}

// The local part of an element name that expat gave with namespace
// processing: after the '|' of "namespace-uri|local".
std::string_view local_of_expanded(const char* name) {
  const char* bar = std::strrchr(name, namespace_separator);
  return bar != nullptr ? std::string_view(bar + 1) : std::string_view(name);
}

// The ':' in a name as written, or null. Names are short: a loop beats a call.
const char* colon_in(const char* name) {
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c == ':') return c;
  }
  return nullptr;
}

// "xmlns" or "xmlns:…": a namespace declaration, not an attribute.
bool is_declaration(const char* name) {
  return name[0] == 'x' && std::strncmp(name, "xmlns", 5) == 0 && (name[5] == '\0' || name[5] == ':');
}

// A character that may begin the local part of a qualified name; only the
// ASCII ones count, the rest are left to namespace processing.
bool starts_local_part(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A document of up to this size leaves its parser, reset, to the next
// document of the thread: a reset parser keeps its buffer and its pools, so
// the next document needs no fresh memory to be allocated and touched.
constexpr std::size_t reused_parser_bytes = std::size_t(4) << 20;

// The parsers kept for the next document, one of each kind.
struct SpareParsers {
  XML_Parser parsers[2] = {nullptr, nullptr};
  ~SpareParsers() {
    for (XML_Parser p : parsers) {
      if (p != nullptr) XML_ParserFree(p);
    }
  }
};

XML_Parser& spare_parser(XmlStream::Names names) {
  SpareParsers& spare = platform::thread_scratch<SpareParsers, SpareParsers>();
  return spare.parsers[names == XmlStream::Names::resolved ? 0 : 1];
}

}  // namespace

const char* find_attribute(const char** attributes, std::string_view local) {
  for (const char** a = attributes; a[0] != nullptr; a += 2) {
    if (local_name(a[0]) == local) return a[1];
  }
  return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler, Names names) : handler_(handler), names_(names) {
  XML_Parser parser = std::exchange(spare_parser(names), nullptr);
  if (parser == nullptr) {
    parser = names == Names::resolved ? XML_ParserCreateNS("UTF-8", namespace_separator) : XML_ParserCreate("UTF-8");
  }
  parser_ = parser;
  if (parser == nullptr) return;
  XML_SetUserData(parser, this);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<XmlStream*>(data)->start(name, attributes);
      },
      [](void* data, const XML_Char* name) { static_cast<XmlStream*>(data)->end(name); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
    auto* self = static_cast<XmlStream*>(data);
    self->handler_.text(std::string_view(s, static_cast<std::size_t>(len)));
  });
  XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* self = static_cast<XmlStream*>(data);
    stop_with(static_cast<XML_Parser>(self->parser_), self->handler_, "document type declarations are not allowed");
  });
  if (names == Names::as_written) {
    // Namespace processing refuses a processing instruction whose target has a ':'.
    XML_SetProcessingInstructionHandler(parser, [](void* data, const XML_Char* target, const XML_Char*) {
      if (colon_in(target) != nullptr) static_cast<XmlStream*>(data)->doubt();
    });
  }
}

XmlStream::~XmlStream() {
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (parser == nullptr) return;
  XML_Parser& spare = spare_parser(names_);
  if (finished_ && parsed_bytes_ <= reused_parser_bytes && spare == nullptr && XML_ParserReset(parser, "UTF-8")) {
    spare = parser;
  } else {
    XML_ParserFree(parser);
  }
}

void XmlStream::start(const char* name, const char** attributes) {
  if (names_ == Names::resolved) {
    handler_.start(local_of_expanded(name), attributes);
  } else if (!start_as_written(name, attributes)) {
    doubt();
    return;
  }
  if (!handler_.failure.empty()) XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

void XmlStream::end(const char* name) {
  if (names_ == Names::resolved) {
    handler_.end(local_of_expanded(name));
  } else {
    handler_.end(local_name(name));
    while (!declared_.empty() && declared_.back().depth == depth_) declared_.pop_back();
    if (depth_ > 0) --depth_;
  }
  if (!handler_.failure.empty()) XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

bool XmlStream::start_as_written(const char* name, const char** attributes) {
  ++depth_;
  // The declarations first: they hold for the element's own name and
  // attributes wherever they stand.
  bool declares = false;
  bool prefixed = false;
  for (const char** a = attributes; a[0] != nullptr; a += 2) {
    if (is_declaration(a[0])) {
      declares = true;
      if (!declare(a[0], a[1])) return false;
    } else if (colon_in(a[0]) != nullptr) {
      prefixed = true;
    }
  }
  if (prefixed) {
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
      if (is_declaration(a[0]) || colon_in(a[0]) == nullptr) continue;
      if (!is_qualified_name(a[0])) return false;
      // Two prefixes of one namespace would make these one attribute.
      for (const char** b = attributes; b != a; b += 2) {
        if (!is_declaration(b[0]) && colon_in(b[0]) != nullptr && local_name(a[0]) == local_name(b[0])) return false;
      }
    }
  }
  if (colon_in(name) != nullptr && !is_qualified_name(name)) return false;
  if (declares) {
    attributes_.clear();
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
      if (is_declaration(a[0])) continue;
      attributes_.push_back(a[0]);
      attributes_.push_back(a[1]);
    }
    attributes_.push_back(nullptr);
    attributes = attributes_.data();
  }
  handler_.start(local_name(name), attributes);
  return true;
}

bool XmlStream::declare(const char* name, const char* uri) {
  const std::string_view value = uri;
  if (value.find(namespace_separator) != std::string_view::npos) return false;
  if (value == "http://www.w3.org/XML/1998/namespace" || value == "http://www.w3.org/2000/xmlns/") return false;
  if (name[5] == '\0') return true;  // the default namespace: no prefix to keep
  const char* prefix = name + 6;
  if (value.empty() || !starts_local_part(prefix[0]) || colon_in(prefix) != nullptr) return false;
  if (std::strcmp(prefix, "xml") == 0 || std::strcmp(prefix, "xmlns") == 0) return false;
  declared_.push_back({prefix, depth_});
  return true;
}

bool XmlStream::is_declared(std::string_view prefix) const {
  if (prefix == "xml") return true;  // bound without a declaration
  for (auto d = declared_.rbegin(); d != declared_.rend(); ++d) {
    if (d->prefix == prefix) return true;
  }
  return false;
}

// "prefix:local" with one ':' and a declared prefix.
bool XmlStream::is_qualified_name(const char* name) const {
  const char* colon = colon_in(name);
  if (colon == name || !starts_local_part(colon[1]) || colon_in(colon + 1) != nullptr) return false;
  return is_declared(std::string_view(name, static_cast<std::size_t>(colon - name)));
}

void XmlStream::doubt() {
  doubtful_ = true;
  XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

char* XmlStream::buffer(std::size_t size, std::string& err) {
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (parser == nullptr) {
    err = "cannot create XML parser";
    return nullptr;
  }
  void* room = XML_GetBuffer(parser, static_cast<int>(size));
  if (room == nullptr) err = XML_ErrorString(XML_GetErrorCode(parser));
  return static_cast<char*>(room);
}

bool XmlStream::parse_buffer(std::size_t size, bool last, std::string& err) {
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (parser == nullptr) {
    err = "cannot create XML parser";
    return false;
  }
  parsed_bytes_ += size;
  const bool ok = parsed(XML_ParseBuffer(parser, static_cast<int>(size), last ? XML_TRUE : XML_FALSE), err);
  finished_ = ok && last;
  return ok;
}

bool XmlStream::parsed(int status, std::string& err) {
  if (status == XML_STATUS_OK) return true;
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (doubtful_) {
    err = "names that need namespace processing";
  } else if (!handler_.failure.empty()) {
    err = handler_.failure;
  } else {
    err = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
          std::to_string(XML_GetCurrentLineNumber(parser));
  }
  return false;
}

}  // namespace bao_bao_2
