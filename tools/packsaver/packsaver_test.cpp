/*
 * Runs the packsaver backup from end to end with scripted answers on small game trees in temporary
 * folders. The answers follow the order of the run: game folder, backup folder, then yes or no for
 * French and for German. The expected status is 0 even where the backup fails, so the tests tell
 * the outcomes apart by the last box in the log, the end of the console text and the files on
 * disk.
 */
#include "packsaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_support.h"
#include "texts/texts.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::write_text;

test_support::ScriptedRun run_with_answers(const std::vector<std::string>& answers) {
  return test_support::run_scripted(run_packsaver, answers);
}

// The boxes as the log writes them, with a line break inside a text shown as a backslash and an n.
const char* const game_box = "[info] 请选择MFS的90G下载文件夹 | 请选择MFS的90G下载文件夹\n";
const char* const backup_box =
    "[info] 请选择备份的文件夹 | 请选择备份的文件夹\\n仅供未替换修改游戏文件时使用\\n"
    "如需备份后还原，需要自行到备份的文件夹手动复制回去。\n";
// Both questions stop short of the answer, which the test adds as " -> no".
const char* const french_question =
    "[question] 是否备份法国 | 是否第一次备份\\n备份功能会备份英文和中文语言\\n如果法国语言未被修改过，请选择是";
const char* const german_question =
    "[question] 是否备份德国 | 是否第一次备份\\n备份功能会备份英文和中文语言\\n德语只是用来校验\\n"
    "如果德国语言未被修改过，请选择是";

TEST(Packsaver, BacksUpEnglishAndChineseWhenBothQuestionsAreAnsweredNo) {
  TempDir dir;
  // All four languages are present, so a missing French or German copy comes from the answers and
  // not from a missing file.
  for (const char* lang : {"en-US", "zh-CN", "fr-FR", "de-DE"}) write_text(dir / "game/p/" + lang + ".locPak", lang);
  test_support::ScriptedRun r = run_with_answers({dir / "game", dir / "bk", "no", "no"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::exists(dir / "bk/p/en-US.locPak"));
  EXPECT_TRUE(fs::exists(dir / "bk/p/zh-CN.locPak"));
  EXPECT_FALSE(fs::exists(dir / "bk/p/fr-FR.locPak"));
  EXPECT_FALSE(fs::exists(dir / "bk/p/de-DE.locPak"));

  EXPECT_EQ(r.log, std::string(game_box) + "[folder]  |  -> " + dir / "game" + "\n" + backup_box + "[folder]  |  -> " +
                       dir / "bk" + "\n" + french_question + " -> no\n" + german_question +
                       " -> no\n[info] 成功 | 备份成功！\n");
  const std::string head = "备份游戏文件\n请选择MFS的90G下载文件夹\n所选择MFS的90G下载文件夹为 " + dir / "game" +
                           "\n请选择备份到哪\n所选择备份的文件夹为 " + dir / "bk" +
                           "\n正在备份文件...\n开始备份官英语言...\n检索文件中...\n";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  // The tail belongs to the Chinese step, the last one when both questions are answered no; its
  // single file gives 1/1. The search progress in between is not compared.
  const std::string tail = "开始...\n\r 复制进度:1/1\n完成，共复制1个文件！\n成功！\n";
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

TEST(Packsaver, OutcomesOfTheFolderChoices) {
  TempDir dir;
  write_text(dir / "game/p/en-US.locPak", "x");
  write_text(dir / "empty-game/readme.txt", "x");
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::string last_log_line;
    std::string out_end;
  };
  // The first two cases end at the comparison of the folders, before either question, and so need
  // just two answers. With one picker cancelled, the failure follows the first start line
  // directly, with no search between them. A game folder without language files counts as a
  // success with 0 files.
  const Case cases[] = {
      {"same folder",
       {dir / "game", dir / "game"},
       "[error] 错误 | 备份文件夹不可与打包文件夹相同\n",
       "请选择备份到哪\n"},
      {"both pickers cancelled", {"", ""}, "[error] 错误 | 备份文件夹不可与打包文件夹相同\n", "请选择备份到哪\n"},
      {"backup picker cancelled",
       {dir / "game", "", "yes", "yes"},
       "[error] 错误 | 文件备份失败，请检查游戏文件夹选择是否正确\n",
       "开始备份官英语言...\n失败！\n"},
      {"game picker cancelled",
       {"", dir / "bk", "yes", "no"},
       "[error] 错误 | 文件备份失败，请检查游戏文件夹选择是否正确\n",
       "开始备份官英语言...\n失败！\n"},
      {"no language files",
       {dir / "empty-game", dir / "bk2", "yes", "yes"},
       "[info] 成功 | 备份成功！\n",
       "完成，共复制0个文件！\n成功！\n"},
  };
  for (const Case& c : cases) {
    test_support::ScriptedRun r = run_with_answers(c.answers);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.log.substr(r.log.rfind('[')), c.last_log_line) << c.name;
    // The sizes are unsigned: with a shorter output the subtraction below would wrap round and
    // substr would throw, so the test stops here first.
    ASSERT_GE(r.out.size(), c.out_end.size()) << c.name;
    EXPECT_EQ(r.out.substr(r.out.size() - c.out_end.size()), c.out_end) << c.name << "\n" << r.out;
  }
  // The case with the cancelled game picker names this folder, and its failed backup must not
  // create it.
  EXPECT_FALSE(fs::exists(dir / "bk"));
}

