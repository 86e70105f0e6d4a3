// sheetgen: lays every English text of the source collection out, with its
// official, machine and final translations, in the numbered review workbooks
// "翻译参照表NN.xlsx" of the working folder the user picks.
#pragma once

class Console;
class Dialogs;

// One whole run: the notice, the folder choice, the four collection reads,
// the row building, the workbook set and the closing box. Returns the exit
// status.
int run_sheetgen(Dialogs& dialogs, Console& console);
