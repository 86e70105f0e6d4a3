#include "ini_dialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/texts.h"

namespace {

// The sections as "[name] key=value; key=value;" lines.
std::string shown(const ini::Document& doc) {
  std::string out;
  for (const ini::Section& section : doc.sections) {
    out += "[" + section.name + "]";
    for (const ini::Entry& entry : section.entries) out += " " + entry.key + "=" + entry.value + ";";
    out += "\n";
  }
  return out;
}

// The faults as "LINE: message" lines.
std::string shown_faults(const ini::Document& doc) {
  std::string out;
  for (const ini::Fault& fault : doc.faults) out += std::to_string(fault.line) + ": " + fault.message + "\n";
  return out;
}

struct Case {
  std::string text;
  std::string expected;
};

TEST(IniDialect, ReadsTheDialect) {
  const Case cases[] = {
      // Entries with "=" or ":", the first one ending the key.
      {"[s]\nkey = value\nk2: v2\n", "[s] key=value; k2=v2;\n"},
      {"[s]\na = b = c\nx : y = z\nu=v:w\n", "[s] a=b = c; x=y = z; u=v:w;\n"},
      // Blanks around keys and values dropped, keys lower-cased, section names kept.
      {"[Sec]\n  KeY  =  Va lue  \n", "[Sec] key=Va lue;\n"},
      {"[s]\n\u3000\u00C4Bc\u3000=\u3000x\u00A0\n\u0130 = y\n\uFF21 = z\n", "[s] \u00E4bc=x; i\u0307=y; \uFF41=z;\n"},
      // Full-line comments only, also indented.
      {"# c\n; c\n[s]\n  # indented\n\t; too\na = 1 # not a comment ; nor this\n",
       "[s] a=1 # not a comment ; nor this;\n"},
      // Empty values.
      {"[s]\na =\nb:\n", "[s] a=; b=;\n"},
      // Continuation lines: deeper indentation, inner empty lines kept, trailing ones dropped.
      {"[s]\na = one\n  two\n\n   three\n\n \t\nb = x\n", "[s] a=one\ntwo\n\nthree; b=x;\n"},
      {"[s]\na = one\n  # comment\n  two\n", "[s] a=one\ntwo;\n"},
      {"[s]\na =\n  x\n", "[s] a=\nx;\n"},
      {"[s]\n  a = 1\n  b = 2\n   c\n", "[s] a=1; b=2\nc;\n"},
      {"[s]\n\ta = 1\n  b\n", "[s] a=1\nb;\n"},
      {"[s]\na = 1\n  [t]\n  k = v\n", "[s] a=1\n[t]\nk = v;\n"},
      {"[s]\n  [t]\nb = 1\n", "[s]\n[t] b=1;\n"},
      // Section headers reach to the last "]".
      {"[a]b] tail\nk = 1\n[ x ]\n[a = b]\n", "[a]b] k=1;\n[ x ]\n[a = b]\n"},
      {"[s]\n[]=x\n", "[s] []=x;\n"},
      // DEFAULT: its keys after a section's own, which win; "[default]" is a section.
      {"[s]\nb = own\na = 1\n[DEFAULT]\nb = def\nc = 3\n[t]\n", "[s] b=own; a=1; c=3;\n[t] b=def; c=3;\n"},
      {"[default]\na = 1\n[s]\n", "[default] a=1;\n[s]\n"},
      {"[DEFAULT]\na = 1\n[s]\n[DEFAULT]\nb = 2\n", "[s] a=1; b=2;\n"},
      // Interpolation.
      {"[s]\npct = 100%%\nbase = C:\\x\npath = %(BASE)s/%(name)s\nname = n%(pct)s\n",
       "[s] pct=100%; base=C:\\x; path=C:\\x/n100%; name=n100%;\n"},
      {"[DEFAULT]\ndir = d\nfile = %(dir)s/f\n[s]\ndir = own\n[t]\n",
       "[s] dir=own; file=own/f;\n[t] dir=d; file=d/f;\n"},
      // Byte-order mark, CR LF and lone CR.
      {"\xEF\xBB\xBF[s]\r\na = 1\r\n  2\rb = 3", "[s] a=1\n2; b=3;\n"},
  };
  for (const Case& c : cases) {
    const ini::Document doc = ini::read(c.text);
    EXPECT_EQ(shown(doc), c.expected) << c.text;
    EXPECT_EQ(shown_faults(doc), "") << c.text;
  }
}

TEST(IniDialect, KeepsLinesOfSectionsAndKeys) {
  const ini::Document doc = ini::read("[s]\n\na = 1\n[DEFAULT]\nb = 2\n");
  ASSERT_EQ(doc.sections.size(), 1u);
  EXPECT_EQ(doc.sections[0].line, 1);
  ASSERT_EQ(doc.sections[0].entries.size(), 2u);
  EXPECT_EQ(doc.sections[0].entries[0].line, 3);
  EXPECT_EQ(doc.sections[0].entries[1].line, 5);
}

struct FaultCase {
  std::string text;
  std::string faults;  // "LINE: message" lines
  std::string usable;  // as shown()
};

// One line of shown_faults().
std::string at(int line, const std::string& message) { return std::to_string(line) + ": " + message + "\n"; }

std::string left_out(int line, const std::string& key, const std::string& section, const std::string& why) {
  return at(line, texts::ini_entry_left_out(key, section, why));
}

TEST(IniDialect, ReportsFaultsAndKeepsWhatCanBeUsed) {
  using namespace texts;
  const FaultCase cases[] = {
      {"a = 1\n[s]\nb = 2\n", at(1, ini_no_section_header()), "[s] b=2;\n"},
      {"[s]\na = 1\n[t]\n[s]\na = 2\nc = 3\njunk\n[u]\nd = 4\n",
       at(4, ini_section_repeated("s", 1)) + at(7, ini_not_an_entry()), "[s] a=1;\n[t]\n[u] d=4;\n"},
      {"[s]\na = 1\nA = 2\n  more\nb = 3\n", at(3, ini_key_repeated("a", "s", 2)), "[s] a=1; b=3;\n"},
      {"[DEFAULT]\na = 1\n[s]\n[DEFAULT]\na = 2\n", at(5, ini_key_repeated("a", "DEFAULT", 2)), "[s] a=1;\n"},
      // A faulty line ends the value before it.
      {"[s]\na = 1\njunk\n  x = 2\n", at(3, ini_not_an_entry()), "[s] a=1; x=2;\n"},
      {"[s]\n= 1\n : 2\nb = 3\n", at(2, ini_no_key('=')) + at(3, ini_no_key(':')), "[s] b=3;\n"},
      {"[s]\na = \xFF\nb = 1\n  \xC0\x80\n  2\n",
       at(2, ini_invalid_utf8()) + at(4, ini_invalid_utf8()) + at(5, ini_not_an_entry()), "[s] b=1;\n"},
      // Interpolation faults leave the key out of its section.
      {"[s]\na = 50%\nb = ok\nc = %d\n",
       left_out(2, "a", "s", ini_lone_percent()) + left_out(4, "c", "s", ini_lone_percent()), "[s] b=ok;\n"},
      {"[s]\na = %(b)d\nb = 1\nc = %()s\nd = %(b\n",
       left_out(2, "a", "s", ini_bad_reference("%(b)d")) + left_out(4, "c", "s", ini_bad_reference("%()s")) +
           left_out(5, "d", "s", ini_bad_reference("%(b")),
       "[s] b=1;\n"},
      {"[s]\na = %(nope)s\njunk\n", left_out(2, "a", "s", ini_unknown_reference("nope")) + at(3, ini_not_an_entry()),
       "[s]\n"},
      {"[DEFAULT]\np = %(base)s/x\n[s]\nbase = b\n[t]\n", left_out(2, "p", "t", ini_unknown_reference("base")),
       "[s] base=b; p=b/x;\n[t]\n"},
      {"[s]\na = %(a)s\nb = %(a)s\n",
       left_out(2, "a", "s", ini_references_too_deep(10)) + left_out(3, "b", "s", ini_references_too_deep(10)),
       "[s]\n"},
  };
  for (const FaultCase& c : cases) {
    const ini::Document doc = ini::read(c.text);
    EXPECT_EQ(shown_faults(doc), c.faults) << c.text;
    EXPECT_EQ(shown(doc), c.usable) << c.text;
  }
}

TEST(IniDialect, InterpolatesTenValuesDeep) {
  // k1 refers to k2, …, k10 to k11; k11 is the eleventh value when it holds a "%".
  std::string chain = "[s]\n";
  for (int i = 1; i <= 10; ++i) chain += "k" + std::to_string(i) + " = %(k" + std::to_string(i + 1) + ")s\n";
  const ini::Document plain = ini::read(chain + "k11 = end\n");
  EXPECT_EQ(shown_faults(plain), "");
  ASSERT_FALSE(plain.sections[0].entries.empty());
  EXPECT_EQ(plain.sections[0].entries[0].value, "end");

  const ini::Document deep = ini::read(chain + "k11 = 100%%\n");
  EXPECT_EQ(shown_faults(deep), left_out(2, "k1", "s", texts::ini_references_too_deep(10)));
  EXPECT_EQ(deep.faults[0].left_out_key, "k1");
  EXPECT_EQ(deep.faults[0].left_out_section, "s");
  ASSERT_FALSE(deep.sections[0].entries.empty());
  EXPECT_EQ(deep.sections[0].entries[0].key, "k2");
  EXPECT_EQ(deep.sections[0].entries[0].value, "100%");
}

// A byte-order mark that is kept is part of the first line: a header behind
// it is no header, so nothing before the next header is read.
TEST(IniDialect, KeptByteOrderMarkHidesTheFirstHeader) {
  const std::string text = "\xEF\xBB\xBF[user]\napp_id = 1\n[other]\nk = v\n";
  const ini::Document kept = ini::read(text, ini::ByteOrderMark::keep);
  EXPECT_EQ(shown(kept), "[other] k=v;\n");
  EXPECT_EQ(shown_faults(kept), at(1, texts::ini_no_section_header()) + at(2, texts::ini_no_section_header()));
  EXPECT_EQ(shown(ini::read(text, ini::ByteOrderMark::skip)), "[user] app_id=1;\n[other] k=v;\n");
}

// `count` references to `key`, end to end.
std::string references(const std::string& key, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "%(" + key + ")s";
  return text;
}

// A small configuration whose references fan out once took all memory: each
// level held the one below several times, ten levels deep. Now a value may
// expand to at most 1 MiB, references to empty values count their own text,
// and the other keys stay.
TEST(IniDialect, ReferencesThatFanOutAreCapped) {
  struct Level {
    std::string key;
    std::size_t length;  // of the value, when kept
  };
  struct FanCase {
    std::string base;  // k0's value
    int fan;           // references of each level to the one below
    std::vector<Level> kept;
    std::vector<std::string> left_out;
  };
  const FanCase cases[] = {
      // 64 bytes times 8 per level: k4 is 256 KiB, k5 would be 2 MiB.
      {std::string(64, 'x'),
       8,
       {{"k0", 64}, {"k1", 512}, {"k2", 4096}, {"k3", 32768}, {"k4", 262144}},
       {"k5", "k6", "k7", "k8", "k9"}},
      // Empty values never grow, but 20^9 references would never end.
      {"", 20, {{"k0", 0}, {"k1", 0}, {"k2", 0}, {"k3", 0}, {"k4", 0}}, {"k5", "k6", "k7", "k8", "k9"}},
  };
  for (const FanCase& c : cases) {
    std::string text = "[s]\nk0 = " + c.base + "\n";
    for (int i = 1; i <= 9; ++i)
      text += "k" + std::to_string(i) + " = " + references("k" + std::to_string(i - 1), c.fan) + "\n";
    text += "other = %(k1)s.\n";
    const ini::Document doc = ini::read(text);
    std::string faults;
    for (const std::string& key : c.left_out)
      faults += left_out(std::stoi(key.substr(1)) + 2, key, "s", texts::ini_value_too_long(1048576));
    EXPECT_EQ(shown_faults(doc), faults) << c.fan;
    ASSERT_EQ(doc.sections.size(), 1u);
    const std::vector<ini::Entry>& entries = doc.sections[0].entries;
    ASSERT_EQ(entries.size(), c.kept.size() + 1) << c.fan;
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(entries[i].key, c.kept[i].key);
      EXPECT_EQ(entries[i].value, std::string(c.kept[i].length, c.base.empty() ? ' ' : 'x')) << c.kept[i].key;
    }
    EXPECT_EQ(entries.back().key, "other");
    EXPECT_EQ(entries.back().value.size(), c.kept[1].length + 1);
  }
}

