// Translating with the section [service] of the credentials file: the texts
// that still need a translation get it from a current pair of the same
// English text where there is one (reuse), the others are sent once per
// English text, many to a request, as the plan allows.
//
// Before the first request it prints an estimate (texts needing a
// translation, reused, English texts to send, characters, requests, time at
// the plan's rate, budget) and asks whether to go on; No ends the run
// without a request and without a write. Then per request: at most
// `requests_per_second` requests start in any one second; a reply the batch
// reader does not take (one entry per text, each `src` its text) has its
// texts sent again one by one; error 54003, 52001 or 52002 repeats the same
// request after 1, 2, 4, 8 and 16 s, and a fifth failed repeat saves and
// stops the run. The run never sends more than `character_budget`
// characters: it saves and stops before the request that would pass it. It
// saves after its first stored translation, then after each further 300
// and at least every 30 s while it stores. The account errors, the
// unreachable service and a failed save stop it as in every run.
#pragma once

#include <optional>

#include "BaiduTranslate/service_settings.h"
#include "bao_bao_1/collection.h"
#include "credentials.h"
#include "run_clock.h"
#include "run_state.h"

class Console;
class Dialogs;

// The translation of a run whose credentials have a section [service].
// Nothing when the run goes on to its final save; otherwise the exit status
// of a run that ended here.
std::optional<int> translate_in_batches(RunState& s, const Collection& source, const Credentials& credentials,
                                        const ServiceSettings& settings, RunClock& clock, Dialogs& dialogs,
                                        Console& console);

// How often a request refused for the rate or a passing fault of the
// service is repeated, and the wait before the first repeat (doubled for
// each further one).
inline constexpr int retries_per_request = 5;
inline constexpr long long first_retry_wait_ms = 1000;

// The saves while translating: after every this many stored translations,
// and after this long with translations not saved.
inline constexpr long long save_every_stored = 300;
inline constexpr long long save_every_ms = 30000;
