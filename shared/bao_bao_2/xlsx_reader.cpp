#include "xlsx_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cell_text.h"
#include "platform/platform.h"
#include "platform/thread_scratch.h"
#include "texts/texts.h"
#include "xlsx_package.h"
#include "xml_stream.h"

namespace bao_bao_2 {
namespace {

// The last column, 16384, is XFD. parse_reference checks these bounds after each character, which
// also keeps its 32-bit sums from overflowing: a row number reaches at most 1048576 * 10 + 9
// before it is refused.
constexpr std::uint32_t max_rows = 1048576;
constexpr std::uint32_t max_columns = 16384;

// A part of up to this size goes to expat whole, which costs it less work
// than piece by piece; a larger one goes in rooms of this size.
constexpr std::size_t part_room_bytes = std::size_t(16) << 20;

// Reads a part straight into the XML stream's buffer.
class StreamSink : public PartSink {
 public:
  explicit StreamSink(XmlStream& stream) : stream_(stream) {}
  char* room(std::size_t size, std::string& err) override { return stream_.buffer(size, err); }
  bool take(std::size_t size, bool last, std::string& err) override { return stream_.parse_buffer(size, last, err); }

 private:
  XmlStream& stream_;
};

// Streams the part `name` of `package` through `handler`.
bool parse_part(const XlsxPackage& package, const std::string& name, const ReadLimits& limits, XmlHandler& handler,
                std::string& err) {
  XmlStream stream(handler);
  StreamSink sink(stream);
  return package.read_into(name, limits.part_bytes, part_room_bytes, sink, err);
}

// The size test must come first: with a `tail` longer than `s` the subtraction would wrap around
// and substr would throw.
bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// --- Relationships -------------------------------------------------------------

struct Relationship {
  std::string id;
  // A URI, of which only the ending is compared, such as "/worksheet".
  std::string type;
  // As written in the file; resolve_target turns it into a part name, relative to the part that
  // owns the relationship.
  std::string target;
};

// Collects the relationships that stay inside the package, in document order. External ones are
// skipped since their targets are not parts, and an entry that lacks its id, type or target is
// dropped without failing the read.
class RelationshipsHandler : public XmlHandler {
 public:
  std::vector<Relationship> found;
  void start(std::string_view name, const char** attributes) override {
    if (name != "Relationship") return;
    const char* mode = find_attribute(attributes, "TargetMode");
    if (mode != nullptr && std::string_view(mode) == "External") return;
    const char* id = find_attribute(attributes, "Id");
    const char* type = find_attribute(attributes, "Type");
    const char* target = find_attribute(attributes, "Target");
    if (id != nullptr && type != nullptr && target != nullptr) found.push_back({id, type, target});
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}
};

// The relationships part of `part` ("xl/workbook.xml" → "xl/_rels/workbook.xml.rels").
std::string relationships_part_of(const std::string& part) {
  // A name without a slash has an empty folder, so the empty name gives "_rels/.rels", the
  // relationships of the package itself.
  std::string::size_type slash = part.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + base + ".rels";
}

// The part a relationship target of `source` names: absolute targets from
// the package root, relative ones from the source's folder, "." and ".."
// resolved.
std::string resolve_target(const std::string& source, const std::string& target) {
  std::string joined;
  if (!target.empty() && target[0] == '/') {
    joined = target.substr(1);
  } else {
    std::string::size_type slash = source.rfind('/');
    joined = (slash == std::string::npos ? std::string() : source.substr(0, slash + 1)) + target;
  }
  // Rebuilds the path piece by piece: "../media/./a.xml" from "xl/workbook.xml" is joined to
  // "xl/../media/./a.xml", where ".." removes "xl" and "." is dropped, leaving "media/a.xml".
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // The last piece sets `start` to size + 1, which ends the loop; a trailing slash gives one more,
  // empty piece, which is dropped.
  while (start <= joined.size()) {
    std::string::size_type end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string piece = joined.substr(start, end - start);
    if (piece == "..") {
      // A ".." at the root has nothing to remove and is ignored, so the result stays a name within
      // the package.
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// A missing relationships part counts as success and leaves `out` as it was; a damaged one fails.
// `out` is replaced only after the whole part has been parsed.
bool read_relationships(const XlsxPackage& package, const std::string& part, const ReadLimits& limits,
                        std::vector<Relationship>& out, std::string& err) {
  const std::string rels = relationships_part_of(part);
  if (!package.has(rels)) return true;  // no relationships
  RelationshipsHandler handler;
  if (!parse_part(package, rels, limits, handler, err)) return false;
  out = std::move(handler.found);
  return true;
}

// --- Workbook ----------------------------------------------------------------------

// The relationship id of the first <sheet> of the workbook part.
class WorkbookHandler : public XmlHandler {
 public:
  // Stays empty when the first sheet carries no such attribute.
  std::string first_sheet_id;
  bool seen = false;
  void start(std::string_view name, const char** attributes) override {
    // `seen` makes later sheets leave the first one's id alone, and tells read_first_sheet whether
    // there was a sheet at all.
    if (seen || name != "sheet") return;
    seen = true;
    // The attributes are name and value pointers in turn, ended by a null name.
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
      // Comparing the end with the '|' included keeps plain attributes such as sheetId or an
      // unqualified id from matching.
      std::string_view attribute = a[0];
      // r:id, whatever prefix the relationships namespace has.
      if (ends_with(attribute, "relationships|id")) first_sheet_id = a[1];
    }
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}
};

// --- Shared strings --------------------------------------------------------------

// Collects each <si>: the text of its <t> elements, directly inside or inside
// rich-text runs <r>, without the phonetic runs <rPh>.
class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(std::size_t max_strings) : max_strings_(max_strings) {}
  // Cells refer to these by position, so an <si> without text still adds an empty entry; leaving
  // it out would shift the index of each one after it.
  std::vector<std::string> strings;
  void start(std::string_view name, const char**) override {
    if (name == "si") {
      raw_.clear();
      in_si_ = true;
    } else if (name == "rPh") {
      // A counter, since the <t> inside a phonetic run must be told apart from the <t> of the
      // string itself.
      ++in_phonetic_;
    } else if (name == "t" && in_si_ && in_phonetic_ == 0) {
      in_text_ = true;
    }
  }
  void end(std::string_view name) override {
    if (name == "t") {
      in_text_ = false;
    } else if (name == "rPh") {
      if (in_phonetic_ > 0) --in_phonetic_;
    } else if (name == "si" && in_si_) {
      in_si_ = false;
      // Checked before the push, so the list holds at most max_strings_ entries.
      if (strings.size() >= max_strings_) {
        failure = texts::workbook_too_many_strings(max_strings_);
        return;
      }
      // Decoded only at </si>, when the text is complete: it arrives in pieces, and one of them
      // may end in the middle of an escape.
      std::string text;
      append_unescaped(raw_, text);
      strings.push_back(std::move(text));
    }
  }
  void text(std::string_view piece) override {
    // Drops the white space that lies between the elements.
    if (in_text_) raw_.append(piece);
  }

 private:
  std::size_t max_strings_;
  std::string raw_;
  bool in_si_ = false;
  bool in_text_ = false;
  int in_phonetic_ = 0;
};

// --- Sheet -------------------------------------------------------------------------

constexpr std::uint32_t no_shared_text = UINT32_MAX;

struct Cell {
  std::uint32_t row;     // 1-based
  std::uint32_t column;  // 1-based
  std::string text;      // unless the text is shared:
  std::uint32_t shared;  // its index in the shared strings, else no_shared_text
};

// "BC12" → column 55, row 12; either part may be missing (0). False when
// malformed or out of the sheet's range.
bool parse_reference(const char* ref, std::uint32_t& column, std::uint32_t& row) {
  column = 0;
  row = 0;
  const char* c = ref;
  while (*c >= 'A' && *c <= 'Z') {
    column = column * 26 + static_cast<std::uint32_t>(*c - 'A' + 1);
    if (column > max_columns) return false;
    ++c;
  }
  while (*c >= '0' && *c <= '9') {
    row = row * 10 + static_cast<std::uint32_t>(*c - '0');
    if (row > max_rows) return false;
    ++c;
  }
  return *c == '\0';
}

// Reuses parse_reference and then insists on digits alone: "B2" fails on its column, "0" and the
// empty text on their row.
bool parse_row_number(const char* text, std::uint32_t& row) {
  std::uint32_t c = 0;
  if (!parse_reference(text, c, row) || c != 0 || row == 0) return false;
  return true;
}

// The kinds of cell value that read differently (the cell's t attribute).
enum class CellType { number, shared_text, text, boolean, as_stored };

// Without a strlen per cell: t is one letter but for "inlineStr" and "str".
CellType cell_type(const char* t) {
  if (t == nullptr) return CellType::number;
  const bool one_letter = t[0] != '\0' && t[1] == '\0';
  if (one_letter && t[0] == 's') return CellType::shared_text;
  if (one_letter && t[0] == 'b') return CellType::boolean;
  if (one_letter && t[0] == 'n') return CellType::number;
  if (std::strcmp(t, "inlineStr") == 0 || std::strcmp(t, "str") == 0) return CellType::text;
  return CellType::as_stored;  // "e" (error code), "d" (date text) and anything unknown
}

// The cell list of the last sheet read on this thread, kept for its memory
// when it is not too large: the next sheet's cells go where the last ones
// went, not into new memory that a growing list allocates and copies.
constexpr std::size_t kept_cells = std::size_t(1) << 18;
// The cell list a sheet leaves for the next sheet of its thread.
std::vector<Cell>& spare_cells() { return platform::thread_scratch<struct SpareCells, std::vector<Cell>>(); }

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(const std::vector<std::string>& shared, std::size_t max_cells)
      : cells(std::move(spare_cells())), shared_(shared), max_cells_(max_cells) {
    cells.clear();
  }
  ~SheetHandler() override {
    if (cells.capacity() <= kept_cells && cells.capacity() > spare_cells().capacity()) {
      cells.clear();
      spare_cells() = std::move(cells);
    }
  }
  SheetHandler(const SheetHandler&) = delete;
  SheetHandler& operator=(const SheetHandler&) = delete;
  std::vector<Cell> cells;

  void start(std::string_view name, const char** attributes) override {
    if (!seen_root_) {
      seen_root_ = true;
      // A chart sheet or a dialog sheet has no cells; reading one as an
      // empty worksheet would lose the rows without a word.
      if (name != "worksheet") {
        failure = texts::workbook_first_sheet_not_worksheet(std::string(name));
        return;
      }
    }
    if (name == "sheetData") {
      in_data_ = true;
    } else if (!in_data_) {
      return;
    } else if (name == "row") {
      const char* r = find_attribute(attributes, "r");
      // A row without a number follows the one before it; the first such row is 1.
      std::uint32_t number = row_ + 1;
      if (r != nullptr && !parse_row_number(r, number)) {
        failure = std::string("bad row number '") + r + "'";
        return;
      }
      // Only an implied number can get here too large, such as 1048577 after a row 1048576, since
      // parse_row_number has already bounded a written one.
      if (number > max_rows) {
        failure = "row number past the sheet's end";
        return;
      }
      row_ = number;
      column_ = 0;
    } else if (name == "c") {
      start_cell(attributes);
    } else if (in_cell_) {
      if (name == "v") {
        capture_ = &value_;
        // Set by the opening tag, so <c t="s"><v/></c> fails on its empty index instead of passing
        // for a cell without value.
        has_value_ = true;
      } else if (name == "f") {
        capture_ = &formula_;
      } else if (name == "is") {
        in_inline_ = true;
      } else if (name == "rPh") {
        ++in_phonetic_;
      } else if (name == "t" && in_inline_ && in_phonetic_ == 0) {
        // Each <t> of an inline string appends to the same value, which joins its rich-text runs.
        capture_ = &value_;
        has_value_ = true;
      }
    }
  }

  void end(std::string_view name) override {
    if (name == "sheetData") {
      // From here on start() ignores what follows the cells, such as page settings.
      in_data_ = false;
    } else if (!in_cell_) {
      return;
    } else if (name == "c") {
      finish_cell();
    } else if (name == "v" || name == "f" || name == "t") {
      capture_ = nullptr;
    } else if (name == "is") {
      in_inline_ = false;
    } else if (name == "rPh") {
      if (in_phonetic_ > 0) --in_phonetic_;
    }
  }

  void text(std::string_view piece) override {
    if (capture_ != nullptr) capture_->append(piece);
  }

 private:
  void start_cell(const char** attributes) {
    if (row_ == 0) row_ = 1;  // a cell outside any <row>
    // The first r and the first t, in one pass.
    const char* r = nullptr;
    const char* t = nullptr;
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
      const std::string_view name = local_name(a[0]);
      if (name == "r") {
        if (r == nullptr) r = a[1];
      } else if (name == "t") {
        if (t == nullptr) t = a[1];
      }
    }
    std::uint32_t column = column_ + 1;
    std::uint32_t row = row_;
    if (r != nullptr) {
      std::uint32_t ref_row = 0;
      if (!parse_reference(r, column, ref_row) || column == 0) {
        failure = std::string("bad cell reference '") + r + "'";
        return;
      }
      if (ref_row != 0) row = ref_row;
    }
    if (column > max_columns) {
      failure = "column past the sheet's end";
      return;
    }
    if (cells.size() >= max_cells_) {
      failure = texts::workbook_too_many_cells(max_cells_);
      return;
    }
    column_ = column;
    cell_row_ = row;
    cell_column_ = column;
    type_ = cell_type(t);
    value_.clear();
    formula_.clear();
    has_value_ = false;
    in_cell_ = true;
    in_inline_ = false;
    in_phonetic_ = 0;
    capture_ = nullptr;
  }

