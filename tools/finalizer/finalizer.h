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
// or no data row was read.
//
// A run that cannot be done or failed ends with an error box and status 1:
// a build folder equal to the game folder, or either inside the other
// (before anything is read or written); a found workbook that could not be
// read, lock files aside (before anything is stored or built); a final
// collection that could not be stored (nothing is built then); language
// files that could not be built or game folders that could not be listed
// (the final collection stays stored: it holds settled work). No at the
// confirmation and a finished run end with status 0.
int run_finalizer(Dialogs& dialogs, Console& console);