// Many sections that each stay under the cap of one value still cannot take
// the memory of the whole document: together they expand to at most 64 MiB,
// then further keys are left out.
TEST(IniDialect, AllInterpolationsOfADocumentAreCapped) {
  // k4 expands to about 1000 KB, the five DEFAULT keys of a section together
  // to about 1.6 MB; 45 sections would be over 70 MB.
  std::string text = "[DEFAULT]\nb = " + std::string(1000, 'x') + "\nk1 = " + references("b", 8) +
                     "\nk2 = " + references("k1", 8) + "\nk3 = " + references("k2", 8) +
                     "\nk4 = " + references("k3", 2) + "\n";
  for (int i = 1; i <= 45; ++i) text += "[s" + std::to_string(i) + "]\n";
  const ini::Document doc = ini::read(text);
  ASSERT_EQ(doc.sections.size(), 45u);
  std::size_t total = 0;
  for (const ini::Section& section : doc.sections)
    for (const ini::Entry& entry : section.entries) total += entry.value.size();
  EXPECT_LE(total, ini::kMaxInterpolatedDocument);
  EXPECT_EQ(doc.sections.front().entries.size(), 5u);
  EXPECT_LT(doc.sections.back().entries.size(), 5u);
  ASSERT_FALSE(doc.faults.empty());
  EXPECT_EQ(doc.faults.front().message,
            texts::ini_entry_left_out(doc.faults.front().left_out_key, doc.faults.front().left_out_section,
                                      texts::ini_file_too_long(67108864)));
}

}  // namespace
