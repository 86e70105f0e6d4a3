/*
 * Builds small language files by plain string concatenation and reduces a file's package to one
 * line that a test can compare.
 */
#include "language_file_fixture.h"

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/json_value.h"

std::string language_file(const FixtureStrings& strings, const std::string& language) {
  std::string members;
  for (const auto& [key, text] : strings) {
    if (!members.empty()) members += ", ";
    // Nothing is escaped, so a quote or backslash in a key or text would change or break the JSON.
    members += "\"" + key + "\": \"" + text + "\"";
  }
  return "{\"Header\": {\"Build\": 7}, \"LocalisationPackage\": {\"Language\": \"" + language +
         "\", \"Revision\": 1.50, \"Strings\": {" + members + "}}}";
}

std::string package_summary(const std::string& path) {
  json::Value doc;
  std::string err;
  if (!json::read_file(path, doc, err)) return err;
  const json::Value* package = doc.is_object() ? doc.members().find("LocalisationPackage") : nullptr;
  if (package == nullptr || !package->is_object()) return "no package";
  const json::Value* language = package->members().find("Language");
  const json::Value* strings = package->members().find("Strings");
  // A missing or non-string Language gives "?", and missing Strings add nothing after the bar, so
  // the summary can be just "?|".
  std::string out = (language != nullptr && language->is_string() ? language->text() : "?") + "|";
  if (strings != nullptr && strings->is_object()) {
    for (const json::Member& m : strings->members()) out += m.key + "=" + m.value.text() + ";";
  }
  return out;
}
