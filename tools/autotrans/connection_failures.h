// Telling a translation service that cannot be reached from a text that
// failed: after `connection_failures_to_stop` requests in a row whose
// connection itself failed (name not resolved, no connection, time-out), the
// run stops instead of failing every further text, one a second or one per
// time-out, for days.
#pragma once

#include "BaiduTranslate/http_get.h"

inline constexpr int connection_failures_to_stop = 5;

struct ConnectionFailures {
  int in_a_row = 0;  // requests in a row whose connection failed
};

// Counts the outcome of one request: a connection failure adds one, any
// other outcome (a translation, a refused or unusable reply) starts again at
// zero. True once the count reaches connection_failures_to_stop.
bool service_unreachable(ConnectionFailures& count, HttpOutcome outcome);

// The player's name of a connection failure (texts/texts.h); "" for an
// outcome that is none.
const char* connection_failure_cause(HttpOutcome outcome);
