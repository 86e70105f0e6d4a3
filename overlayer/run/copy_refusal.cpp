#include "copy_refusal.h"

#include "platform.h"
#include "search_all_dir.h"

std::string copy_refusal(const std::string& game, const std::string& cn, bool has_patch_folders) {
  if (game.empty()) return "请先选择游戏目录";
  if (cn.empty()) return "请先选择汉化文件所在的目录";
  if (!platform::exists(game)) return "请先选择正确的游戏目录";
  if (!platform::exists(cn)) return "请先选择正确的汉化文件所在目录";
  if (!has_patch_folders) return "未找到汉化文件，请确认汉化目录中存在en-US文件";
  if (search_all_dir(game, "en-US", nullptr).empty()) return "未找到游戏语言文件，请确认目录中存在en-US文件";
  return std::string();
}
