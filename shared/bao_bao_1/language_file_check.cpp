#include "language_file_check.h"

#include <string>

#include "json_text.h"
#include "json_value.h"

std::string language_file_problem(std::string& text) {
  json::Value document;
  std::string err;
  if (!json::parse(text, document, err)) return err;
  if (!document.is_object()) return "the top-level value is not an object";
  const json::Value* package = document.members().find("LocalisationPackage");
  if (package == nullptr) return "no member LocalisationPackage";
  if (package->is_empty()) return "";
  if (!package->is_object()) return "LocalisationPackage is not an object";
  const json::Value* tag = package->members().find("Language");
  if (tag == nullptr) return "LocalisationPackage has no member Language";
  if (!tag->is_string()) return "Language is not a string";
  const json::Value* strings = package->members().find("Strings");
  if (strings == nullptr) return "LocalisationPackage has no member Strings";
  if (strings->is_empty()) return "";
  if (!strings->is_object()) return "Strings is not an object";
  for (const json::Member& m : strings->members())
    if (!m.value.is_string()) return "the text of \"" + m.key + "\" is not a string";
  return "";
}