// A game folder that is itself a language file once ended packsaver with an
// uncaught std::out_of_range: the search returns the file itself, which has no
// path below the game folder.
TEST(Packsaver, GameFolderThatIsAFile) {
  TempDir dir;
  write_text(dir / "game/p/en-US.locPak", "en");
  write_text(dir / "game/p/zh-CN.locPak", "zh");
  write_text(dir / "game/p/readme.txt", "x");
  const std::string failed = "[error] 错误 | 文件备份失败，请检查游戏文件夹选择是否正确\n";
  struct Case {
    std::string game;
    std::string last_log_line;
    std::string out_end;
  };
  // The first case stops in the English step: the search counts the file itself as 1/1 with one
  // match, and the error comes straight after "开始...", with no Chinese step behind it.
  const Case cases[] = {
      {dir / "game/p/en-US.locPak", failed,
       "搜索进度：1/1，匹配1个\n搜索完毕！\n开始...\n------- error:\n" +
           texts::restore::game_folder_is_a_file(dir / "game/p/en-US.locPak") + "\n失败！\n"},
      // English finds nothing in a Chinese file; the Chinese step fails.
      {dir / "game/p/zh-CN.locPak", failed,
       "开始备份官中语言...\n检索文件中...\n\r 搜索进度：1/1，匹配1个\n搜索完毕！\n开始...\n------- error:\n" +
           texts::restore::game_folder_is_a_file(dir / "game/p/zh-CN.locPak") + "\n失败！\n"},
      // A file that is no language file holds none: nothing to copy.
      {dir / "game/p/readme.txt", "[info] 成功 | 备份成功！\n", "完成，共复制0个文件！\n成功！\n"},
  };
  for (const Case& c : cases) {
    // Yes to both questions asks for the French and German steps too, which the readme.txt case
    // must get through.
    test_support::ScriptedRun r = run_with_answers({c.game, dir / "bk", "yes", "yes"});
    EXPECT_EQ(r.status, 0) << c.game;
    EXPECT_EQ(r.log.substr(r.log.rfind('[')), c.last_log_line) << c.game;
    ASSERT_GE(r.out.size(), c.out_end.size()) << c.game;
    EXPECT_EQ(r.out.substr(r.out.size() - c.out_end.size()), c.out_end) << c.game << "\n" << r.out;
  }
  // Neither a failed backup nor one with nothing to copy may create the backup folder.
  EXPECT_FALSE(fs::exists(dir / "bk"));
}

}  // namespace
