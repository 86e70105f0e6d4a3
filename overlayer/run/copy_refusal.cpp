/*
 * Runs the checks from cheapest to dearest and stops at the first that fails, with its message in
 * `refusal`; on success `refusal` is left as it was.
 */
#include "copy_refusal.h"

#include "bao_bao_1/language_package.h"
#include "platform/platform.h"
#include "bao_bao_1/search_all_dir.h"

namespace {

// The game folder holds a language file: one is enough to know.
bool has_language_file(const std::string& game) {
  SearchOptions first;
  first.first_match_only = true;
  return !search_all_dir(game, english_tag, nullptr, first).empty();
}

bool refuse(std::string& refusal, const char* why) {
  refusal = why;
  return false;
}

}  // namespace

bool can_copy(const std::string& game, const std::string& cn, bool has_patch_folders, std::string& refusal) {
  if (game.empty()) return refuse(refusal, "请先选择游戏目录");
  if (cn.empty()) return refuse(refusal, "请先选择汉化文件所在的目录");
  if (!platform::exists(game)) return refuse(refusal, "请先选择正确的游戏目录");
  if (!platform::exists(cn)) return refuse(refusal, "请先选择正确的汉化文件所在目录");
  if (!has_patch_folders) return refuse(refusal, "未找到汉化文件，请确认汉化目录中存在en-US文件");
  // Searching the folder comes last, so it runs only for a game folder known to exist.
  if (!has_language_file(game)) return refuse(refusal, "未找到游戏语言文件，请确认目录中存在en-US文件");
  return true;
}
