// statusboard: where the translation of the working folder stands. Counts
// every package's texts by the state of their official, machine and final
// translations, lists the texts a game update changed and the keys it
// removed, checks the current translations, writes the report as
// "翻译状态.html" and "翻译状态.json" into the working folder and, on
// request, a review set of only the rows that need review.
#pragma once

class Console;
class Dialogs;

// One whole run: the notice, the folder choice, the four collection reads,
// the report, the review-set question and, on Yes, the folder choice and the
// review set. A missing or unreadable collection is reported and counts as
// empty; no collection is ever written. Returns the exit status.
int run_statusboard(Dialogs& dialogs, Console& console);
