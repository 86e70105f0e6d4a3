// The filter configuration of the patch applier: "文件分类配置.ini" beside the
// program. Its section `classify` defines categories (category name → package
// keys); every other section is one exclusion rule (key → list), with the
// keys `name`, `classify`, `files` and `match`.
//
// The file is read in the dialect of Python's standard configparser with its
// default settings (see ini_dialect.h); every value is cut at commas into a
// list, pieces untrimmed, repeated pieces dropped keeping the first. Faults in
// the file never stop the program: they are collected, and what can be used
// is used.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "name_list.h"

// One category of the section `classify`: its name (the key, lower case) and
// the package keys it holds.
struct Category {
  std::string name;
  NameList packages;
};

// One exclusion rule: its keys and their lists, in file order.
using Rule = std::vector<std::pair<std::string, NameList>>;

// A fault found while reading: where (file, 1-based line; 0 when the fault
// has no line) and what.
struct ConfigFault {
  std::string file;
  int line = 0;
  std::string message;
};

struct FilterConfig {
  std::vector<Category> classify;  // in file order
  std::vector<Rule> rules;         // in file order; only rules that have `name`
  std::vector<ConfigFault> faults;
};

enum class ConfigFileState {
  absent,      // no such file: no categories, no rules, no fault
  unreadable,  // there but cannot be opened or read (one fault says why)
  read,        // read; `faults` lists what was wrong inside
};

// The configuration's path for a program in `program_dir`: the folder, "/"
// and "文件分类配置.ini".
std::string filter_config_path(const std::string& program_dir);

// Reads the configuration at `path` into `config` (which starts empty).
ConfigFileState read_filter_config(const std::string& path, FilterConfig& config);

// The list under `key` of `rule`, or null when the rule has no such key.
const NameList* rule_list(const Rule& rule, std::string_view key);

// The displayed name of a rule: its `name` list joined with ",".
std::string rule_display_name(const Rule& rule);

// Cuts `value` at every comma; pieces are not trimmed; a piece equal to an
// earlier one is dropped.
NameList cut_list(std::string_view value);
