// harvester as a whole program on a generated sample game folder: what it
// collects from the odd files, and that both collections are written in the
// system's JSON style byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bao_bao_1/json_text.h"
#include "tests/support/test_support.h"

namespace {

using test_support::program_path;
using test_support::read_text;
using test_support::run_command;
using test_support::TempDir;
using test_support::write_text;

json::Value parse_file(const std::string& path) {
  std::string text = read_text(path);
  json::Value v;
  std::string err;
  EXPECT_TRUE(json::parse(text, v, err)) << path << ": " << err;
  return v;
}

// Members in code point order at every level, as read.
bool sorted_everywhere(const json::Value& v) {
  if (!v.is_object()) return true;
  const std::string* previous = nullptr;
  for (const json::Member& m : v.members()) {
    if (previous != nullptr && !(*previous < m.key)) return false;
    if (!sorted_everywhere(m.value)) return false;
    previous = &m.key;
  }
  return true;
}

void expect_system_json_style(const std::string& path) {
  const std::string text = read_text(path);
  ASSERT_FALSE(text.empty()) << path;
  EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << path;
  EXPECT_EQ(text.back(), '}') << path;
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ASSERT_EQ(text[i - 1], '\r') << path << " at byte " << i;
  json::Value v = parse_file(path);
  EXPECT_TRUE(sorted_everywhere(v)) << path;
  EXPECT_EQ(json::to_text(v), text) << path;  // the writer's own layout, nothing else
}

// The Strings of the language package file at `path`, as the writer writes them.
std::string strings_text(const std::string& path) {
  json::Value v = parse_file(path);
  return json::to_text(*v.members().find("LocalisationPackage")->members().find("Strings"));
}

std::set<std::string> package_keys(const json::Value& collection) {
  std::set<std::string> keys;
  for (const json::Member& m : collection.members()) keys.insert(m.key);
  return keys;
}

TEST(HarvesterOnSample, CollectsTheRightFilesAndWritesThemInTheSystemStyle) {
  TempDir dir;
  const std::string game = dir / "game";
  const std::string work = dir / "work";
  ASSERT_EQ(
      run_command("'" + program_path("make_sample_game") + "' '" + game + "' small", dir / "gen.out", dir / "gen.err"),
      0)
      << read_text(dir / "gen.err");
  write_text(work + "/.keep", "");
  write_text(dir / "answers.txt", game + "\n" + work + "\n");
  ASSERT_EQ(run_command("env -u DISPLAY '" + program_path("harvester") + "' --answers '" + dir / "answers.txt" + "'",
                        dir / "out.txt", dir / "err.txt"),
            0)
      << read_text(dir / "err.txt");

  const std::string out = read_text(dir / "out.txt");
  EXPECT_NE(out.find("搜索完毕！\n共有13个文件\n"), std::string::npos);  // 12 packages and one .bak copy
  EXPECT_NE(out.find("搜索完毕！\n共有9个文件\n"), std::string::npos);
  EXPECT_NE(out.find("------- error:\n文件“" + game + "/Official/OneStore/ui-menu-common/en-US.locPak”"),
            std::string::npos);  // the byte-order mark
  EXPECT_NE(out.find("------- error:\n文件“" + game + "/Community/nav-chart-atlas/en-US.locPak”"), std::string::npos);

  const std::string source = work + "/原文集.locPak";
  const std::string official = work + "/原译集.locPak";
  expect_system_json_style(source);
  expect_system_json_style(official);

  // Left out: a byte-order mark, an empty package, text that is not JSON,
  // and an English file already switched to Chinese.
  json::Value english = parse_file(source);
  EXPECT_EQ(package_keys(english),
            (std::set<std::string>{"aero-hud-core", "cockpit-gauges-base", "fuel-planner-tools", "pilot-logbook",
                                   "shared-ui", "tower-radio-ext", "weather-radar-ext"}));
  // Of two packages with one key, the deeper one is met later and wins.
  EXPECT_EQ(json::to_text(*english.members().find("shared-ui")),
            strings_text(game + "/Community/liveries-pack/deep/shared-ui/en-US.locPak"));
  EXPECT_EQ(json::to_text(*english.members().find("tower-radio-ext")),
            strings_text(game + "/Community/airports/nested/tower-radio-ext/en-US.locPak"));

  json::Value chinese = parse_file(official);
  const std::set<std::string> zh = package_keys(chinese);
  EXPECT_EQ(zh.count("pilot-logbook"), 0u);        // its Strings is empty
  EXPECT_EQ(zh.count("cockpit-gauges-base"), 0u);  // no Chinese file
  EXPECT_EQ(json::to_text(*chinese.members().find("weather-radar-ext")),
            strings_text(game + "/Community/weather-radar-ext/zh-CN.locPak"));
}

}  // namespace
