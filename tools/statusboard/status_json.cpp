/*
 * Writes a work status as one JSON object with CRLF line ends and two blanks of indentation a
 * level. Four arrays come first and the totals last, so the top-level names stand in sorted order
 * because the calls do. For each array item a lambda picks the fields, and append_flat_object
 * sorts and writes them into the text of the TextOut. After each item the TextOut gets the chance
 * to hand its text over, so a long array need not pile up whole.
 */
#include "status_json.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bao_bao_1/json_text.h"
#include "console/progress_text.h"

namespace {

// One member of a flat object: a text or a count.
struct Field {
  // The views own nothing, so the strings a field is made from must outlive the writing of its
  // object.
  std::string_view name;
  std::string_view text;
  std::size_t count = 0;
  // Decides which of the two values is written, so that a count of 0 is told from an empty text.
  bool is_count = false;
};

Field text_field(std::string_view name, std::string_view text) { return {name, text, 0, false}; }
Field count_field(std::string_view name, std::size_t n) { return {name, std::string_view(), n, true}; }

// Starts the line and indents it for what follows; a depth of 2 gives four blanks.
void new_line(std::string& out, int depth) {
  out += "\r\n";
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Adds the quotes around the content; names and texts both pass through here.
void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  json::append_string_content(out, text);
  out += '"';
}

// An object of texts and counts written at `depth`, its members sorted by
// name (byte order is code point order).
void append_flat_object(std::string& out, std::vector<Field> fields, int depth) {
  // An object without members stays on one line, with no line break between the braces.
  if (fields.empty()) {
    out += "{}";
    return;
  }
  // The fields come by value, so the sorting works on this function's own vector and callers may
  // list them in any order.
  std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.name < b.name; });
  out += '{';
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The comma goes before each member but the first, so none trails after the last.
    if (i != 0) out += ',';
    new_line(out, depth + 1);
    append_quoted(out, fields[i].name);
    out += ": ";
    if (fields[i].is_count) {
      append_count(out, fields[i].count);
    } else {
      append_quoted(out, fields[i].text);
    }
  }
  new_line(out, depth);
  out += '}';
}

// Serves both the packages and the total, so a count added here appears in both.
std::vector<Field> count_fields(const StatusCounts& c) {
  return {
      count_field("texts", c.texts),
      count_field("official", c.official),
      count_field("machine_current", c.machine_current),
      count_field("machine_stale", c.machine_stale),
      count_field("machine_missing", c.machine_missing),
      count_field("machine_never_sent", c.machine_never_sent),
      count_field("final_current", c.final_current),
      count_field("final_stale", c.final_stale),
      count_field("final_missing", c.final_missing),
      count_field("final_removed", c.final_removed),
      count_field("shown_final", c.shown_final),
      count_field("shown_official", c.shown_official),
      count_field("shown_machine", c.shown_machine),
      count_field("shown_nothing", c.shown_nothing),
      count_field("findings", c.findings),
      count_field("corrections_not_stored", c.corrections_not_stored),
  };
}

// `"name": [` the items, one flat object each made by `fields_of`, `]`, as
// a member of the document.
template <typename Item, typename FieldsOf>
void append_array_member(TextOut& out, std::string_view name, const std::vector<Item>& items, FieldsOf fields_of) {
  // This reference is used again after hand_over_if_full, so text() has to go on naming the same
  // string throughout the loop.
  std::string& text = out.text();
  new_line(text, 1);
  append_quoted(text, name);
  text += ": ";
  if (items.empty()) {
    text += "[]";
    return;
  }
  text += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i != 0) text += ',';
    new_line(text, 2);
    // The depth is that of the item's braces: they stand four blanks in and its members six.
    append_flat_object(text, fields_of(items[i]), 2);
    // Asked only after a finished item; the comma before the next one goes into whatever text
    // follows.
    out.hand_over_if_full();
  }
  new_line(text, 1);
  text += ']';
}

}  // namespace

void write_status_json(TextOut& out, const WorkStatus& status) {
  out.text() += '{';
  append_array_member(out, "changed", status.changed, [](const ChangedText& c) {
    return std::vector<Field>{text_field("package", c.package),
                              text_field("key", c.key),
                              text_field("collection", collection_name(c.collection)),
                              text_field("old_english", c.old_english),
                              text_field("new_english", c.new_english),
                              text_field("old_translation", c.old_translation)};
  });
  // append_array_member starts its own line but writes no comma, so the commas between the members
  // are written here.
  out.text() += ',';
  append_array_member(out, "findings", status.findings, [](const TextFinding& f) {
    return std::vector<Field>{text_field("package", f.package),
                              text_field("key", f.key),
                              text_field("collection", collection_name(f.collection)),
                              text_field("rule", f.finding.rule),
                              text_field("detail", f.finding.detail),
                              text_field("english", f.english),
                              text_field("translation", f.translation)};
  });
  out.text() += ',';
  append_array_member(out, "packages", status.packages, [](const PackageStatus& p) {
    std::vector<Field> fields = count_fields(p.counts);
    // Added last, yet the sorting puts "package" between "official" and "shown_final".
    fields.push_back(text_field("package", p.package));
    return fields;
  });
  out.text() += ',';
  append_array_member(out, "removed", status.removed, [](const RemovedKey& r) {
    return std::vector<Field>{text_field("package", r.package), text_field("key", r.key),
                              text_field("english", r.english), text_field("translation", r.translation)};
  });
  out.text() += ',';
  std::string& text = out.text();
  new_line(text, 1);
  append_quoted(text, "total");
  text += ": ";
  // The total is a member of the document itself, so its braces are at depth 1, not 2 as for array
  // items.
  append_flat_object(text, count_fields(status.total), 1);
  // The closing brace stands at the margin, and no line end follows it.
  new_line(text, 0);
  text += '}';
}
