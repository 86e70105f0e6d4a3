// The remaining-time estimate of the translation progress line.
#pragma once

#include <string>

// `seconds` (negative when the machine collection holds more entries than
// the source collection has texts) as "%d时%2d分%2d秒": the hours are the
// seconds / 3600 truncated toward zero, the minutes (seconds / 60) modulo 60
// into 0..59.99 then truncated, the seconds modulo 60 into 0..59. So -5
// gives "0时59分55秒".
std::string format_time_estimate(long long seconds);