  void finish_cell() {
    in_cell_ = false;
    capture_ = nullptr;
    std::string text;
    if (!formula_.empty()) {
      text = "=" + formula_;
    } else if (!has_value_) {
      text = empty_cell_text;
    } else if (type_ == CellType::shared_text) {
      std::uint32_t index = 0;
      if (!is_small_index(value_, index) || index >= shared_.size()) {
        failure = "shared string index '" + value_ + "' out of range";
        return;
      }
      // Copied (or moved) into place by lay_out.
      cells.push_back({cell_row_, cell_column_, std::string(), index});
      return;
    } else if (type_ == CellType::text) {
      append_unescaped(value_, text);
    } else if (type_ == CellType::boolean) {
      text = value_ == "1" ? "True" : value_ == "0" ? "False" : value_;
    } else if (type_ == CellType::number) {
      text = number_text(value_);
    } else {
      text = value_;
    }
    if (text.empty()) text = empty_cell_text;
    cells.push_back({cell_row_, cell_column_, std::move(text), no_shared_text});
  }

  static bool is_small_index(const std::string& digits, std::uint32_t& index) {
    // Nine digits give at most 999999999, which fits 32 bits, so the loop needs no overflow check.
    if (digits.empty() || digits.size() > 9) return false;
    index = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      index = index * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return true;
  }

