/*
 * Checks check_config from the file to the JSON text, the fault lines and the status. Each test
 * works in a temporary folder of its own and compares out, err and the return value. Together they
 * cover the statuses 0, 1 and 2.
 */
#include "check_config.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

// The key Gauges comes out in lower case, the second DEBUG_ is dropped, match stands before name
// although the file has them the other way round, and JSON escaping doubles the backslash.
TEST(CheckConfig, WritesWhatWasFoundAsJson) {
  TempDir dir;
  const std::string path = dir / "c.ini";
  write_text(path,
             "[classify]\r\n"
             "Gauges = cockpit-gauges-base,weather-radar-ext\r\n"
             "[r1]\r\n"
             "name = 调试\r\n"
             "match = DEBUG_,DEBUG_,TEST\\.\r\n");
  std::string out, err;
  EXPECT_EQ(check_config(path, out, err), 0);
  EXPECT_EQ(out,
            "{\r\n"
            "  \"classify\": [\r\n"
            "    {\r\n"
            "      \"name\": \"gauges\",\r\n"
            "      \"packages\": [\r\n"
            "        \"cockpit-gauges-base\",\r\n"
            "        \"weather-radar-ext\"\r\n"
            "      ]\r\n"
            "    }\r\n"
            "  ],\r\n"
            "  \"rules\": [\r\n"
            "    {\r\n"
            "      \"match\": [\r\n"
            "        \"DEBUG_\",\r\n"
            "        \"TEST\\\\.\"\r\n"
            "      ],\r\n"
            "      \"name\": [\r\n"
            "        \"调试\"\r\n"
            "      ]\r\n"
            "    }\r\n"
            "  ]\r\n"
            "}");
  EXPECT_EQ(err, "");
}

// The rule lacks name and is left out, and the bare line gives no category, so both arrays are
// empty but still written.
TEST(CheckConfig, FaultsGiveStatusOneWithWhatCanBeUsed) {
  TempDir dir;
  const std::string path = dir / "c.ini";
  write_text(path, "[r]\nmatch = x\n[classify]\nbare line\n");
  std::string out, err;
  EXPECT_EQ(check_config(path, out, err), 1);
  EXPECT_EQ(out, "{\r\n  \"classify\": [],\r\n  \"rules\": []\r\n}");
  EXPECT_EQ(err, path + ":1: " + texts::ini_section_lacks_key("r", "name") + "\n" + path +
                     ":4: " + texts::ini_not_an_entry() + "\n");
}

TEST(CheckConfig, MissingOrUnreadableFileGivesStatusTwo) {
  TempDir dir;
  // The old content shows that out is cleared even when nothing can be read.
  std::string out = "stale", err;
  EXPECT_EQ(check_config(dir / "none.ini", out, err), 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, dir / "none.ini" + ": no such file\n");

  write_text(dir / "folder.ini/x", "");
  EXPECT_EQ(check_config(dir / "folder.ini", out, err), 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err.rfind(dir / "folder.ini" + ": ", 0), 0u) << err;
  // The first line break is the last character, so err holds exactly one line.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

}  // namespace
