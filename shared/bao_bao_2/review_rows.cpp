#include "review_rows.h"

#include "console/console.h"
#include "bao_bao_1/json_text.h"
#include "console/progress_text.h"

#include <cstddef>
#include <utility>

namespace {

json::Object empty_map;

// The package's inner map in `collection` when there is one; otherwise an
// empty map.
json::Object& package_map(Collection& collection, const std::string& package) {
  json::Object* texts = package_texts(collection, package);
  return texts != nullptr ? *texts : empty_map;
}

// Whether a row's texts move out of the collections or are copied. Moving
// keeps one copy of every text while a whole list of rows is held; copying
// into the same row again and again (its strings keep their room) leaves the
// heap as it is while the workbooks are built beside it, so the writer's
// many small allocations stay close together.
enum class Texts { move, copy };

// Puts the text form of `v` into `cell`: a string as itself, a number as its
// literal, null as the empty text, anything else as its JSON text.
void put_text(std::string& cell, json::Value& v, Texts texts) {
  if (v.is_string() || v.kind() == json::Kind::number) {
    if (texts == Texts::move) {
      cell = std::move(v.text());
    } else {
      cell.assign(v.text());
    }
  } else if (v.is_null()) {
    cell.clear();
  } else {
    cell = json::to_text(v);
  }
}

// The official text for `key`, when present and not empty.
void put_official_text(std::string& cell, json::Object& map, const std::string& key, Texts texts) {
  json::Value* v = map.find(key);
  if (v != nullptr && !v->is_empty()) {
    put_text(cell, *v, texts);
  } else {
    cell.clear();
  }
}

// The translation of the pair stored for `key`, when it is a pair for
// `english`.
void put_pair_translation(std::string& cell, json::Object& map, const std::string& key, const json::Value& english,
                          Texts texts) {
  json::Value* v = map.find(key);
  if (is_pair_for(v, english)) {
    put_text(cell, v->items()[1], texts);
  } else {
    cell.clear();
  }
}

}  // namespace

std::string verification_number(std::size_t n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return digits;
}

std::size_t count_texts(const Collection& source) {
  std::size_t texts = 0;
  for (const json::Member& p : source) {
    if (p.value.is_object()) texts += p.value.members().size();
  }
  return texts;
}

namespace {

// Fills `row` (eight cells) with the data row of `text` in the package whose
// maps are given, numbered `number`.
void make_data_row(bao_bao_2::Row& row, std::size_t number, json::Member& text, json::Object& official_map,
                   json::Object& machine_map, json::Object& final_map, Texts texts) {
  row.resize(bao_bao_2::column_count);
  cell(row, bao_bao_2::Column::number) = verification_number(number);
  put_official_text(cell(row, bao_bao_2::Column::official), official_map, text.key, texts);
  put_pair_translation(cell(row, bao_bao_2::Column::machine), machine_map, text.key, text.value, texts);
  put_pair_translation(cell(row, bao_bao_2::Column::corrected), final_map, text.key, text.value, texts);
  // Nothing looks the key or the text up again: both may move.
  if (texts == Texts::move) {
    cell(row, bao_bao_2::Column::key) = std::move(text.key);
  } else {
    cell(row, bao_bao_2::Column::key).assign(text.key);
  }
  put_text(cell(row, bao_bao_2::Column::source), text.value, texts);
  cell(row, bao_bao_2::Column::manual).clear();
  cell(row, bao_bao_2::Column::notes).clear();
}

// The progress line after data row `made` of package `begun`.
void show_progress(std::string& line, std::size_t begun, std::size_t packages, std::size_t made, std::size_t texts,
                   Console& console) {
  line = "文件数：";
  append_count(line, begun);
  line += '/';
  append_count(line, packages);
  line += " 行文总数：";
  append_count(line, made);
  line += '/';
  append_count(line, texts);
  console.progress(line);
}

}  // namespace

bao_bao_2::Rows build_review_rows(Collection& source, Collection& official, Collection& machine,
                                  Collection& final_collection, Console& console) {
  const std::size_t packages = source.size();
  const std::size_t texts = count_texts(source);
  bao_bao_2::Rows rows;
  rows.reserve(packages + texts);
  std::size_t begun = 0;
  std::size_t made = 0;
  std::string line;
  for (json::Member& package : source) {
    ++begun;
    rows.push_back({package.key});
    json::Object& english_map = package.value.is_object() ? package.value.members() : empty_map;
    json::Object& official_map = package_map(official, package.key);
    json::Object& machine_map = package_map(machine, package.key);
    json::Object& final_map = package_map(final_collection, package.key);
    for (json::Member& text : english_map) {
      bao_bao_2::Row row;
      make_data_row(row, made, text, official_map, machine_map, final_map, Texts::move);
      rows.push_back(std::move(row));
      ++made;
      show_progress(line, begun, packages, made, texts, console);
    }
  }
  return rows;
}

void show_review_row_progress(const Collection& source, Console& console) {
  const std::size_t packages = source.size();
  const std::size_t texts = count_texts(source);
  std::size_t begun = 0;
  std::size_t made = 0;
  std::string line;
  for (const json::Member& package : source) {
    ++begun;
    const std::size_t in_package = package.value.is_object() ? package.value.members().size() : 0;
    for (std::size_t i = 0; i < in_package; ++i) show_progress(line, begun, packages, ++made, texts, console);
  }
}

ReviewRowMaker::ReviewRowMaker(Collection& source, Collection& official, Collection& machine,
                               Collection& final_collection)
    : source_(source), official_(official), machine_(machine), final_(final_collection) {
  count_ = source.size() + count_texts(source);
}

const bao_bao_2::Row& ReviewRowMaker::next() {
  while (english_ != nullptr && text_ == english_->size()) {
    english_ = nullptr;
    ++package_;
  }
  ++made_;
  if (english_ == nullptr) {
    // The package-header row of the next package, whose maps the data rows
    // below it take their texts from.
    json::Member& package = *(source_.begin() + static_cast<std::ptrdiff_t>(package_));
    row_.resize(1);
    row_[0] = package.key;
    english_ = package.value.is_object() ? &package.value.members() : &empty_map;
    official_map_ = &package_map(official_, package.key);
    machine_map_ = &package_map(machine_, package.key);
    final_map_ = &package_map(final_, package.key);
    text_ = 0;
    return row_;
  }
  json::Member& text = *(english_->begin() + static_cast<std::ptrdiff_t>(text_));
  make_data_row(row_, number_, text, *official_map_, *machine_map_, *final_map_, Texts::copy);
  ++text_;
  ++number_;
  return row_;
}
