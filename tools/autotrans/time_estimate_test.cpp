/*
 * Checks the estimate's exact text, padding included, for zero, carries into minutes and hours,
 * three-digit hours and negative inputs, where only the hours can be negative.
 */
#include "time_estimate.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeEstimate, Formats) {
  const struct {
    long long seconds;
    const char* text;
  } cases[] = {
      {0, "0时 0分 0秒"},    {5, "0时 0分 5秒"},      {125, "0时 2分 5秒"},      {3725, "1时 2分 5秒"},
      {3599, "0时59分59秒"}, {36000, "10时 0分 0秒"}, {-5, "0时59分55秒"},       {-60, "0时59分 0秒"},
      {-61, "0时58分59秒"},  {-3725, "-1时57分55秒"}, {360000, "100时 0分 0秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_time_estimate(c.seconds), c.text) << c.seconds;
}

}  // namespace
