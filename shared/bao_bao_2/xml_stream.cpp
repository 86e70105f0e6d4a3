#include "xml_stream.h"

#include <expat.h>

#include <cstring>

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

}  // namespace

// Attribute names are short: one pass over them.
std::string_view local_name(const char* name) {
  const char* local = name;
  const char* end = name;
  for (; *end != '\0'; ++end) {
    if (*end == namespace_separator || *end == ':') local = end + 1;
  }
  return std::string_view(local, static_cast<std::size_t>(end - local));
}

const char* find_attribute(const char** attributes, std::string_view local) {
  for (const char** a = attributes; a[0] != nullptr; a += 2) {
    if (local_name(a[0]) == local) return a[1];
  }
  return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler) : handler_(handler) {
  XML_Parser parser = XML_ParserCreateNS("UTF-8", namespace_separator);
  parser_ = parser;
  if (parser == nullptr) return;
  XML_SetUserData(parser, this);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<XmlStream*>(data);
        self->handler_.start(local_of_expanded(name), attributes);
        if (!self->handler_.failure.empty()) XML_StopParser(static_cast<XML_Parser>(self->parser_), XML_FALSE);
      },
      [](void* data, const XML_Char* name) {
        auto* self = static_cast<XmlStream*>(data);
        self->handler_.end(local_of_expanded(name));
        if (!self->handler_.failure.empty()) XML_StopParser(static_cast<XML_Parser>(self->parser_), XML_FALSE);
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
    auto* self = static_cast<XmlStream*>(data);
    self->handler_.text(std::string_view(s, static_cast<std::size_t>(len)));
  });
  XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* self = static_cast<XmlStream*>(data);
    stop_with(static_cast<XML_Parser>(self->parser_), self->handler_, "document type declarations are not allowed");
  });
}

XmlStream::~XmlStream() {
  if (parser_ != nullptr) XML_ParserFree(static_cast<XML_Parser>(parser_));
}

bool XmlStream::feed(const char* data, std::size_t size, bool last, std::string& err) {
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (parser == nullptr) {
    err = "cannot create XML parser";
    return false;
  }
  constexpr std::size_t max_piece = 1 << 20;
  do {
    const std::size_t piece = size < max_piece ? size : max_piece;
    const bool final_piece = last && piece == size;
    if (XML_Parse(parser, data, static_cast<int>(piece), final_piece ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      if (!handler_.failure.empty()) {
        err = handler_.failure;
      } else {
        err = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
              std::to_string(XML_GetCurrentLineNumber(parser));
      }
      return false;
    }
    data += piece;
    size -= piece;
  } while (size > 0);
  return true;
}

}  // namespace bao_bao_2
