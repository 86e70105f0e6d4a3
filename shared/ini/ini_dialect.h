// A reader of INI text in the dialect of Python's configparser.ConfigParser()
// with its default settings. Text is UTF-8, with or without a byte-order mark
// (skipped, or on request taken as part of the first line, as Python reads a
// file opened with encoding "utf-8": a header behind it is then no header);
// lines end in LF, CR LF or a lone CR. Each line is stripped of blanks (those
// of utf8/blanks.h), then it is:
// - empty: inside a value it adds an empty line to it;
// - a comment, whose first character is "#" or ";" (also when indented); a "#"
//   or ";" later in a line belongs to the line;
// - a continuation, when it is indented more deeply than the line of the key
//   whose value is being read: it adds a line to the value (values are joined
//   with "\n", trailing empty lines dropped);
// - a section header "[" name "]", the name case-sensitive and as written,
//   reaching to the last "]" of the line (anything after it is ignored);
// - an entry, cut at its first "=" or ":" into key (lower-cased) and value.
// A section "DEFAULT" lends its keys to every other section: after the
// section's own keys, which win. Values are interpolated: "%%" is "%",
// "%(key)s" is the value of that key (lower-cased) in the same section or
// DEFAULT, itself interpolated, at most 10 values deep.
//
// Faults never stop the reading; each one names its line and whatever could
// be used is kept:
// - a line that is not valid UTF-8, that comes before the first section
//   header, or that is neither empty, comment, continuation, header nor entry
//   with a key (a key needs "=" or ":") is skipped; it ends the value being read;
// - a repeated section header (other than DEFAULT, whose blocks are merged):
//   its lines up to the next header are checked but their entries ignored;
// - a repeated key within a section: the first value is kept, the repeat and
//   its continuation lines are ignored;
// - a "%" not followed by "%" or "(key)s", an unknown interpolation key,
//   interpolation deeper than 10 values, or interpolation past its budget:
//   the key is left out of that section (the fault names the section, and has
//   the line of the key).
// The budget: interpolating one value may take at most 1 MiB of value text,
// and all values of the document together at most 64 MiB, every value counted
// each time it is taken (the key's own value and each reference followed). So
// references that fan out ("%(b)s%(b)s" in a, "%(c)s%(c)s" in b, ...) cost a
// fault, not the memory and time of an exponentially long value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// The most value text that the interpolation of one value may take, and that
// the interpolations of one document may take together.
inline constexpr std::size_t kMaxInterpolatedValue = std::size_t{1} << 20;
inline constexpr std::size_t kMaxInterpolatedDocument = std::size_t{64} << 20;

// One key of a section with its value, interpolated; `line` is the key's line.
struct Entry {
  std::string key;
  std::string value;
  int line = 0;
};

// A section (never DEFAULT itself): its keys in order, then DEFAULT's.
struct Section {
  std::string name;
  int line = 0;  // of its header
  std::vector<Entry> entries;
};

// A fault: its 1-based line and what is wrong.
struct Fault {
  int line = 0;
  std::string message;
  // For an entry left out because its value could not be expanded: its key
  // and section (the message quotes the value).
  std::string left_out_key;
  std::string left_out_section;
};

struct Document {
  std::vector<Section> sections;  // in file order
  std::vector<Fault> faults;      // by line
};

// What to do with a byte-order mark at the start of the text.
enum class ByteOrderMark { skip, keep };

// Reads `text`; never fails, faults are listed in the result.
Document read(std::string_view text, ByteOrderMark bom = ByteOrderMark::skip);

}  // namespace ini
