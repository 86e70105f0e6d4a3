/*
 * Runs ask_folder against a one-answer script and compares the path it returns, the console text
 * and the dialog log.
 */
#include "folder_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "scripted_dialogs.h"

namespace {

const FolderPrompt prompt{"标题", "提示\n第二行", "请选择", "已选择：", "没有选择文件夹"};

TEST(AskFolder, ChosenFolderIsPrintedAfterItsLabel) {
  std::string out, log;
  Console console(&out);
  ScriptedDialogs dialogs({"/a/文件夹"}, console, &log);
  EXPECT_EQ(ask_folder(dialogs, console, prompt), "/a/文件夹");
  EXPECT_EQ(out, "请选择\n已选择： /a/文件夹\n");
  EXPECT_EQ(log, "[info] 标题 | 提示\\n第二行\n[folder]  |  -> /a/文件夹\n");
}

TEST(AskFolder, CancelledPickerShowsTheWarningAndGivesNothing) {
  std::string out, log;
  Console console(&out);
  // The empty answer plays a cancelled picker; it is still consumed and logged, so the folder line
  // ends in a bare arrow.
  ScriptedDialogs dialogs({""}, console, &log);
  EXPECT_EQ(ask_folder(dialogs, console, prompt), "");
  EXPECT_EQ(out, "请选择\n");
  EXPECT_EQ(log, "[info] 标题 | 提示\\n第二行\n[folder]  |  -> \n[warning] 错误 | 没有选择文件夹\n");
}

}  // namespace
