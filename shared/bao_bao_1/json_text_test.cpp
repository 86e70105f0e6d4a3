#include "json_text.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

std::string roundtrip(std::string text) {
  json::Value v;
  std::string err;
  EXPECT_TRUE(json::parse(text, v, err)) << err;
  return json::to_text(v);
}

TEST(JsonWrite, LayoutSortOrderAndLineEnds) {
  EXPECT_EQ(roundtrip(R"({"b": 1, "A": {"y": [], "x": {}}, "a": [true, null, "s"]})"),
            "{\r\n"
            "  \"A\": {\r\n"
            "    \"x\": {},\r\n"
            "    \"y\": []\r\n"
            "  },\r\n"
            "  \"a\": [\r\n"
            "    true,\r\n"
            "    null,\r\n"
            "    \"s\"\r\n"
            "  ],\r\n"
            "  \"b\": 1\r\n"
            "}");
  EXPECT_EQ(roundtrip("{}"), "{}");
  EXPECT_EQ(roundtrip("[]"), "[]");
  EXPECT_EQ(roundtrip("\"x\""), "\"x\"");
}

TEST(JsonWrite, EscapesOnlyWhatTheConventionsEscape) {
  struct Case {
    const char* json_in;   // as read
    const char* expected;  // as written
  };
  const Case cases[] = {
      {R"("tab\there")", R"("tab\there")"},
      {R"("\"q\" and \\")", R"("\"q\" and \\")"},
      {R"("a\/b/c")", R"("a/b/c")"},
      {R"("\b\f\n\r")", R"("\b\f\n\r")"},
      {R"("\u0001\u001F\u0000")", R"("\u0001\u001f\u0000")"},
      {R"("\u007f")", "\"\x7f\""},
      {R"("\u4e2d文")", R"("中文")"},
      {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
      {R"("é ü {0} %s <b>")", R"("é ü {0} %s <b>")"},
  };
  for (const Case& c : cases) EXPECT_EQ(roundtrip(c.json_in), c.expected) << c.json_in;
}

TEST(JsonWrite, EscapesAnywhereInLongTexts) {
  // The writer scans several bytes at a time: each special byte is put at
  // every position of a longer text.
  struct Case {
    std::string raw;      // as held in memory
    std::string written;  // as written
  };
  const Case cases[] = {
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"\n", "\\n"},
      {"\x01", "\\u0001"},
      {"\x1f", "\\u001f"},
      {"\xED\xB0\x80", "\\udc00"},
      {"\xED\xBF\xBF", "\\udfff"},
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},
      {"\xC3\xA9", "\xC3\xA9"},
      {" ", " "},
      {"\x7f", "\x7f"},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at <= 17; ++at) {
      const std::string before(at, 'a'), after(19 - at, 'b');
      EXPECT_EQ(json::to_text(json::Value::make_string(before + c.raw + after)),
                "\"" + before + c.written + after + "\"")
          << c.written << " at " << at;
    }
  }
}

TEST(JsonWrite, SortsNamesWithLongSharedPrefixesByCodePoint) {
  const std::vector<std::string> names = {"TT:HELP.ITEM_9",
                                          "TT:HELP.ITEM_10",
                                          "TT:HELP.ITEM_1",
                                          std::string("TT:HELP.ITEM_1\0", 15),
                                          "TT:HELP.ITEM_12345678b",
                                          "TT:HELP.ITEM_12345678a",
                                          "TT:HELP.ITEM_12345678",
                                          "TT:HELP.ITEM_\xC3\xA9",
                                          "TT:HELP.ITEM_\xE4\xB8\xAD",
                                          "TT:HELP.ITEM_12345679",
                                          "TT:HELP.ITEM_",
                                          "TT:HELP.ITEM_1234567"};
  json::Object object;
  for (const std::string& name : names) object.set(name, json::Value());
  std::vector<std::string> order(names);
  std::sort(order.begin(), order.end());  // bytes, which is code point order in UTF-8
  std::string expected = "{";
  for (std::size_t i = 0; i < order.size(); ++i) {
    expected += i ? ",\r\n  " : "\r\n  ";
    expected += json::to_text(json::Value::make_string(order[i])) + ": null";
  }
  expected += "\r\n}";
  EXPECT_EQ(json::to_text(object), expected);
}

