#include "xml_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bao_bao_2::XmlStream;

// Writes down what a handler sees: elements with their attributes by local
// name, and text.
class Recorder : public bao_bao_2::XmlHandler {
 public:
  std::string seen;
  void start(std::string_view name, const char** attributes) override {
    seen += "<" + std::string(name);
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
      seen += " " + std::string(bao_bao_2::local_name(a[0])) + "=" + a[1];
    }
    seen += ">";
  }
  void end(std::string_view name) override { seen += "</" + std::string(name) + ">"; }
  void text(std::string_view piece) override { seen.append(piece); }
};

struct Parse {
  bool ok;
  std::string seen;
  std::string err;
};

Parse parse(const std::string& document, XmlStream::Names names) {
  Recorder recorder;
  XmlStream stream(recorder, names);
  Parse p;
  char* room = stream.buffer(document.size(), p.err);
  p.ok = room != nullptr;
  if (p.ok) {
    document.copy(room, document.size());
    p.ok = stream.parse_buffer(document.size(), true, p.err);
  }
  p.seen = recorder.seen;
  return p;
}

// Reading names as written stands in for namespace processing only where it
// cannot make a difference: what it reads through, the handler sees as with
// namespace processing; it stops at whatever namespace processing might
// judge otherwise.
TEST(XmlStream, NamesAsWrittenReadWhatNamespaceProcessingWould) {
  struct Case {
    const char* document;
    bool read_through;
  };
  const Case cases[] = {
      {"<sst count=\"1\"><si><t>a</t></si></sst>", true},
      // A spreadsheet program's declarations and prefixes; the prefix xml
      // needs no declaration.
      {"<worksheet xmlns=\"urn:main\" xmlns:mc=\"urn:mc\" mc:Ignorable=\"x14ac\" xmlns:x14ac=\"urn:x14ac\">"
       "<row r=\"1\" x14ac:dyDescent=\"0.25\"><c r=\"A1\"><is><t xml:space=\"preserve\"> a </t></is></c></row>"
       "</worksheet>",
       true},
      {"<x:a xmlns:x=\"urn:x\"><x:b x:c=\"1\" c=\"2\"/></x:a>", true},
      {"<a><b xmlns:p=\"urn:p\" p:c=\"1\"><p:d/></b></a>", true},
      {"<a xmlns=\"\"><b/></a>", true},
      // What namespace processing refuses.
      {"<a><b xmlns:p=\"urn:p\"/><c p:d=\"1\"/></a>", false},
      {"<a><p:b/></a>", false},
      {"<a p:b=\"1\"/>", false},
      {"<a xmlns:p=\"\"/>", false},
      {"<a xmlns:xmlns=\"urn:x\"/>", false},
      {"<a xmlns:xml=\"urn:x\"/>", false},
      {"<a xmlns=\"http://www.w3.org/2000/xmlns/\"/>", false},
      {"<a xmlns:p=\"urn:a|b\"/>", false},
      {"<a xmlns:p=\"urn:p\" p:b:c=\"1\"/>", false},
      {"<a xmlns:p=\"urn:p\" p:1=\"1\"/>", false},
      {"<a xmlns:p=\"urn:p\"><:b/></a>", false},
      {"<a xmlns:p=\"urn:p\" xmlns:q=\"urn:p\" p:b=\"1\" q:b=\"2\"/>", false},
      {"<a><?p:i x?></a>", false},
      // What namespace processing reads, left to it all the same.
      {"<a xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" p:b=\"1\" q:b=\"2\"/>", false},
      {"<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"/>", false},
  };
  for (const Case& c : cases) {
    const Parse resolved = parse(c.document, XmlStream::Names::resolved);
    const Parse as_written = parse(c.document, XmlStream::Names::as_written);
    EXPECT_EQ(as_written.ok, c.read_through) << c.document << ": " << as_written.err;
    if (as_written.ok) {
      EXPECT_TRUE(resolved.ok) << c.document << ": " << resolved.err;
      EXPECT_EQ(as_written.seen, resolved.seen) << c.document;
    }
  }
}

}  // namespace
