// draftmerge: folds the texts of a folder tree of language package files
// (for instance a merge-only build of finalizer) into the final collection
// "定稿集.locPak" of the working folder, taking the English halves of new
// pairs from its source collection "原文集.locPak".
#pragma once

class Console;
class Dialogs;

// One whole run: the notice, the two folder choices, the simple-filter
// question, the reads, the merge, the single write of the final collection
// and the closing box. Nothing is written when the run stops early (a
// cancelled picker, no source collection, an unreadable final collection).
// Returns the exit status: 0 for a finished run and a cancelled picker; 1,
// after an error box, when there is no source collection, the final
// collection cannot be read, or the merged one could not be written (the
// file then stays as it was).
int run_draftmerge(Dialogs& dialogs, Console& console);