  const std::vector<std::string>& shared_;
  std::size_t max_cells_;
  bool seen_root_ = false;
  bool in_data_ = false;
  bool in_cell_ = false;
  bool in_inline_ = false;
  bool has_value_ = false;
  int in_phonetic_ = 0;
  std::uint32_t row_ = 0;
  std::uint32_t column_ = 0;
  // Where the open cell stands: a <row> inside it moves row_ and column_ on.
  std::uint32_t cell_row_ = 0;
  std::uint32_t cell_column_ = 0;
  CellType type_ = CellType::number;
  std::string value_;
  std::string formula_;
  // Points to value_ or formula_ of this same object, or is null when text is to be dropped.
  std::string* capture_ = nullptr;
};

// True when `bytes` begin with the signature of a compound file: what a
// spreadsheet program saves when a workbook is encrypted with a password, and
// the old binary format.
bool is_compound_file(std::string_view bytes) {
  constexpr std::string_view signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // substr shortens itself to the bytes there are, so a shorter input compares unequal.
  return bytes.substr(0, signature.size()) == signature;
}

// Lays the cells out as rows 1..last, each as wide as the widest. A shared
// string goes to its last cell by a move, to the others by a copy.
bool lay_out(std::vector<Cell>& cells, std::vector<std::string>& shared, std::size_t max_cells, Rows& out,
             std::string& err) {
  std::uint32_t last_row = 0, width = 0;
  std::vector<std::uint32_t> uses(shared.size(), 0);
  for (const Cell& c : cells) {
    last_row = std::max(last_row, c.row);
    width = std::max(width, c.column);
    if (c.shared != no_shared_text) ++uses[c.shared];
  }
  if (std::uint64_t(last_row) * width > max_cells) {
    err = texts::workbook_too_many_cells(max_cells);
    return false;
  }
  auto before = [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; };
  // Writers put the cells in order; only other files need sorting.
  if (!std::is_sorted(cells.begin(), cells.end(), before)) std::stable_sort(cells.begin(), cells.end(), before);
  const std::size_t first = out.size();
  out.resize(first + last_row);
  for (std::size_t r = first; r < out.size(); ++r) out[r].assign(width, empty_cell_text);
  for (Cell& c : cells) {
    std::string& text = out[first + c.row - 1][c.column - 1];  // a repeated cell: the last wins
    if (c.shared == no_shared_text) {
      text = std::move(c.text);
      continue;
    }
    if (--uses[c.shared] == 0) {
      text = std::move(shared[c.shared]);
    } else {
      text = shared[c.shared];
    }
    if (text.empty()) text = empty_cell_text;
  }
  return true;
}

}  // namespace

