/*
 * Prints a restore plan, carries it out and words the resulting counts. The plan itself is only
 * read: both the printout and the run start from the counts derived from it, and the run then
 * replaces the planned number of restored files with what was really written. One failed file does
 * not stop the rest.
 */
#include "restore.h"

#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "texts/texts.h"

namespace {

std::string count(std::size_t n) { return std::to_string(n) + "个"; }

}  // namespace

RestoreSummary planned_summary(const RestorePlan& plan) {
  RestoreSummary s;
  s.restored = count_files(plan, RestoreStep::restore);
  s.unchanged = count_files(plan, RestoreStep::unchanged);
  s.missing_from_game = count_files(plan, RestoreStep::missing_from_game);
  s.not_restorable = count_files(plan, RestoreStep::refused);
  return s;
}

void print_restore_plan(const RestorePlan& plan, Console& console) {
  const RestoreSummary s = planned_summary(plan);
  console.print("备份中的语言文件" + count(plan.files.size()) + "：需还原" + count(s.restored) + "，与游戏文件相同" +
                count(s.unchanged) + "，游戏中缺少" + count(s.missing_from_game) + "，不可还原" +
                count(s.not_restorable));
  for (const RestoreFile& f : plan.files)
    if (f.step == RestoreStep::refused) console.error_report(f.reason);
  // A reason on an unchanged file means its copy failed the readability check but has the same
  // bytes as the game file, so it is a notice and not an error.
  for (const RestoreFile& f : plan.files)
    if (f.step == RestoreStep::unchanged && !f.reason.empty())
      console.print("与游戏文件相同，无需还原（备份不是可读的语言文件）：" + f.relative);
  for (const RestoreFile& f : plan.files)
    if (f.step == RestoreStep::missing_from_game) console.print("游戏中缺少，不还原：" + f.relative);
  if (!plan.folders_without_backup.empty()) {
    console.print("没有备份的游戏语言文件，保持不变：");
    for (const auto& [folder, names] : plan.folders_without_backup) {
      // An empty folder name stands for the game folder itself and is shown as ".".
      std::string line = "  " + (folder.empty() ? std::string(".") : folder) + "：";
      for (std::size_t i = 0; i < names.size(); ++i) line += (i == 0 ? "" : "，") + names[i];
      console.print(line);
    }
  }
  for (const auto& [name, number] : plan.languages_not_backed_up)
    console.print("备份中没有" + name + "，游戏中的" + count(number) + "保持不变");
}

RestoreSummary carry_out_restore(const RestorePlan& plan, Console& console) {
  // Refused files are already counted here, and failed writes are added to them. With 5 files to
  // restore, 2 refused and one failed write, the result is 4 restored and 3 not restorable.
  RestoreSummary s = planned_summary(plan);
  const std::size_t total = s.restored;
  s.restored = 0;
  std::size_t done = 0;
  std::string err;
  for (const RestoreFile& f : plan.files) {
    if (f.step != RestoreStep::restore) continue;
    ++done;
    bool missing = false;
    std::string problem;
    bool restored = game_place_writable(plan.game_folder, f.relative, missing, problem);
    // The place check also succeeds when nothing is there, with `missing` set. Without this step
    // the copy would be attempted where the game no longer has a file.
    if (restored && missing) {
      problem = texts::restore::gone_from_the_game(plan.game_folder + "/" + f.relative);
      restored = false;
    }
    if (restored)
      restored =
          platform::copy_file(plan.backup_folder + "/" + f.relative, plan.game_folder + "/" + f.relative, problem);
    if (restored) {
      ++s.restored;
    } else {
      console.error_report(problem);
      ++s.not_restorable;
    }
    // `done` counts attempts, failed ones included, so the progress reaches `total` even after
    // errors.
    console.progress("还原进度:" + std::to_string(done) + "/" + std::to_string(total));
  }
  if (total > 0) console.print("");
  return s;
}

std::string summary_text(const RestoreSummary& s) {
  return "还原" + count(s.restored) + "，未变" + count(s.unchanged) + "，游戏中缺少" + count(s.missing_from_game) +
         "，不可还原" + count(s.not_restorable);
}
