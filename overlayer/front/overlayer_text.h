// The fixed texts of the overlayer program: the lines it prints when it
// starts (in the window and in the headless apply) and the usage line of the
// headless apply.
#pragma once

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
