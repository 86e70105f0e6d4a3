#include "connection_failures.h"

#include "autotrans_texts.h"

bool service_unreachable(ConnectionFailures& count, HttpOutcome outcome) {
  count.in_a_row = is_connection_failure(outcome) ? count.in_a_row + 1 : 0;
  return count.in_a_row >= connection_failures_to_stop;
}

const char* connection_failure_cause(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::name_not_resolved:
      return autotrans_texts::cause_name_not_resolved;
    case HttpOutcome::no_connection:
      return autotrans_texts::cause_no_connection;
    case HttpOutcome::timed_out:
      return autotrans_texts::cause_timed_out;
    default:
      return "";
  }
}
