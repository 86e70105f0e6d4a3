// harvester: exports the game's English texts and the game's own Chinese
// texts into the source collection "原文集.locPak" and the official collection
// "原译集.locPak" of a folder the user picks.
#pragma once

class Console;
class Dialogs;

// One whole run: the notice, the two folder choices, two walks of the game
// folder, the two whole writes and the closing box. Returns the exit status:
// a collection that could not be written ends the run at once with an error
// box naming it, and status 1.
int run_harvester(Dialogs& dialogs, Console& console);
