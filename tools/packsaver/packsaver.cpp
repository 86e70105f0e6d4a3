#include "packsaver.h"

#include <string>

#include "bao_bao_1/backup.h"
#include "console/console.h"
#include "tool_io/dialogs.h"

int run_packsaver(Dialogs& dialogs, Console& console) {
  console.print("备份游戏文件");

  dialogs.information("请选择MFS的90G下载文件夹", "请选择MFS的90G下载文件夹");
  console.print("请选择MFS的90G下载文件夹");
  const std::string game_folder = dialogs.folder();
  console.print("所选择MFS的90G下载文件夹为 " + game_folder);

  dialogs.information(
      "请选择备份的文件夹",
      "请选择备份的文件夹\n仅供未替换修改游戏文件时使用\n如需备份后还原，需要自行到备份的文件夹手动复制回去。");
  console.print("请选择备份到哪");
  const std::string backup_folder = dialogs.folder();
  // Only the texts are compared: a backup folder inside the game folder is
  // accepted. Two cancelled pickers give two equal empty texts.
  if (backup_folder == game_folder) {
    dialogs.error("错误", "备份文件夹不可与打包文件夹相同");
    return 0;
  }
  console.print("所选择备份的文件夹为 " + backup_folder);

  const bool french = dialogs.question(
      "是否备份法国", "是否第一次备份\n备份功能会备份英文和中文语言\n如果法国语言未被修改过，请选择是");
  const bool german = dialogs.question(
      "是否备份德国",
      "是否第一次备份\n备份功能会备份英文和中文语言\n德语只是用来校验\n如果德国语言未被修改过，请选择是");

  console.print("正在备份文件...");
  // One cancelled picker leaves one path empty: the backup then gives false
  // at once, before anything is searched or written.
  if (backup_game_files(game_folder, backup_folder, french, german, console)) {
    console.print("成功！");
    dialogs.information("成功", "备份成功！");
  } else {
    dialogs.error("错误", "文件备份失败，请检查游戏文件夹选择是否正确");
    console.print("失败！");
  }
  return 0;
}
