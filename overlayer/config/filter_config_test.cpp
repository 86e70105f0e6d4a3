/*
 * Checks how a configuration file becomes categories, rules and faults, and how faults are written
 * as text. The two shown helpers flatten lists and whole configurations into strings, so that one
 * comparison covers content and order together. Most inputs are small files in a temporary folder;
 * one test reads the example file of the program instead.
 */
#include "filter_config.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "config_faults.h"
#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

// A list as "a|b|c".
std::string shown(const NameList& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i > 0 ? "|" : "") + list[i];
  return out;
}

// Categories as "name: a|b" lines, rules as "key=a|b; key=c" lines, faults
// as "LINE: message" lines.
std::string shown(const FilterConfig& config) {
  std::string out;
  for (const Category& category : config.classify) out += category.name + ": " + shown(category.packages) + "\n";
  for (const Rule& rule : config.rules) {
    out += "rule";
    for (const auto& [key, list] : rule) out += " " + key + "=" + shown(list) + ";";
    out += "\n";
  }
  for (const ConfigFault& fault : config.faults) out += std::to_string(fault.line) + ": " + fault.message + "\n";
  return out;
}

TEST(CutList, CutsAtEveryCommaAndDropsRepeats) {
  // Blanks and line breaks stay in the pieces, so " a " and " a" count as different, while the
  // second a and b of "a,b,a,b" are dropped.
  const std::pair<std::string, std::string> cases[] = {
      {"a,b", "a|b"},     {"a, b", "a| b"}, {"a,,b", "a||b"},     {"", ""},
      {"a,b,a,b", "a|b"}, {",", ""},        {"a\nb,c", "a\nb|c"}, {" a ,a", " a |a"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(shown(cut_list(value)), expected) << value;
  // shown gives the same empty text for an empty list and for a list of one empty piece, so these
  // two compare the list itself.
  EXPECT_EQ(cut_list(""), NameList{""});
  EXPECT_EQ(cut_list(","), NameList{""});
}

TEST(FilterConfig, PathIsBesideTheProgram) { EXPECT_EQ(filter_config_path("/opt/app"), "/opt/app/文件分类配置.ini"); }

TEST(FilterConfig, ClassifyGivesCategoriesOtherSectionsGiveRules) {
  TempDir dir;
  const std::string path = dir / "c.ini";
  write_text(path,
             "[classify]\n"
             "UI = ui-menu-common, shared-ui,ui-menu-common\n"
             "界面 = aero-hud-core\n"
             "[调试]\n"
             "name = 调试,文本\n"
             "classify = 已识别\n"
             "match = DEBUG_,TEST\\.\n"
             "[no name]\n"
             "match = X\n"
             "[Classify]\n"
             "name = upper\n"
             "[DEFAULT]\n"
             "files = pilot-logbook\n");
  FilterConfig config;
  EXPECT_EQ(read_filter_config(path, config), ConfigFileState::read);
  EXPECT_EQ(shown(config),
            "ui: ui-menu-common| shared-ui\n"
            "界面: aero-hud-core\n"
            "files: pilot-logbook\n"
            "rule name=调试|文本; classify=已识别; match=DEBUG_|TEST\\.; files=pilot-logbook;\n"
            "rule name=upper; files=pilot-logbook;\n"
            "8: " +
                texts::ini_section_lacks_key("no name", "name") + "\n");
  ASSERT_EQ(config.faults.size(), 1u);
  EXPECT_EQ(config.faults[0].file, path);

  const Rule& rule = config.rules[0];
  EXPECT_EQ(rule_display_name(rule), "调试,文本");
  ASSERT_NE(rule_list(rule, "match"), nullptr);
  EXPECT_EQ(shown(*rule_list(rule, "match")), "DEBUG_|TEST\\.");
  // A key the rule lacks gives null, which differs from a key with an empty value.
  EXPECT_EQ(rule_list(rule, "nothing"), nullptr);
  EXPECT_EQ(rule_display_name(Rule{}), "");
}

TEST(FilterConfig, FaultsComeWithTheirFileByLine) {
  TempDir dir;
  const std::string path = dir / "c.ini";
  write_text(path, "[r]\nmatch = 5%\n[classify]\na = x\na = y\n");
  FilterConfig config;
  EXPECT_EQ(read_filter_config(path, config), ConfigFileState::read);
  EXPECT_EQ(shown(config),
            "a: x\n"
            "1: " +
                texts::ini_section_lacks_key("r", "name") +
                "\n2: " + texts::ini_entry_left_out("match", "r", texts::ini_lone_percent()) +
                "\n5: " + texts::ini_key_repeated("a", "classify", 4) + "\n");
}

TEST(FilterConfig, MissingFileIsAbsentUnreadableFileHasOneFault) {
  TempDir dir;
  FilterConfig absent;
  EXPECT_EQ(read_filter_config(dir / "none.ini", absent), ConfigFileState::absent);
  EXPECT_EQ(shown(absent), "");

  // A folder in the file's place exists but cannot be read as a file.
  write_text(dir / "folder.ini/x", "");
  FilterConfig unreadable;
  EXPECT_EQ(read_filter_config(dir / "folder.ini", unreadable), ConfigFileState::unreadable);
  ASSERT_EQ(unreadable.faults.size(), 1u);
  EXPECT_EQ(unreadable.faults[0].file, dir / "folder.ini");
  EXPECT_EQ(unreadable.faults[0].line, 0);
  EXPECT_NE(unreadable.faults[0].message, "");
  EXPECT_TRUE(unreadable.classify.empty() && unreadable.rules.empty());
}

TEST(FilterConfig, ShippedExampleReadsWithoutFault) {
  FilterConfig config;
  const std::string path = test_support::program_path("文件分类配置.ini");
  ASSERT_EQ(read_filter_config(path, config), ConfigFileState::read) << path;
  // Gathered in one string, all faults show up when the comparison fails.
  std::string faults;
  for (const ConfigFault& fault : config.faults) faults += std::to_string(fault.line) + ": " + fault.message + "\n";
  EXPECT_EQ(faults, "");
  EXPECT_FALSE(config.classify.empty());
  EXPECT_FALSE(config.rules.empty());
  for (const char* key : {"name", "classify", "files", "match"}) {
    // A key has to turn up in at least one rule, not in every rule, for the example to show it in
    // use.
    bool shown_somewhere = false;
    for (const Rule& rule : config.rules) shown_somewhere = shown_somewhere || rule_list(rule, key) != nullptr;
    EXPECT_TRUE(shown_somewhere) << key;
  }
}

TEST(ConfigFaultText, ListsAtMostTheLimitThenAnEllipsis) {
  std::vector<ConfigFault> faults = {{"a.ini", 3, "bad"}, {"a.ini", 0, "unreadable"}};
  EXPECT_EQ(config_fault_text(faults), "a.ini:3: bad\na.ini: unreadable");
  // Twelve faults pass the limit by two: ten lines are listed and one ellipsis stands for the
  // rest. The line break before it is the one the loop adds after the tenth line.
  faults.assign(12, ConfigFault{"f", 1, "m"});
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "f:1: m\n";
  EXPECT_EQ(config_fault_text(faults), ten + "…");
}

}  // namespace
