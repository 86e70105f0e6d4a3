/*
 * Checks the streak counter and the cause texts against small tables of outcomes. Each case feeds
 * its outcomes to a new counter and notes the index of the first call that asks for a stop, so
 * with a limit of five the earliest index is 4.
 */
#include "connection_failures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using O = HttpOutcome;

TEST(ConnectionFailures, FiveInARowStopTheRun) {
  const struct {
    std::vector<HttpOutcome> outcomes;
    int stops_at;  // index of the outcome that reaches the count, -1 for none
  } cases[] = {
      {{O::timed_out, O::timed_out, O::timed_out, O::timed_out, O::timed_out}, 4},
      {{O::no_connection, O::name_not_resolved, O::timed_out, O::no_connection, O::name_not_resolved}, 4},
      // Anything else in between starts the count again.
      {{O::timed_out, O::timed_out, O::timed_out, O::timed_out, O::done, O::timed_out, O::timed_out, O::timed_out,
        O::timed_out},
       -1},
      {{O::no_connection, O::no_connection, O::no_connection, O::no_connection, O::failed, O::no_connection,
        O::no_connection, O::no_connection, O::no_connection, O::no_connection},
       9},
      {{O::timed_out, O::timed_out, O::body_too_large, O::timed_out, O::timed_out, O::timed_out}, -1},
      {{O::failed, O::failed, O::failed, O::failed, O::failed, O::failed}, -1},
  };
  for (const auto& c : cases) {
    ConnectionFailures count;
    int stopped = -1;
    // Ends at the first stop. In the fourth case four failures are followed by `failed` at index
    // 4, which resets the count, and the failures at 5 to 9 then stop it at 9.
    for (std::size_t i = 0; i < c.outcomes.size() && stopped < 0; ++i)
      if (service_unreachable(count, c.outcomes[i])) stopped = static_cast<int>(i);
    EXPECT_EQ(stopped, c.stops_at) << "case stopping at " << c.stops_at;
  }
}

TEST(ConnectionFailures, Causes) {
  // Wrapped in std::string so that the characters are compared, not the addresses.
  EXPECT_EQ(std::string(connection_failure_cause(O::name_not_resolved)), "无法解析服务器名称");
  EXPECT_EQ(std::string(connection_failure_cause(O::no_connection)), "无法建立连接");
  EXPECT_EQ(std::string(connection_failure_cause(O::timed_out)), "连接超时");
  for (O other : {O::done, O::body_too_large, O::failed}) EXPECT_EQ(std::string(connection_failure_cause(other)), "");
}

}  // namespace
