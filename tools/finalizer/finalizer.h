// finalizer: reads the edited review workbooks back, chooses one translation
// per text, stores the settled translations in the final collection
// "定稿集.locPak" of the workbook folder and writes translated language
// package files, over the game's own files or into a build folder.
#pragma once

class Console;
class Dialogs;

// One whole run: the title, the notice, the folder choices and questions,
// the run summary and its confirmation, then the workbook read, the row
// interpretation, the store of the final collection, the build calls and the
// closing box. Nothing is read or written before the confirmation's Yes.
// The final collection is left as it is when no workbook folder was chosen
// or no data row was read. Returns the exit status.
int run_finalizer(Dialogs& dialogs, Console& console);
