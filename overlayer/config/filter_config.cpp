/*
 * Reads the configuration file into categories, rules and faults. read_filter_config has the ini
 * reader parse the text, copies that reader's faults, then lets take_sections divide the sections
 * between classify and rules and add faults of its own. Values are cut by cut_list, and rule_list
 * is the lookup by key behind both the name check and the displayed name.
 */
#include "filter_config.h"
#include "texts/texts.h"

#include <algorithm>
#include <unordered_set>

#include "ini/ini_dialect.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kClassifySection = "classify";

// The parts of `doc` as categories and rules; a rule section without `name`
// is left out with a fault.
void take_sections(const ini::Document& doc, const std::string& path, FilterConfig& config) {
  for (const ini::Section& section : doc.sections) {
    // The comparison is exact, so a section [Classify] becomes a rule.
    if (section.name == kClassifySection) {
      for (const ini::Entry& entry : section.entries) config.classify.push_back({entry.key, cut_list(entry.value)});
      continue;
    }
    Rule rule;
    for (const ini::Entry& entry : section.entries) rule.emplace_back(entry.key, cut_list(entry.value));
    if (rule_list(rule, "name") == nullptr) {
      config.faults.push_back({path, section.line, texts::ini_section_lacks_key(section.name, "name")});
      continue;
    }
    config.rules.push_back(std::move(rule));
  }
}

}  // namespace

std::string filter_config_path(const std::string& program_dir) { return program_dir + "/" + "文件分类配置.ini"; }

ConfigFileState read_filter_config(const std::string& path, FilterConfig& config) {
  if (!platform::exists(path)) return ConfigFileState::absent;
  std::string text, err;
  if (!platform::read_whole_file(path, text, err)) {
    config.faults.push_back({path, 0, err});
    return ConfigFileState::unreadable;
  }
  const ini::Document doc = ini::read(text, ini::ByteOrderMark::skip);
  for (const ini::Fault& fault : doc.faults) config.faults.push_back({path, fault.line, fault.message});
  take_sections(doc, path, config);
  std::stable_sort(config.faults.begin(), config.faults.end(),
                   [](const ConfigFault& a, const ConfigFault& b) { return a.line < b.line; });
  return ConfigFileState::read;
}

const NameList* rule_list(const Rule& rule, std::string_view key) {
  // The result points into rule, so it holds only while the rule lives unchanged.
  for (const auto& [name, list] : rule)
    if (name == key) return &list;
  return nullptr;
}

std::string rule_display_name(const Rule& rule) {
  std::string shown;
  if (const NameList* names = rule_list(rule, "name")) {
    for (std::size_t i = 0; i < names->size(); ++i) shown += (i > 0 ? "," : "") + (*names)[i];
  }
  return shown;
}

NameList cut_list(std::string_view value) {
  NameList pieces;
  std::unordered_set<std::string_view> seen;
  // The last piece has no comma after it and is still added before the return, so the list is
  // never empty: an empty value gives one empty piece, and "a,,b" gives a, an empty piece and b.
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    const std::string_view piece = value.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (seen.insert(piece).second) pieces.emplace_back(piece);
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}
