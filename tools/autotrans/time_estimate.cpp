/*
 * Splits seconds into three fields, wrapping negative minutes and seconds into range.
 */
#include "time_estimate.h"

#include <cmath>
#include <cstdio>

std::string format_time_estimate(long long seconds) {
  const long long hours = static_cast<long long>(std::trunc(static_cast<double>(seconds) / 3600.0));
  double minutes = std::fmod(static_cast<double>(seconds) / 60.0, 60.0);
  // For -3725 the remainder -2.08 becomes 57.9, shown as 57, beside -1 hours.
  if (minutes < 0) minutes += 60.0;
  if (minutes >= 60.0) minutes = 0.0;
  long long rest = seconds % 60;
  if (rest < 0) rest += 60;
  char text[96];
  std::snprintf(text, sizeof text, "%lld时%2d分%2lld秒", hours, static_cast<int>(minutes), rest);
  return text;
}
