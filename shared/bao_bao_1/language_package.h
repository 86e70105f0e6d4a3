// Language package files: one JSON document per language in every package
// folder, {"LocalisationPackage": {"Language": tag, "Strings": {key: text}}}.
#pragma once

#include <string>
#include <string_view>

namespace json {
class Object;
class Value;
}  // namespace json

// The four language tags and their file names.
inline constexpr const char* english_tag = "en-US";
inline constexpr const char* chinese_tag = "zh-CN";
inline constexpr const char* french_tag = "fr-FR";
inline constexpr const char* german_tag = "de-DE";
inline constexpr const char* english_file_name = "en-US.locPak";
inline constexpr const char* chinese_file_name = "zh-CN.locPak";
inline constexpr const char* french_file_name = "fr-FR.locPak";
inline constexpr const char* german_file_name = "de-DE.locPak";

// The package key of a language package file: the name of the folder that
// directly holds it ("game/x/y/en-US.locPak" → "y").
std::string package_key_of(std::string_view file_path);

// The folder part of a path, without the final "/" ("a/b/c" → "a/b"; "c" → "").
std::string_view parent_folder(std::string_view path);

// What a missing LocalisationPackage member means to a reader: the patch
// applier leaves such a file alone, every other reader refuses it.
enum class MissingPackage { is_an_error, holds_no_package };

// The structure every reader of a language package file checks, with one set
// of messages. Finds the LocalisationPackage member of `document`: true with
// `package` null when it is empty, or missing under `holds_no_package` (the
// file is then left alone); false with `err` when the top-level value is not
// an object, the member is missing (under `is_an_error`) or it is not an
// object.
bool find_localisation_package(json::Value& document, json::Value*& package, std::string& err,
                               MissingPackage missing = MissingPackage::is_an_error);

// Finds the Language member of `package` (an object): false with `err` when
// it is missing. The caller decides what a tag that is no text means.
bool find_package_language(const json::Value& package, const json::Value*& language, std::string& err);

// Finds the Strings member of `package` (an object): true with `strings`
// null when it is empty; false with `err` when it is missing or not an
// object.
bool find_package_strings(json::Value& package, json::Value*& strings, std::string& err);

// The last part of a path, after its final "/" ("a/b/c" → "c"; "c" → "c").
std::string_view base_name(std::string_view path);

// True when the UTF-8 text holds at least one code point in U+4E00..U+9FA5
// (the common Chinese characters). Malformed bytes are skipped, never decoded
// into such a code point.
bool is_chinese_text(std::string_view utf8);
