// The fixed texts of the overlayer program: the lines it prints when it
// starts (in the window and in the headless apply), the usage line of the
// headless apply, and which refusal of the catalogue fits a report path.
#pragma once

#include <string>

#include "overlayer/run/report_place.h"
#include "texts/texts.h"

// The lines the program prints when it starts.
inline constexpr const char* kStartLines =
    "overlayer: 汉化补丁覆盖工具\n"
    "------------\n"
    "本程序功能如下:\n"
    "多个汉化补丁按顺序汉化游戏文件\n"
    "左边框，选择汉化补丁的顺序，下覆盖上\n"
    "右边框，选择不汉化部分\n"
    "汉化时，检测游戏语言文件，若存在词，则汉化该词\n"
    "------------\n";

// The usage line of the headless apply.
inline constexpr const char* kApplyUsage =
    "usage: overlayer --apply --cn DIR --game DIR [--order NAME,NAME,...] [--rule NAME]... [--no-filter] "
    "[--config FILE] [--dry-run] [--report FILE]\n";

// Why no report is written at `path`, which lies at `place`; empty when one
// may be.
inline std::string report_place_refusal(ReportPlace place, const std::string& path) {
  switch (place) {
    case ReportPlace::in_game_folder:
      return texts::overlayer::report_in_game_folder + path;
    case ReportPlace::in_patch_folder:
      return texts::overlayer::report_in_patch_folder + path;
    case ReportPlace::elsewhere:
      break;
  }
  return std::string();
}