// The marked text is the plain text; each member of the marked objects
// gets the place of its value's text, in the order written, and members of
// other objects get none.
TEST(JsonWrite, MarksWhereTheValuesOfMarkedObjectsLie) {
  json::Value doc;
  std::string err;
  std::string source = R"({"p": {"s": {"b": "B\"", "a": "\udc00x"}, "L": "en", "n": [1, {"q": 2}]}, "o": {"z": "Z"}})";
  ASSERT_TRUE(json::parse(source, doc, err)) << err;
  json::Object& p = doc.members().find("p")->members();
  const json::Object& s = p.find("s")->members();
  std::string text;
  std::vector<json::MarkedValue> places;
  json::append_text_marked(text, doc, {&s, &p}, places);
  EXPECT_EQ(text, json::to_text(doc));

  std::vector<std::string> seen;
  std::size_t last = 0;
  for (const json::MarkedValue& m : places) {
    EXPECT_LE(last, m.begin);
    last = m.begin;
    seen.push_back(std::to_string(m.object) + " " + m.member->key + " " + text.substr(m.begin, m.end - m.begin));
  }
  const std::vector<std::string> expected = {
      "1 L \"en\"",
      "1 n [\r\n      1,\r\n      {\r\n        \"q\": 2\r\n      }\r\n    ]",
      "1 s {\r\n      \"a\": \"\\udc00x\",\r\n      \"b\": \"B\\\"\"\r\n    }",
      "0 a \"\\udc00x\"",
      "0 b \"B\\\"\"",
  };
  EXPECT_EQ(seen, expected);

  // Nothing marked: the plain text, no places.
  std::string plain;
  std::vector<json::MarkedValue> none;
  json::append_text_marked(plain, doc, {}, none);
  EXPECT_EQ(plain, text);
  EXPECT_TRUE(none.empty());
}

TEST(JsonRead, KeepsNumberTextsAndMemberOrder) {
  std::string text = R"({"z": 1.50, "y": -0e+10, "x": 12345678901234567890123, "w": 1E2})";
  json::Value v;
  std::string err;
  ASSERT_TRUE(json::parse(text, v, err)) << err;
  std::string order;
  for (const json::Member& m : v.members()) order += m.key + "=" + m.value.text() + ";";
  EXPECT_EQ(order, "z=1.50;y=-0e+10;x=12345678901234567890123;w=1E2;");
}

TEST(JsonRead, RepeatedMemberKeepsLastValueAtFirstPlace) {
  std::string text = "{\"a\": 1,\r\"b\": 2,\n\"a\": 3\r\n}";
  json::Value v;
  std::string err;
  ASSERT_TRUE(json::parse(text, v, err)) << err;
  ASSERT_EQ(v.members().size(), 2u);
  EXPECT_EQ(v.members().begin()->key, "a");
  EXPECT_EQ(v.members().find("a")->text(), "3");
}

// Each refusal says where, and what is wrong in words a player can act on.
TEST(JsonRead, RejectsWhatIsNotOneJsonValueInUtf8) {
  using texts::JsonFault;
  const struct {
    std::string text;
    JsonFault fault;
    std::size_t at;
  } rejected[] = {
      {"\xEF\xBB\xBF{}", JsonFault::byte_order_mark, 0},
      {"{\"a\": \"\xC3\x28\"}", JsonFault::bad_encoding, 7},      // invalid UTF-8
      {"{\"a\": \"\xED\xA0\x80\"}", JsonFault::bad_encoding, 7},  // encoded surrogate
      {"{\"a\": 1", JsonFault::missing_comma_or_brace, 7},        // truncated
      {"{} {}", JsonFault::more_than_one, 3},
      {"", JsonFault::empty, 0},
      {std::string("{}\0{}", 5), JsonFault::nul_character, 2},  // NUL after the value
      {"{'a': 1}", JsonFault::missing_name, 1},                 // not JSON quotes
      {"{\"a\": NaN}", JsonFault::bad_value, 6},
      // Texts ending in a cut multi-byte character (once read past the buffer).
      {"\"-----\xF2", JsonFault::bad_encoding, 6},
      {"\"\xE4\xB8", JsonFault::bad_encoding, 1},
  };
  for (const auto& r : rejected) {
    std::string text = r.text;
    json::Value v;
    std::string err;
    EXPECT_FALSE(json::parse(text, v, err)) << r.text;
    EXPECT_EQ(err, texts::json_fault(r.fault, r.at)) << r.text;
  }
}

