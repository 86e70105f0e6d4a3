#include "language_file_check.h"

#include <string>

#include "json_text.h"
#include "json_value.h"
#include "language_package.h"

bool is_readable_language_file(std::string& text, std::string& why) {
  json::Value document;
  if (!json::parse(text, document, why)) return false;
  json::Value* package = nullptr;
  if (!find_localisation_package(document, package, why)) return false;
  if (package == nullptr) return true;
  const json::Value* tag = nullptr;
  if (!find_package_language(*package, tag, why)) return false;
  if (!tag->is_string()) {
    why = "Language is not a string";
    return false;
  }
  json::Value* strings = nullptr;
  if (!find_package_strings(*package, strings, why)) return false;
  if (strings == nullptr) return true;
  for (const json::Member& m : strings->members()) {
    if (!m.value.is_string()) {
      why = "the text of \"" + m.key + "\" is not a string";
      return false;
    }
  }
  return true;
}
