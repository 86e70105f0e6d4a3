// The fixture of the platform layer's tests: a temporary folder and paths in
// it, written the toolkit's way (UTF-8, "/" separators) on every system.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform.h"
#include "tests/support/test_support.h"

class PlatformTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return temp_ / name; }
  const test_support::TempDir temp_;
  const std::filesystem::path dir_ = std::filesystem::u8path(temp_.path());
};

// The whole text of the file at `p`; a failure to read it fails the test.
inline std::string slurp(const std::string& p) {
  std::string out, err;
  EXPECT_TRUE(platform::read_whole_file(p, out, err)) << err;
  return out;
}
