// packsaver: backs up the game's language package files (English and
// Chinese, French and German on request) into a folder that mirrors the game
// tree, before the other tools change them.
#pragma once

class Console;
class Dialogs;

// One whole run: the two folder choices, the two questions, the backup and
// its outcome box. Returns the exit status.
int run_packsaver(Dialogs& dialogs, Console& console);
