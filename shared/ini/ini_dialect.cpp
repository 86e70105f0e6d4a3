#include "ini_dialect.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "ini_chars.h"
#include "utf8/blanks.h"
#include "texts/texts.h"

namespace ini {
namespace {

constexpr std::string_view kDefault = "DEFAULT";
constexpr int kMaxDepth = 10;

// An entry as read: its value still in lines, not interpolated.
struct RawEntry {
  std::string key;
  std::vector<std::string> lines;
  int line = 0;
};

struct RawSection {
  std::string name;
  int line = 0;
  std::vector<RawEntry> entries;

  const RawEntry* find(std::string_view key) const {
    for (const RawEntry& e : entries)
      if (e.key == key) return &e;
    return nullptr;
  }
};

// The lines of `text` without their ends, after a leading byte-order mark
// when `bom` says to skip it.
std::vector<std::string_view> split_lines(std::string_view text, ByteOrderMark bom) {
  if (bom == ByteOrderMark::skip && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The position of the "]" ending a section header in `line` (stripped), or 0
// when the line is no header.
std::size_t header_end(std::string_view line) {
  if (line.empty() || line[0] != '[') return 0;
  const std::size_t close = line.rfind(']');
  return close != std::string_view::npos && close >= 2 ? close : 0;
}

// Reads the lines into sections, DEFAULT and faults.
class LineReader {
 public:
  void read(std::string_view text, ByteOrderMark bom) {
    int number = 0;
    for (std::string_view line : split_lines(text, bom)) read_line(line, ++number);
  }

  std::vector<RawSection> sections;
  RawSection defaults{std::string(kDefault), 0, {}};
  std::vector<Fault> faults;

 private:
  void read_line(std::string_view line, int number) {
    if (!is_valid_utf8(line)) return skip(number, texts::ini_invalid_utf8());
    const std::string_view text = utf8::strip_blanks(line);
    if (!text.empty() && (text[0] == '#' || text[0] == ';')) return;
    if (text.empty()) {
      if (value_ != nullptr) value_->emplace_back();
      return;
    }
    const std::size_t indent = utf8::indent_of(line);
    if (value_ != nullptr && indent > indent_) {
      value_->emplace_back(text);
      return;
    }
    indent_ = indent;
    if (const std::size_t close = header_end(text))
      return start_section(std::string(text.substr(1, close - 1)), number);
    if (section_ == nullptr) return skip(number, texts::ini_no_section_header());
    const std::size_t cut = text.find_first_of("=:");
    if (cut == std::string_view::npos) return skip(number, texts::ini_not_an_entry());
    const std::string key = to_lower(utf8::strip_trailing_blanks(text.substr(0, cut)));
    if (key.empty()) return skip(number, texts::ini_no_key(text[cut]));
    if (const RawEntry* first = section_->find(key)) {
      faults.push_back({number, texts::ini_key_repeated(key, section_->name, first->line), {}, {}});
      ignored_value_.clear();
      value_ = &ignored_value_;
      return;
    }
    section_->entries.push_back({key, {std::string(utf8::strip_blanks(text.substr(cut + 1)))}, number});
    value_ = &section_->entries.back().lines;
  }

  void start_section(std::string name, int number) {
    value_ = nullptr;
    if (name == kDefault) {
      section_ = &defaults;
      return;
    }
    const auto [at, added] = header_lines_.emplace(name, number);
    if (!added) {
      faults.push_back({number, texts::ini_section_repeated(name, at->second), {}, {}});
      ignored_section_ = RawSection{name, number, {}};
      section_ = &ignored_section_;
      return;
    }
    sections.push_back(RawSection{std::move(name), number, {}});
    section_ = &sections.back();
  }

  void skip(int number, std::string message) {
    faults.push_back({number, std::move(message), {}, {}});
    value_ = nullptr;
  }

  RawSection* section_ = nullptr;              // where entries go; null before the first header
  std::vector<std::string>* value_ = nullptr;  // the value being read, if any
  std::size_t indent_ = 0;                     // of the last line that was no continuation
  std::map<std::string, int> header_lines_;
  RawSection ignored_section_;
  std::vector<std::string> ignored_value_;
};

// The value of an entry: its lines joined, trailing empty lines dropped.
std::string joined(const RawEntry& entry) {
  std::string value;
  for (std::size_t i = 0; i < entry.lines.size(); ++i) {
    if (i > 0) value += '\n';
    value += entry.lines[i];
  }
  value.resize(utf8::strip_trailing_blanks(value).size());
  return value;
}

// The raw values one section's interpolation looks keys up in: its own, then DEFAULT's.
class Scope {
 public:
  Scope(const RawSection& own, const RawSection& defaults) : own_(own), defaults_(defaults) {}

  // The joined value of `key`, or null when neither part has it.
  const std::string* find(std::string_view key) {
    for (const RawSection* part : {&own_, &defaults_}) {
      if (const RawEntry* entry = part->find(key)) {
        auto [at, added] = cache_.try_emplace(entry, std::string());
        if (added) at->second = joined(*entry);
        return &at->second;
      }
    }
    return nullptr;
  }

 private:
  const RawSection& own_;
  const RawSection& defaults_;
  std::map<const RawEntry*, std::string> cache_;
};

// What interpolation may still go through: of the value being interpolated,
// and of the whole document. Every value text taken counts, each time it is
// taken, so references that fan out run out of budget instead of memory and
// time; and an interpolated value is never longer than what it took.
struct Budget {
  std::size_t value_left = kMaxInterpolatedValue;
  std::size_t document_left = kMaxInterpolatedDocument;

  bool take(std::size_t bytes, std::string& why) {
    if (bytes > value_left) {
      why = texts::ini_value_too_long(kMaxInterpolatedValue);
      return false;
    }
    if (bytes > document_left) {
      why = texts::ini_file_too_long(kMaxInterpolatedDocument);
      return false;
    }
    value_left -= bytes;
    document_left -= bytes;
    return true;
  }
};

// Appends `value` interpolated in `scope` to `out`, `depth` being the number of
// values this one is nested in plus one. False, with `why` filled, on a fault.
bool interpolate(std::string_view value, Scope& scope, int depth, Budget& budget, std::string& out, std::string& why) {
  if (depth > kMaxDepth) {
    why = texts::ini_references_too_deep(kMaxDepth);
    return false;
  }
  if (!budget.take(value.size(), why)) return false;
  while (!value.empty()) {
    const std::size_t percent = value.find('%');
    out += value.substr(0, percent);
    if (percent == std::string_view::npos) return true;
    value.remove_prefix(percent);
    if (value.substr(0, 2) == "%%") {
      out += '%';
      value.remove_prefix(2);
      continue;
    }
    if (value.substr(0, 2) != "%(") {
      why = texts::ini_lone_percent();
      return false;
    }
    const std::size_t close = value.find(')');
    if (close == 2 || close == std::string_view::npos || value.substr(close + 1, 1) != "s") {
      why = texts::ini_bad_reference(std::string(value));
      return false;
    }
    const std::string key = to_lower(value.substr(2, close - 2));
    value.remove_prefix(close + 2);
    const std::string* found = scope.find(key);
    if (found == nullptr) {
      why = texts::ini_unknown_reference(key);
      return false;
    }
    if (found->find('%') == std::string::npos) {
      if (!budget.take(found->size(), why)) return false;
      out += *found;
    } else if (!interpolate(*found, scope, depth + 1, budget, out, why)) {
      return false;
    }
  }
  return true;
}

// Adds `entry` of the section `name`, interpolated, to `out`, or a fault.
// `document_left` is what the document's interpolations may still take.
void add_entry(const RawEntry& entry, const std::string& name, Scope& scope, std::size_t& document_left, Section& out,
               std::vector<Fault>& faults) {
  std::string value, why;
  Budget budget;
  budget.document_left = document_left;
  const bool ok = interpolate(*scope.find(entry.key), scope, 1, budget, value, why);
  document_left = budget.document_left;
  if (ok) {
    out.entries.push_back({entry.key, std::move(value), entry.line});
  } else {
    faults.push_back({entry.line, texts::ini_entry_left_out(entry.key, name, why), entry.key, name});
  }
}

}  // namespace

Document read(std::string_view text, ByteOrderMark bom) {
  LineReader reader;
  reader.read(text, bom);
  Document doc;
  doc.faults = std::move(reader.faults);
  std::size_t document_left = kMaxInterpolatedDocument;
  for (const RawSection& raw : reader.sections) {
    Section& section = doc.sections.emplace_back(Section{raw.name, raw.line, {}});
    Scope scope(raw, reader.defaults);
    for (const RawEntry& entry : raw.entries) add_entry(entry, raw.name, scope, document_left, section, doc.faults);
    for (const RawEntry& entry : reader.defaults.entries)
      if (raw.find(entry.key) == nullptr) add_entry(entry, raw.name, scope, document_left, section, doc.faults);
  }
  std::stable_sort(doc.faults.begin(), doc.faults.end(),
                   [](const Fault& a, const Fault& b) { return a.line < b.line; });
  return doc;
}

}  // namespace ini
