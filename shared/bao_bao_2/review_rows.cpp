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

// The text form of a value, taken out of it: a string as itself, a number as
// its literal, anything else as its JSON text.
std::string take_text(json::Value& v) {
  if (v.is_string() || v.kind() == json::Kind::number) return std::move(v.text());
  if (v.is_null()) return std::string();
  return json::to_text(v);
}

// The official text for `key`, when present and not empty.
std::string official_text(json::Object& map, const std::string& key) {
  json::Value* v = map.find(key);
  return v != nullptr && !v->is_empty() ? take_text(*v) : std::string();
}

// The translation of the pair stored for `key`, when it is a pair for
// `english`.
std::string pair_translation(json::Object& map, const std::string& key, const json::Value& english) {
  json::Value* v = map.find(key);
  if (!is_pair_for(v, english)) return std::string();
  return take_text(v->items()[1]);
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

// The translation kept for `key` by keep_shown_translations.
std::string shown_translation(json::Object& map, const std::string& key) {
  json::Value* v = map.find(key);
  return v != nullptr ? take_text(*v) : std::string();
}

using Pairs = ReviewRowMaker::Pairs;

// The translation a row shows from `map` for `key`, by what the map holds.
std::string translation(json::Object& map, Pairs pairs, const std::string& key, const json::Value& english) {
  return pairs == Pairs::shown_only ? shown_translation(map, key) : pair_translation(map, key, english);
}

// Fills `row` (eight cells) with the data row of `text` in the package whose
// maps are given, numbered `number`; the key and the text move into it.
void make_data_row(bao_bao_2::Row& row, std::size_t number, json::Member& text, json::Object& official_map,
                   json::Object& machine_map, Pairs machine_pairs, json::Object& final_map, Pairs final_pairs) {
  row.resize(bao_bao_2::column_count);
  cell(row, bao_bao_2::Column::number) = verification_number(number);
  cell(row, bao_bao_2::Column::official) = official_text(official_map, text.key);
  cell(row, bao_bao_2::Column::machine) = translation(machine_map, machine_pairs, text.key, text.value);
  cell(row, bao_bao_2::Column::corrected) = translation(final_map, final_pairs, text.key, text.value);
  // Nothing looks the key or the text up again: both move.
  cell(row, bao_bao_2::Column::key) = std::move(text.key);
  cell(row, bao_bao_2::Column::source) = take_text(text.value);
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
      make_data_row(row, made, text, official_map, machine_map, Pairs::as_read, final_map, Pairs::as_read);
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

void keep_shown_translations(Collection& pairs, const Collection& source) {
  for (json::Member& package : pairs) {
    if (!package.value.is_object()) continue;
    const json::Object* english = package_texts(source, package.key);
    if (english == nullptr) {
      package.value = json::Value::make_object();
      continue;
    }
    for (json::Member& entry : package.value.members()) {
      const json::Value* text = english->find(entry.key);
      if (text != nullptr && is_pair_for(&entry.value, *text)) {
        json::Value shown = std::move(entry.value.items()[1]);
        entry.value = std::move(shown);
      } else {
        entry.value = json::Value();
      }
    }
  }
}

ReviewRowMaker::ReviewRowMaker(Collection& source, Collection& official, Collection& machine,
                               Collection& final_collection, Pairs machine_pairs, Pairs final_pairs)
    : source_(source),
      official_(official),
      machine_(machine),
      final_(final_collection),
      machine_pairs_(machine_pairs),
      final_pairs_(final_pairs) {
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
  make_data_row(row_, number_, text, *official_map_, *machine_map_, machine_pairs_, *final_map_, final_pairs_);
  ++text_;
  ++number_;
  return row_;
}
