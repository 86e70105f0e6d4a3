// autotrans: machine-translates the English texts of the source collection
// "原文集.locPak" through the translation service into the machine collection
// "百度集.locPak" of the same working folder, skipping texts that already have
// a pair for their current English text, saving after the 1st, 301st, 601st …
// translation of the run and once more at the end. Every save replaces the
// file atomically, so the program may be closed at any moment.
//
// A text the service fails to translate is reported and left for the next
// run. The run stops instead, with an error box and status 1, when the
// service refuses the account, when requests in a row cannot reach it
// (connection_failures.h), or when a save fails (a run that cannot save
// would go on spending the account's allowance for nothing); after the loop
// it fails when every text it sent failed. A run that sent nothing (all
// texts translated already) is done.
//
// With a section [service] in the credentials file the translation itself is
// that of batched_run.h: many texts per request at the pace of the player's
// plan, each English text sent once, current pairs reused, an estimate asked
// before the first request, and a character budget.
#pragma once

#include "BaiduTranslate/service_settings.h"
#include "run_clock.h"

class Console;
class Dialogs;

// One whole run: the notice, the folder and credentials choices, the loop
// and the final save. `service` gives the time-outs and the pause (the
// program keeps the defaults); its API host is replaced by the credentials
// file's `api_host` when it has one. With a section [service] in the
// credentials file the texts go in batches at the pace of the player's plan
// (batched_run.h), by `clock`. Returns the exit status.
int run_autotrans(Dialogs& dialogs, Console& console, const ServiceSettings& service = ServiceSettings(),
                  RunClock clock = RunClock::real());
