// Corrections typed into review workbooks that the final collection does not
// hold yet: work a reviewer has done that finalizer has not read back. A
// new set of workbooks written over the old one would lose it.
//
// A data row carries a correction when finalizer would keep a translation
// of it in the final collection: the "人工修正" cell when it has a value,
// else the "修正后定稿" cell when that has one, paired with the row's "原文".
// The final collection holds it when its pair for the row's package and
// string key is exactly that pair. A "修正后定稿" cell left as sheetgen
// filled it in therefore counts only when the final collection has changed
// since; a stale final pair does not hold a correction of the new English.
// Rows are taken as finalizer takes them (rows.h): the package
// carries on from workbook to workbook, and of two rows of one key the later
// one's correction is the one finalizer would keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "read_xlsx_to_array.h"
#include "rows.h"

namespace bao_bao_2 {

// The corrections gathered so far from rows taken in reading order.
struct TypedCorrections {
  std::string package;  // the current package key, "" before the first package-header row
  Collection pairs;     // package → string key → (English, correction), as finalizer would keep them
};

// Takes `rows` (one workbook's, in reading order after those of the workbooks
// before it) into `typed`.
void take_typed_corrections(TypedCorrections& typed, const Rows& rows);

// The number of corrections of one package that the final collection lacks.
struct PackageCorrections {
  std::string package;
  std::size_t count = 0;
};

// The corrections of `typed` that `final_collection` does not hold, per
// package, in the order the packages first held a correction; packages
// without such a correction are left out.
std::vector<PackageCorrections> unstored_corrections(const TypedCorrections& typed, const Collection& final_collection);

// The pairs of a final collection as digests (two 64-bit hashes of the
// package, the key and the pair's two texts), for a program that lets the
// collection go before it reads the workbooks: some 16 bytes a pair instead
// of the collection. Holds what `holds` of the collection would (a pair of
// two texts), a false match of all 128 bits aside.
class StoredPairs {
 public:
  using Digest = std::pair<std::uint64_t, std::uint64_t>;
  explicit StoredPairs(const Collection& final_collection);
  bool holds(const std::string& package, const std::string& key, const json::Value& pair) const;
  // By the digest of the pair, as CorrectionDigests keeps it.
  bool holds(const Digest& digest) const;

 private:
  std::vector<Digest> sorted_;
};

// The same as above, against the digests.
std::vector<PackageCorrections> unstored_corrections(const TypedCorrections& typed, const StoredPairs& stored);

// The corrections of rows taken in reading order, kept as digests before
// the final collection is at hand, so that the workbooks can be read beside
// it: per data row that carries a correction, its package, a 64-bit digest
// of its key and the digest of its pair (some 32 bytes a correction). Judged
// against StoredPairs they count as unstored_corrections() of the
// TypedCorrections of the same rows does, a false match of the digests
// aside.
class CorrectionDigests {
 public:
  // Takes `rows` (one workbook's, in reading order after those of the
  // workbooks before it).
  void take(const Rows& rows);
  std::vector<PackageCorrections> unstored(const StoredPairs& stored) const;

 private:
  struct Taken {
    std::uint32_t package;  // into packages_
    std::uint64_t key;
    StoredPairs::Digest pair;
  };
  std::string package_;                // the current package key, "" before the first package-header row
  std::uint32_t current_ = 0;          // its place in packages_ + 1, once it has a correction; 0 before
  std::vector<std::string> packages_;  // in the order they first held a correction
  std::unordered_map<std::string, std::uint32_t> places_;
  std::vector<Taken> taken_;
};

// The review workbooks of a set as read on a thread of their own, beside
// the collections: their corrections as digests, the console text of the
// reading (held back, to be shown in its place) and the workbooks that
// could not be read.
struct CorrectionsRead {
  CorrectionDigests corrections;
  HeldLines text;
  std::vector<UnreadWorkbook> unread;
};

// The sum of the counts.
std::size_t count_of(const std::vector<PackageCorrections>& corrections);

}  // namespace bao_bao_2
