/*
 * Drives one restore from the choice of folders to the closing box. Folders left empty in the
 * request are picked, the game folder first; then the plan is made, printed, confirmed and carried
 * out. A plan that fails ends the run before the question.
 */
#include "restore_run.h"

#include <string>

#include "console/console.h"
#include "tool_io/dialogs.h"
#include "bao_bao_1/restore.h"
#include "bao_bao_1/restore_plan.h"

int run_packsaver_restore(const RestoreRequest& request, Dialogs& dialogs, Console& console) {
  console.print("还原游戏文件");
  std::string game_folder = request.game_folder;
  if (game_folder.empty()) {
    dialogs.information("请选择MFS的90G下载文件夹", "请选择要还原的MFS的90G下载文件夹");
    console.print("请选择MFS的90G下载文件夹");
    game_folder = dialogs.folder();
  }
  console.print("所选择MFS的90G下载文件夹为 " + game_folder);
  std::string backup_folder = request.backup_folder;
  if (backup_folder.empty()) {
    dialogs.information("请选择备份的文件夹", "请选择备份的文件夹\n其中备份的语言文件将复制回游戏文件夹");
    console.print("请选择备份的文件夹");
    backup_folder = dialogs.folder();
  }
  console.print("所选择备份的文件夹为 " + backup_folder);

  console.print("检查备份文件...");
  RestorePlan plan;
  std::string err;
  if (!plan_restore(backup_folder, game_folder, &console, plan, err)) {
    dialogs.error("错误", "无法还原：" + err);
    console.print("失败！");
    return kRestoreIncomplete;
  }
  print_restore_plan(plan, console);
  RestoreSummary summary = planned_summary(plan);
  // With nothing to restore there is no overwriting to confirm, so the run goes straight on to its
  // summary.
  if (summary.restored > 0 && !request.yes &&
      !dialogs.question("是否还原", "将用备份覆盖" + std::to_string(summary.restored) +
                                        "个游戏语言文件\n其余文件保持不变\n是否继续？")) {
    console.print("已取消，未写入任何文件。");
    return 0;
  }

  console.print("正在还原文件...");
  // The planned counts served the question; the status below follows the counts that carrying out
  // the plan returned.
  summary = carry_out_restore(plan, console);
  const std::string text = summary_text(summary);
  console.print(text);
  if (summary.not_restorable > 0) {
    dialogs.error("错误", "部分文件未能还原，详见控制台\n" + text);
    console.print("失败！");
    return kRestoreIncomplete;
  }
  console.print("成功！");
  dialogs.information("成功", "还原成功！\n" + text);
  return 0;
}
