// Runs a console tool's `run` function with scripted answers and captures
// what it printed and which dialogs it showed.
#pragma once

#include <string>
#include <vector>

#include "tool_io/run_guard.h"

namespace test_support {

struct ScriptedRun {
  std::string out;  // console text, every progress line included
  std::string log;  // one line per dialog, as the scripted backend logs them
  int status = -1;
};

// Runs `run` with `answers` (one per answer-taking dialog) as the common main
// runs it (run_tool): what escapes is reported, a script that ran out or did
// not fit gives status 2 and its message as the last line of `log`.
ScriptedRun run_scripted(const ToolRun& run, const std::vector<std::string>& answers);

}  // namespace test_support
