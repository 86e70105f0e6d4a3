// The fixed texts of the overlayer program: the lines it prints when it
// starts (in the window and in the headless apply), the usage line of the
// headless apply, and why a report is not written where it was asked for.
#pragma once

#include <string>

#include "overlayer/run/report_place.h"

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

// A report asked for inside the game folder or a patch folder: refused before
// anything runs (headless) or before anything is saved (window). The path
// follows.
inline constexpr const char* kReportInGameFolder =
    "报告不能写在游戏文件夹内：它会替换或混入游戏的语言文件。请把报告放到游戏文件夹和汉化补丁文件夹以外：";
inline constexpr const char* kReportInPatchFolder =
    "报告不能写在汉化补丁文件夹内：它会替换或混入汉化补丁的语言文件。请把报告放到游戏文件夹和汉化补丁文件夹以外：";

// A report that cannot be written; the system's reason follows.
inline constexpr const char* kReportNotWritten = "无法写入报告：";
// What to do when the report path names a folder, device, pipe or socket.
inline constexpr const char* kReportNeedsAFile =
    "报告只能写成普通文件（不能是文件夹、设备、管道或套接字），请换一个报告路径。";

// Why no report is written at `path`, which lies at `place`; empty when one
// may be.
inline std::string report_place_refusal(ReportPlace place, const std::string& path) {
  switch (place) {
    case ReportPlace::in_game_folder:
      return kReportInGameFolder + path;
    case ReportPlace::in_patch_folder:
      return kReportInPatchFolder + path;
    case ReportPlace::elsewhere:
      break;
  }
  return std::string();
}
