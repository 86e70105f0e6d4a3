#include "typed_corrections.h"

namespace bao_bao_2 {
namespace {

bool is_text(const json::Value& value, const std::string& text) { return value.is_string() && value.text() == text; }

// True when `final_collection` holds `pair` under `package` and `key`.
bool holds(const Collection& final_collection, const std::string& package, const std::string& key,
           const json::Value& pair) {
  const json::Object* texts = package_texts(final_collection, package);
  const json::Value* stored = texts != nullptr ? texts->find(key) : nullptr;
  return stored != nullptr && stored->is_array() && stored->items().size() == 2 &&
         is_text(stored->items()[0], pair.items()[0].text()) && is_text(stored->items()[1], pair.items()[1].text());
}

}  // namespace

void take_typed_corrections(TypedCorrections& typed, const Rows& rows) {
  json::Object* current = nullptr;  // the current package's pairs, once it has one
  for (const Row& row : rows) {
    switch (review_row_kind(row, !typed.package.empty())) {
      case ReviewRowKind::nothing:
        break;
      case ReviewRowKind::package_header:
        typed.package = package_key_of(row);
        current = nullptr;
        break;
      case ReviewRowKind::data:
        if (const std::string* kept = kept_translation(row)) {
          if (current == nullptr) current = &package_texts_to_fill(typed.pairs, typed.package);
          current->set(cell(row, Column::key), json::Value::make_pair(row_source(row), *kept));
        }
        break;
    }
  }
}

std::vector<PackageCorrections> unstored_corrections(const TypedCorrections& typed,
                                                     const Collection& final_collection) {
  std::vector<PackageCorrections> result;
  for (const json::Member& package : typed.pairs) {
    PackageCorrections p{package.key, 0};
    for (const json::Member& text : package.value.members()) {
      if (!holds(final_collection, package.key, text.key, text.value)) ++p.count;
    }
    if (p.count > 0) result.push_back(std::move(p));
  }
  return result;
}

std::size_t count_of(const std::vector<PackageCorrections>& corrections) {
  std::size_t n = 0;
  for (const PackageCorrections& p : corrections) n += p.count;
  return n;
}

}  // namespace bao_bao_2