// A file is read a piece at a time: whatever a text is, read from a file it
// gives what the text parsed in memory gives, also where the fault or the
// value lies across the end of a piece (a piece is 1 MiB).
TEST(JsonFile, ReadsAsTheTextParsedInMemory) {
  test_support::TempDir dir;
  const std::string texts_to_read[] = {
      "\xEF\xBB\xBF{}",
      "{\"a\": \"\xC3\x28\"}",
      "{\"a\": 1",
      "{} {}",
      "",
      std::string("{}\0{}", 5),
      "{\"a\": NaN}",
      "\"\xE4\xB8",
      R"({"k": ["A", "中文"], "n": -1.5e3})",
  };
  const std::size_t piece = std::size_t(1) << 20;
  std::vector<std::string> cases;
  for (const std::string& t : texts_to_read) {
    cases.push_back(t);
    // Shifted so that the text starts just before, at and after the end of
    // the first piece.
    for (std::size_t blanks : {piece - 3, piece - 1, piece, piece + 2}) cases.push_back(std::string(blanks, ' ') + t);
  }
  // A long text whose multi-byte characters straddle the piece's end.
  std::string long_text = "{\"k\": \"";
  while (long_text.size() < piece + 16) long_text += "中";
  cases.push_back(long_text + "\"}");
  cases.push_back(long_text);  // cut short

  for (const std::string& text : cases) {
    const std::string path = dir / "f.locPak";
    test_support::write_text(path, text);
    std::string in_memory = text;
    json::Value from_text, from_file;
    std::string text_err, file_err;
    const bool parsed = json::parse(in_memory, from_text, text_err);
    const bool read = json::read_file(path, from_file, file_err);
    const std::string shown = text.substr(text.size() > 40 ? text.size() - 40 : 0);
    ASSERT_EQ(read, parsed) << shown << " (" << text.size() << " bytes): " << file_err;
    if (parsed) {
      EXPECT_EQ(json::to_text(from_file), json::to_text(from_text)) << shown;
    } else {
      EXPECT_EQ(file_err, texts::json_file_fault(path, text_err)) << shown;
    }
  }
}

TEST(JsonFile, WriteThenReadGivesTheSameText) {
  test_support::TempDir dir;
  std::string text = R"({"LocalisationPackage": {"Strings": {"k": "中文\t"}, "Language": "zh-CN"}, "Version": 3})";
  json::Value v;
  std::string err;
  ASSERT_TRUE(json::parse(text, v, err)) << err;
  ASSERT_TRUE(json::write_file(dir / "f.locPak", v, err)) << err;
  const std::string written = test_support::read_text(dir / "f.locPak");
  EXPECT_EQ(written,
            "{\r\n  \"LocalisationPackage\": {\r\n    \"Language\": \"zh-CN\",\r\n    \"Strings\": {\r\n"
            "      \"k\": \"中文\\t\"\r\n    }\r\n  },\r\n  \"Version\": 3\r\n}");
  json::Value again;
  ASSERT_TRUE(json::read_file(dir / "f.locPak", again, err)) << err;
  EXPECT_EQ(json::to_text(again), written);

  EXPECT_FALSE(json::read_file(dir / "missing.locPak", again, err));
  EXPECT_NE(err.find("missing.locPak"), std::string::npos) << err;
}

}  // namespace

namespace {

TEST(JsonRead, DeepNestingFailsTheReadInsteadOfExhaustingTheStack) {
  std::string deep = std::string(200000, '[') + std::string(200000, ']');
  json::Value v;
  std::string err;
  EXPECT_FALSE(json::parse(deep, v, err));
  EXPECT_NE(err.find("嵌套超过1000层"), std::string::npos) << err;
  std::string fine = std::string(1000, '[') + std::string(1000, ']');
  EXPECT_TRUE(json::parse(fine, v, err)) << err;
  EXPECT_EQ(json::to_text(v).substr(0, 6), "[\r\n  [");
}

}  // namespace

