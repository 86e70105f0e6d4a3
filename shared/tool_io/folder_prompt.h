// Asking for a folder the way the console tools do: a hint box, a prompt on
// the console, the folder picker, then the choice printed after its label.
#pragma once

#include <string>

class Console;
class Dialogs;

// The texts of one folder question.
struct FolderPrompt {
  std::string box_title;       // title of the information box
  std::string box_text;        // its text
  std::string prompt;          // console line before the picker
  std::string chosen_label;    // printed with one space and the chosen path
  std::string cancelled_text;  // text of the warning box "错误" when cancelled
};

// Shows the hint box, prints the prompt and lets the user pick a folder, then
// prints the label and the path. A cancelled picker shows the warning box
// instead, prints nothing more and gives "".
std::string ask_folder(Dialogs& dialogs, Console& console, const FolderPrompt& prompt);
