// How the corrections typed into a review set come back into the working
// folder: the road the toolkit has for review sets worked on elsewhere.
#pragma once

#include <string>
#include <vector>

// The heading and the steps, one text each, as the console and the page
// show them.
inline constexpr const char* road_home_heading = "校对完成后，按以下步骤把修正带回工作文件夹：";

// What the road cannot do: draftmerge keeps the English half of a stored
// pair, so a correction of a changed text comes home made for the old English.
inline constexpr const char* road_home_caveat =
    "注意：对原文已改的文本，draftmerge 保留定稿集中旧的原文，融合后的修正仍算作原文已改；"
    "这类文本请在工作文件夹的完整表格集中修正。";

inline std::vector<std::string> road_home_steps() {
  return {
      "1. 对校对子集所在的文件夹运行 finalizer：打包（是），仅打包人工修正部分（是），仅供融合使用（是）。"
      "finalizer 把定稿集写在它读取的表格旁边，也就是校对子集的文件夹里，不会改动工作文件夹的定稿集。",
      "2. 运行 draftmerge：要融合的文件夹选这次打包的输出文件夹，定稿集所在的文件夹选工作文件夹。",
      "3. 再运行 sheetgen，完整的表格集就会显示新的定稿。",
  };
}
