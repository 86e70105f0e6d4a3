/*
 * Runs a tool on scripted answers and gathers its console text, dialog log and status in one
 * result; reported messages join the log.
 */
#include "scripted_run.h"

#include "console/console.h"
#include "tool_io/scripted_dialogs.h"

namespace test_support {

ScriptedRun run_scripted(const ToolRun& run, const std::vector<std::string>& answers) {
  ScriptedRun r;
  Console console(&r.out);
  ScriptedDialogs dialogs(answers, console, &r.log);
  r.status = run_tool(run, dialogs, console, [&](const std::string& message) { r.log += message + "\n"; });
  return r;
}

}  // namespace test_support
