/*
 * Puts one folder question to the user through dialogs and console in turn, taking an empty path
 * from the picker as cancelled.
 */
#include "folder_prompt.h"

#include "console/console.h"
#include "dialogs.h"

std::string ask_folder(Dialogs& dialogs, Console& console, const FolderPrompt& prompt) {
  dialogs.information(prompt.box_title, prompt.box_text);
  console.print(prompt.prompt);
  std::string folder = dialogs.folder();
  if (folder.empty()) {
    dialogs.warning("错误", prompt.cancelled_text);
    return folder;
  }
  console.print(prompt.chosen_label + " " + folder);
  return folder;
}
