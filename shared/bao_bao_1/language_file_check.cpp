#include "language_file_check.h"

#include <string>

#include "json_text.h"
#include "json_value.h"
#include "language_package.h"
#include "texts/texts.h"

bool is_readable_language_file(std::string& text, std::string& why) {
  json::Value document;
  if (!json::parse(text, document, why)) return false;
  json::Value* package = nullptr;
  if (!find_localisation_package(document, package, why)) return false;
  if (package == nullptr) return true;
  const json::Value* tag = nullptr;
  if (!find_package_language(*package, tag, why)) return false;
  if (!tag->is_string()) {
    why = texts::language_not_text();
    return false;
  }
  json::Value* strings = nullptr;
  if (!find_package_strings(*package, strings, why)) return false;
  if (strings == nullptr) return true;
  for (const json::Member& m : strings->members()) {
    if (!m.value.is_string()) {
      why = texts::string_value_not_text(m.key);
      return false;
    }
  }
  return true;
}
