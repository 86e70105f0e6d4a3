/*
 * Splits the path of a language package file into folder, file name and package key, looks through
 * text for Chinese characters, and walks parsed JSON from the document to its package and on to
 * the language tag and strings. The finders hand back pointers obtained from the caller's JSON
 * values, so those values must outlive them.
 */
#include "language_package.h"

#include "json_value.h"
#include "utf8/utf8.h"
#include "texts/texts.h"

std::string_view parent_folder(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string package_key_of(std::string_view file_path) {
  std::string_view folder = parent_folder(file_path);
  std::size_t slash = folder.find_last_of('/');
  // A folder without a slash is itself the key: "y/en-US.locPak" gives "y", and a bare file name
  // gives an empty key.
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

bool is_chinese_text(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(utf8, i, cp);
    if (length != 0 && cp >= 0x4E00 && cp <= 0x9FA5) return true;
    // Advancing one byte finds a character right behind a cut-off one: in E4 B8 E4 B8 80, U+4E00
    // is read at index 2.
    i += length == 0 ? 1 : length;  // a malformed byte is passed over
  }
  return false;
}

bool find_localisation_package(json::Value& document, json::Value*& package, std::string& err, MissingPackage missing) {
  package = nullptr;
  if (!document.is_object()) {
    err = texts::top_level_not_object();
    return false;
  }
  json::Value* found = document.members().find("LocalisationPackage");
  if (found == nullptr) {
    if (missing == MissingPackage::holds_no_package) return true;
    err = texts::no_localisation_package();
    return false;
  }
  // Tested before the object check, so a value that counts as empty is not refused for its type.
  if (found->is_empty()) return true;
  if (!found->is_object()) {
    err = texts::localisation_package_not_object();
    return false;
  }
  package = found;
  return true;
}

bool find_package_language(const json::Value& package, const json::Value*& language, std::string& err) {
  language = package.members().find("Language");
  if (language != nullptr) return true;
  err = texts::no_language_member();
  return false;
}

bool find_package_strings(json::Value& package, json::Value*& strings, std::string& err) {
  strings = nullptr;
  json::Value* found = package.members().find("Strings");
  if (found == nullptr) {
    err = texts::no_strings_member();
    return false;
  }
  if (found->is_empty()) return true;
  if (!found->is_object()) {
    err = texts::strings_not_object();
    return false;
  }
  strings = found;
  return true;
}
