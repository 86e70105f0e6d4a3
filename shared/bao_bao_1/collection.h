// Collections: the pipeline's dictionaries of texts, kept as JSON files in
// the working folder.
//
// A collection maps package key → string key → value, where the value is a
// text or a translation pair (English source, translation). It is a
// `json::Object` whose members are objects; both levels keep the order in
// which their keys were read or added, and are written sorted by code point.
// Failures never cross these functions: they print an error report on the
// console and go on, as each function says.
#pragma once

#include <string>
#include <string_view>

#include "json_text.h"
#include "json_value.h"

class Console;

using Collection = json::Object;

// The inner map of `package` in `collection` (string key → value), or null
// when the collection lacks the package or holds something other than an
// object under it.
const json::Object* package_texts(const Collection& collection, std::string_view package);
json::Object* package_texts(Collection& collection, std::string_view package);

// The inner map of `package`, to be filled: made empty first when the
// collection lacks the package or holds something other than an object
// under it.
json::Object& package_texts_to_fill(Collection& collection, std::string_view package);

// A text as collections hold it: a string, or a number (taken as its literal).
bool is_text_value(const json::Value& value);

// A translation pair: an array of exactly two texts, the English text it was
// made for and its translation.
bool is_translation_pair(const json::Value& value);

// What the entry stored for a text holds, measured against the text's
// current English.
enum class PairState {
  none,        // no entry, or an empty one: null, "", [] or {}
  not_a_pair,  // anything else that is no translation pair: a text, an array of
               // one or three elements, a pair with a half that is no text
  stale,       // a translation pair made for another English text
  current,     // a translation pair made for this English text
};

// The state of `entry` (null when there is none) for the English text
// `english`. The English halves are compared as texts, a number by its
// literal.
PairState pair_state(const json::Value* entry, std::string_view english);
// The same for an English value as the source collection holds it; one that
// is no text has no current pair.
PairState pair_state(const json::Value* entry, const json::Value& english);

// The English text `entry` was made for: the first element of a non-empty
// array, when it is a string. Null for any other entry. draftmerge keeps the
// English half of a final entry that has one and sets its translation.
const std::string* english_half(const json::Value* entry);

// Whether `entry` was made for the English text `english`: its English half
// is that text, whatever else the entry holds (a translation of any kind,
// nothing more, or more than one). autotrans skips a text whose machine entry
// is made for it, and statusboard counts such a machine entry current; only
// one whose pair_state is also current holds a translation to show and check.
bool is_made_for(const json::Value* entry, std::string_view english);

// Whether `entry` is a pair for the English value `english` as the source
// collection holds it: an array of exactly two elements whose first is
// `english` itself, a text of the same kind (a string for a string, a number
// for a number) with the same text. The second element may be any value.
// sheetgen shows the second element of such an entry as the machine or final
// translation, and statusboard counts such a final entry current.
bool is_pair_for(const json::Value* entry, const json::Value& english);

// The four collection files of the working folder.
inline constexpr const char* source_collection_name = "原文集.locPak";
inline constexpr const char* official_collection_name = "原译集.locPak";
inline constexpr const char* machine_collection_name = "百度集.locPak";
inline constexpr const char* final_collection_name = "定稿集.locPak";

// Collects the `Strings` of every language package file below `start` whose
// name contains `fragment` and whose `Language` equals `language`, keyed by
// package key; a later file with the same package key replaces the earlier.
// Prints "查询{fragment}文件", the search's progress, "共有{found}个文件" and
// one progress line "录入文件：{opened}/{found}个，录入总数：{stored}条" per
// stored file, the last one left without a line end. Unreadable or malformed
// files, and files in a folder whose name is not valid UTF-8 (so that no key
// is ever anything but UTF-8), are reported and skipped.
Collection include_dictionary(const std::string& start, const std::string& fragment, const std::string& language,
                              Console& console);

// The collection stored at `path`, as read: the top-level object with its
// members in file order (a member that is not an object stays as it is, for
// the caller to judge). An empty collection, after an error report, when the
// file cannot be read, is not JSON or its top-level value is not an object.
Collection read_include_dictionary(const std::string& path, Console& console);

// The reading behind read_include_dictionary, for callers that must tell a
// readable collection from a failed read: false, with `err` naming the file
// and the reason, and nothing reported, when `path` cannot be read as one.
bool read_collection(const std::string& path, Collection& out, std::string& err);

// The four collections of a working folder, read together.
struct WorkingCollections {
  Collection source;
  Collection official;
  Collection machine;
  Collection final_collection;
};

// Reads the four collections of `folder` with read_include_dictionary, each
// after its line "打开原文({n}/{steps})", "打开译文(…)", "打开百度翻译(…)",
// "打开定稿(…)", n running from 1 to 4. A missing or unreadable one is
// reported and empty.
WorkingCollections read_working_collections(const std::string& folder, int steps, Console& console);

// Writes `collection` whole to `path`, replacing the file. A failure
// (including a text larger than the toolkit reads back, which leaves the old
// file as it was) is reported and gives false, for the caller to end its
// run as failed.
bool write_include_dictionary(const std::string& path, const Collection& collection, Console& console);
// The same for a collection saved again and again as it grows: only the
// packages that are new or marked changed in `kept` (json::mark_changed) are
// serialized again; the file is the same byte for byte.
bool write_include_dictionary(const std::string& path, const Collection& collection, json::MemberTexts& kept,
                              Console& console);

// Merges `new_data` into the collection stored at `path` and writes the
// result back: per package, non-empty new values replace or add string keys;
// a package the file lacks (or holds empty) is stored as given. A missing
// file is reported and then created with `new_data` alone; a file that exists
// but cannot be read as a collection is reported and left untouched. False
// whenever the merged collection was not written.
bool write_addon_include_dictionary(const std::string& path, const Collection& new_data, Console& console);