bool read_first_sheet(std::string_view bytes, Rows& out, std::string& err, const ReadLimits& limits) {
  if (is_compound_file(bytes)) {
    err = texts::workbook_encrypted_or_old();
    return false;
  }
  XlsxPackage package;
  if (!package.open(bytes, err)) return false;

  std::vector<Relationship> package_rels;
  if (!read_relationships(package, "", limits, package_rels, err)) return false;
  std::string workbook_part = "xl/workbook.xml";
  for (const Relationship& r : package_rels) {
    if (ends_with(r.type, "/officeDocument")) {
      workbook_part = resolve_target("", r.target);
      break;
    }
  }

  WorkbookHandler workbook;
  if (!parse_part(package, workbook_part, limits, workbook, err)) return false;
  if (!workbook.seen) {
    err = texts::workbook_no_sheet();
    return false;
  }
  std::vector<Relationship> workbook_rels;
  if (!read_relationships(package, workbook_part, limits, workbook_rels, err)) return false;
  std::string sheet_part;
  std::string sheet_type;
  std::string shared_part;
  for (const Relationship& r : workbook_rels) {
    if (r.id == workbook.first_sheet_id) {
      sheet_part = resolve_target(workbook_part, r.target);
      sheet_type = r.type;
    }
    if (shared_part.empty() && ends_with(r.type, "/sharedStrings"))
      shared_part = resolve_target(workbook_part, r.target);
  }
  if (sheet_part.empty()) {
    err = texts::workbook_first_sheet_no_part();
    return false;
  }
  if (!ends_with(sheet_type, "/worksheet")) {
    err = texts::workbook_first_sheet_not_worksheet(sheet_type.substr(sheet_type.rfind('/') + 1));
    return false;
  }

  SharedStringsHandler shared(limits.sheet_cells);
  // A dangling relationship counts as no shared strings; a cell that refers
  // to one then fails.
  if (!shared_part.empty() && package.has(shared_part) && !parse_part(package, shared_part, limits, shared, err)) {
    return false;
  }
  SheetHandler sheet(shared.strings, limits.sheet_cells);
  if (!parse_part(package, sheet_part, limits, sheet, err)) return false;
  return lay_out(sheet.cells, shared.strings, limits.sheet_cells, out, err);
}

bool read_workbook_file(const std::string& path, Rows& out, std::string& err) {
  // The package reads straight from this buffer, which therefore has to live until
  // read_first_sheet returns.
  std::string bytes;
  if (!platform::read_whole_file(path, bytes, err)) return false;
  if (!read_first_sheet(bytes, out, err)) {
    // Puts the path around the reason, which read_first_sheet cannot know.
    err = texts::workbook_unreadable(path, err);
    return false;
  }
  return true;
}

}  // namespace bao_bao_2
