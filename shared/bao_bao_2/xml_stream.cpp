/*
 * Drives expat piece by piece: buffer() lends expat's own memory, parse_buffer() parses what the
 * caller put there, and the callbacks pass elements and text to the handler, with names cut to
 * their local part. A failure set by the handler, or a document type declaration, stops the parser
 * and comes out as `err` through parsed(). One spare parser is kept for each thread: the
 * constructor takes it and the destructor may put it back.
 */
#include "xml_stream.h"

#include <expat.h>

#include <utility>

#include "platform/thread_scratch.h"

namespace bao_bao_2 {
namespace {

// Must be the character that local_name() searches for: expat gives the name b in urn:x as
// "urn:x|b".
constexpr char namespace_separator = '|';

void stop_with(XML_Parser parser, XmlHandler& handler, const char* reason) {
  // The first reason is kept, as later ones may only follow from it.
  if (handler.failure.empty()) handler.failure = reason;
  XML_StopParser(parser, XML_FALSE);
}

// A document of up to this size leaves its parser, reset, to the next
// document of the thread: a reset parser keeps its buffer and its pools, so
// the next document needs no fresh memory to be allocated and touched.
constexpr std::size_t reused_parser_bytes = std::size_t(4) << 20;

// The parser kept for the next document of the thread.
struct SpareParser {
  XML_Parser parser = nullptr;
  ~SpareParser() {
    if (parser != nullptr) XML_ParserFree(parser);
  }
};

XML_Parser& spare_parser() { return platform::thread_scratch<SpareParser, SpareParser>().parser; }

}  // namespace

const char* find_attribute(const char** attributes, std::string_view local) {
  // Steps over name and value pairs. Null means absent; an attribute with an empty value gives an
  // empty string.
  for (const char** a = attributes; a[0] != nullptr; a += 2) {
    if (local_name(a[0]) == local) return a[1];
  }
  return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler) : handler_(handler) {
  // Emptying the slot keeps a second stream on the same thread from sharing this parser; it
  // creates its own.
  XML_Parser parser = std::exchange(spare_parser(), nullptr);
  if (parser == nullptr) parser = XML_ParserCreateNS("UTF-8", namespace_separator);
  parser_ = parser;
  if (parser == nullptr) return;
  // A reset clears the handlers and the user data, so they are set for every stream, reused parser
  // or not.
  XML_SetUserData(parser, this);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<XmlStream*>(data)->start(name, attributes);
      },
      [](void* data, const XML_Char* name) { static_cast<XmlStream*>(data)->end(name); });
  // expat may split one text over several calls, and `s` has no closing null. A failure set in
  // text() stops the parse at the next start or end tag.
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
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (parser == nullptr) return;
  XML_Parser& spare = spare_parser();
  // When two streams overlap, the first to end fills the slot and the other frees its parser.
  if (finished_ && parsed_bytes_ <= reused_parser_bytes && spare == nullptr && XML_ParserReset(parser, "UTF-8")) {
    spare = parser;
  } else {
    XML_ParserFree(parser);
  }
}

void XmlStream::start(const char* name, const char** attributes) {
  handler_.start(local_name(name), attributes);
  // After a stop here expat still reports the end of an empty element such as <a/>, so a handler
  // must bear an end() after its failure.
  if (!handler_.failure.empty()) XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

void XmlStream::end(const char* name) {
  handler_.end(local_name(name));
  if (!handler_.failure.empty()) XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

char* XmlStream::buffer(std::size_t size, std::string& err) {
  XML_Parser parser = static_cast<XML_Parser>(parser_);
  if (parser == nullptr) {
    err = "cannot create XML parser";
    return nullptr;
  }
  // The memory stays expat's, and `size` must fit an int.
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
  // The handler's reason goes first, as expat itself would only report that parsing was aborted.
  if (!handler_.failure.empty()) {
    err = handler_.failure;
  } else {
    err = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
          std::to_string(XML_GetCurrentLineNumber(parser));
  }
  return false;
}

}  // namespace bao_bao_2
