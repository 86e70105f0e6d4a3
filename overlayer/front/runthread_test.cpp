// The worker thread ends every run with exactly one "999".
#include "runthread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> signals_of(Runthread::Task task) {
  std::vector<std::string> seen;
  Runthread thread(RunContext(), std::move(task));
  // The direct connection runs the lambda on the worker thread, so no event loop is needed; seen
  // is read only after wait() has returned.
  QObject::connect(
      &thread, &Runthread::_signal, &thread, [&](const QString& text) { seen.push_back(text.toStdString()); },
      Qt::DirectConnection);
  thread.start();
  thread.wait();
  return seen;
}

TEST(Runthread, Emits999ExactlyOnce) {
  struct Case {
    const char* what;
    Runthread::Task task;
    std::vector<std::string> expected;
  };
  // In the second case the texts after the first 999 are dropped, which leaves a and 999. In the
  // last one the exception's text is reported first and run() adds the 999.
  const Case cases[] = {
      {"no task", Runthread::Task(), {"999"}},
      {"task ends with 999",
       [](const RunContext&, const Runthread::Report& r) { r("a"), r("999"), r("late"), r("999"); },
       {"a", "999"}},
      {"task forgets 999", [](const RunContext&, const Runthread::Report& r) { r("a"); }, {"a", "999"}},
      {"task throws",
       [](const RunContext&, const Runthread::Report&) { throw std::runtime_error("boom"); },
       {"运行失败：boom", "999"}},
  };
  for (const Case& c : cases) EXPECT_EQ(signals_of(c.task), c.expected) << c.what;
}

}  // namespace
