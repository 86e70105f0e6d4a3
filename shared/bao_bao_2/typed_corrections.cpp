#include "typed_corrections.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace bao_bao_2 {
namespace {

// The kind is checked too, so a stored number 1 does not equal the typed text "1".
bool is_text(const json::Value& value, const std::string& text) { return value.is_string() && value.text() == text; }

// True when `final_collection` holds `pair` under `package` and `key`.
bool holds(const Collection& final_collection, const std::string& package, const std::string& key,
           const json::Value& pair) {
  // A missing package, a missing key and an entry of another shape all mean "not held". `pair`
  // itself must have two text elements, as the pairs made in take_typed_corrections do.
  const json::Object* texts = package_texts(final_collection, package);
  const json::Value* stored = texts != nullptr ? texts->find(key) : nullptr;
  return stored != nullptr && stored->is_array() && stored->items().size() == 2 &&
         is_text(stored->items()[0], pair.items()[0].text()) && is_text(stored->items()[1], pair.items()[1].text());
}

// The corrections of `typed` that `holds(package, key, pair)` says are not
// stored, per package.
template <typename Holds>
std::vector<PackageCorrections> unstored_by(const TypedCorrections& typed, Holds holds) {
  std::vector<PackageCorrections> result;
  for (const json::Member& package : typed.pairs) {
    PackageCorrections p{package.key, 0};
    for (const json::Member& text : package.value.members()) {
      if (!holds(package.key, text.key, text.value)) ++p.count;
    }
    if (p.count > 0) result.push_back(std::move(p));
  }
  return result;
}

// Takes `rows` as finalizer takes them (rows.h), `package` carrying the
// current package key from one workbook to the next: `package_begins()` at
// each package-header row, `correction(row, kept)` for each data row that
// carries a correction (the text finalizer would keep).
template <typename PackageBegins, typename Correction>
void each_correction(std::string& package, const Rows& rows, PackageBegins package_begins, Correction correction) {
  for (const Row& row : rows) {
    switch (review_row_kind(row, !package.empty())) {
      case ReviewRowKind::nothing:
        break;
      case ReviewRowKind::package_header:
        package = package_key_of(row);
        package_begins();
        break;
      case ReviewRowKind::data:
        if (const std::string* kept = kept_translation(row)) correction(row, *kept);
        break;
    }
  }
}

// Two independent 64-bit hashes of the texts of a stored pair, fed one
// after the other with their lengths, so that no two different lists of
// texts give the same input. Eight bytes are taken at a time: the digests
// are made for every row of every workbook and every final pair, and are
// never stored.
struct PairDigest {
  std::uint64_t a = 0xcbf29ce484222325ull;
  std::uint64_t b = 0x9e3779b97f4a7c15ull;
  void add(std::string_view text) {
    add_word(text.size());
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, text.data() + i, 8);
      add_word(w);
    }
    if (i < text.size()) {
      std::uint64_t w = 0;
      std::memcpy(&w, text.data() + i, text.size() - i);
      add_word(w);
    }
  }
  void add_word(std::uint64_t w) {
    a = (a ^ w) * 0x100000001b3ull;
    a ^= a >> 32;
    b = (b + w) * 0xff51afd7ed558ccdull;
    b ^= b >> 29;
  }
  std::pair<std::uint64_t, std::uint64_t> value() const {
    // A final mix, so that the last word reaches every bit of both.
    std::uint64_t x = a * 0xc4ceb9fe1a85ec53ull, y = b * 0x9e3779b97f4a7c15ull;
    return {x ^ (x >> 33) ^ y, y ^ (y >> 31)};
  }
};

std::pair<std::uint64_t, std::uint64_t> digest_of(const std::string& package, const std::string& key,
                                                  const std::string& english, const std::string& translation) {
  // The constructor and StoredPairs::holds both come through here, so the order of the four texts
  // is the same on both sides.
  PairDigest d;
  d.add(package);
  d.add(key);
  d.add(english);
  d.add(translation);
  return d.value();
}

}  // namespace

StoredPairs::StoredPairs(const Collection& final_collection) {
  // Room for every entry at once: a list grown by doubling would hold up to
  // twice that while it grows.
  std::size_t entries = 0;
  for (const json::Member& package : final_collection) {
    if (package.value.is_object()) entries += package.value.members().size();
  }
  sorted_.reserve(entries);
  for (const json::Member& package : final_collection) {
    if (!package.value.is_object()) continue;
    for (const json::Member& text : package.value.members()) {
      const json::Value& v = text.value;
      if (!v.is_array() || v.items().size() != 2 || !v.items()[0].is_string() || !v.items()[1].is_string()) continue;
      sorted_.push_back(digest_of(package.key, text.key, v.items()[0].text(), v.items()[1].text()));
    }
  }
  std::sort(sorted_.begin(), sorted_.end());
}

bool StoredPairs::holds(const std::string& package, const std::string& key, const json::Value& pair) const {
  return holds(digest_of(package, key, pair.items()[0].text(), pair.items()[1].text()));
}

bool StoredPairs::holds(const Digest& digest) const {
  return std::binary_search(sorted_.begin(), sorted_.end(), digest);
}

void take_typed_corrections(TypedCorrections& typed, const Rows& rows) {
  json::Object* current = nullptr;  // the current package's pairs, once it has one
  each_correction(
      typed.package, rows, [&current] { current = nullptr; },
      [&](const Row& row, const std::string& kept) {
        if (current == nullptr) current = &package_texts_to_fill(typed.pairs, typed.package);
        current->set(cell(row, Column::key), json::Value::make_pair(row_source(row), kept));
      });
}

std::vector<PackageCorrections> unstored_corrections(const TypedCorrections& typed,
                                                     const Collection& final_collection) {
  return unstored_by(typed,
                     [&final_collection](const std::string& package, const std::string& key, const json::Value& pair) {
                       return holds(final_collection, package, key, pair);
                     });
}

std::vector<PackageCorrections> unstored_corrections(const TypedCorrections& typed, const StoredPairs& stored) {
  return unstored_by(typed, [&stored](const std::string& package, const std::string& key, const json::Value& pair) {
    return stored.holds(package, key, pair);
  });
}

void CorrectionDigests::take(const Rows& rows) {
  each_correction(
      package_, rows, [this] { current_ = 0; },
      [this](const Row& row, const std::string& kept) {
        if (current_ == 0) {
          const auto [entry, added] = places_.try_emplace(package_, static_cast<std::uint32_t>(packages_.size()));
          if (added) packages_.push_back(package_);
          current_ = entry->second + 1;
        }
        const std::string& key = cell(row, Column::key);
        PairDigest key_digest;
        key_digest.add(key);
        taken_.push_back({current_ - 1, key_digest.value().first, digest_of(package_, key, row_source(row), kept)});
      });
}

std::vector<PackageCorrections> CorrectionDigests::unstored(const StoredPairs& stored) const {
  // Per package, the keys whose latest correction is not stored.
  std::vector<std::unordered_set<std::uint64_t>> keys(packages_.size());
  for (const Taken& t : taken_) {
    if (stored.holds(t.pair)) {
      keys[t.package].erase(t.key);
    } else {
      keys[t.package].insert(t.key);
    }
  }
  std::vector<PackageCorrections> result;
  for (std::size_t i = 0; i < packages_.size(); ++i) {
    if (!keys[i].empty()) result.push_back({packages_[i], keys[i].size()});
  }
  return result;
}

std::size_t count_of(const std::vector<PackageCorrections>& corrections) {
  std::size_t n = 0;
  for (const PackageCorrections& p : corrections) n += p.count;
  return n;
}

}  // namespace bao_bao_2
