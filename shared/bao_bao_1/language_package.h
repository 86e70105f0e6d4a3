// Language package files: one JSON document per language in every package
// folder, {"LocalisationPackage": {"Language": tag, "Strings": {key: text}}}.
#pragma once

#include <string>
#include <string_view>

namespace json {
class Object;
}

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

// True when the UTF-8 text holds at least one code point in U+4E00..U+9FA5
// (the common Chinese characters). Malformed bytes are skipped, never decoded
// into such a code point.
bool is_chinese_text(std::string_view utf8);