namespace {

// A text cut inside a multi-byte character fails the read; the text sits in
// a string of exactly its size, long enough to live on the heap, so a
// sanitizer build catches any step past it.
TEST(JsonRead, CutMultiByteCharacterFailsWithinTheBuffer) {
  const std::string characters[] = {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
  for (const std::string& c : characters) {
    for (std::size_t keep = 1; keep < c.size(); ++keep) {
      const std::string filler(20, 'a');
      for (const std::string& before : {"\"" + filler, "{\"k\": \"" + filler, "[\"" + filler}) {
        std::string text = before + c.substr(0, keep);
        text.shrink_to_fit();
        const std::string shown = text;
        json::Value v;
        std::string err;
        EXPECT_FALSE(json::parse(text, v, err)) << shown;
        EXPECT_EQ(err.rfind("不是有效的JSON（第", 0), 0u) << err;
        EXPECT_EQ(text.size(), shown.size()) << "the text keeps its length";
      }
    }
  }
}

// A lone low surrogate escape is kept, written back as its escape (so the
// file is valid UTF-8) and reads back the same; a lone high one is refused.
TEST(JsonRead, LoneSurrogatesRoundTrip) {
  struct Case {
    const char* read;
    const char* written;
  };
  const Case cases[] = {
      {R"(["\udc00"])", "[\r\n  \"\\udc00\"\r\n]"},
      {R"(["a\uDFFFb"])", "[\r\n  \"a\\udfffb\"\r\n]"},
      {R"(["\udc00\udc01"])", "[\r\n  \"\\udc00\\udc01\"\r\n]"},
      {R"({"\udc80": "x"})", "{\r\n  \"\\udc80\": \"x\"\r\n}"},
      {R"(["\ud83d\ude00 \ud7ff"])", "[\r\n  \"\xF0\x9F\x98\x80 \xED\x9F\xBF\"\r\n]"},  // pair and U+D7FF as themselves
  };
  for (const Case& c : cases) {
    std::string text = c.read;
    json::Value v;
    std::string err;
    ASSERT_TRUE(json::parse(text, v, err)) << c.read << ": " << err;
    const std::string written = json::to_text(v);
    EXPECT_EQ(written, c.written) << c.read;
    std::string again = written;
    json::Value reread;
    ASSERT_TRUE(json::parse(again, reread, err)) << written << ": " << err;
    EXPECT_EQ(json::to_text(reread), written) << c.read;
  }
  for (std::string text : {std::string(R"(["\ud800"])"), std::string(R"(["\ud800x"])")}) {
    json::Value v;
    std::string err;
    EXPECT_FALSE(json::parse(text, v, err)) << text;
  }
}

}  // namespace

namespace {

json::Object parsed_object(std::string text) {
  json::Value v;
  std::string err;
  EXPECT_TRUE(json::parse(text, v, err)) << err;
  return v.is_object() ? std::move(v.members()) : json::Object();
}

// Writing with kept member texts gives the bytes of a whole write after every
// kind of change between writes, each change marked.
TEST(JsonFile, WriteWithKeptMemberTextsGivesTheBytesOfAWholeWrite) {
  test_support::TempDir dir;
  const std::string whole = dir / "whole.json", kept_path = dir / "kept.json";
  json::MemberTexts kept;
  json::Object doc;
  std::string err;
  const auto same_bytes = [&](const char* step) {
    ASSERT_TRUE(json::write_file(whole, doc, err)) << err;
    ASSERT_TRUE(json::write_file(kept_path, doc, kept, err)) << err;
    EXPECT_EQ(test_support::read_text(kept_path), test_support::read_text(whole)) << step;
  };
  same_bytes("empty");
  doc = parsed_object(R"({"p": {"b": ["B", "乙"], "a": ["A", "甲"]}, "n": 3, "e\"\n": {}})");
  same_bytes("first write");
  doc.find("p")->members().set("c", json::Value::make_pair("C", "丙\t"));
  json::mark_changed(kept, "p");
  same_bytes("a member changed");
  doc.set("m", json::Value::make_object(parsed_object(R"({"x": "y"})")));
  doc.set("A", json::Value::make_string("first in order"));
  same_bytes("members added before, between and after");
  // One member larger than the chunks the writer hands to the file.
  std::string large(3 << 20, 'x');
  doc.find("m")->members().set("x", json::Value::make_string(large));
  json::mark_changed(kept, "m");
  same_bytes("a member larger than a chunk");
  doc = parsed_object(R"({"p": {"a": ["A", "甲"]}, "z": null})");
  json::mark_changed(kept, "p");
  same_bytes("members gone");
  doc = json::Object();
  same_bytes("empty again");
  EXPECT_TRUE(kept.text.empty());
  // The files replaced are gone once their removal is done.
  if (kept.removal.joinable()) kept.removal.join();
  EXPECT_EQ(test_support::file_snapshot(dir.path()).size(), 2u);
}

}  // namespace
