/*
 * Keeps the streak of failed connections that decides when a run gives up, and finds the wording
 * for each cause.
 */
#include "connection_failures.h"

#include "texts/texts.h"

bool service_unreachable(ConnectionFailures& count, HttpOutcome outcome) {
  count.in_a_row = is_connection_failure(outcome) ? count.in_a_row + 1 : 0;
  // Stays true on further failures past the limit, until another outcome resets the count.
  return count.in_a_row >= connection_failures_to_stop;
}

const char* connection_failure_cause(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::name_not_resolved:
      return texts::autotrans::cause_name_not_resolved;
    case HttpOutcome::no_connection:
      return texts::autotrans::cause_no_connection;
    case HttpOutcome::timed_out:
      return texts::autotrans::cause_timed_out;
    default:
      return "";
  }
}
