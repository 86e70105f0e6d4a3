/*
 * Turns what a tool's run throws into an exit status. run_tool wraps run_guarded, which gets the
 * report from escaped_failure_text and sends it to the console, then to the error box, each in its
 * own try block so that a failing console does not cost the user the box.
 */
#include "run_guard.h"

#include <exception>

#include "texts/texts.h"

std::string escaped_failure_text() {
  const std::string heading = texts::tool_io::escaped_failure_heading;
  try {
    // Rethrows the exception being handled to sort it by type; with none in flight this would call
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    return heading + e.what();
  } catch (...) {
    return heading + texts::tool_io::escaped_failure_unknown;
  }
}

int run_guarded(const std::function<int()>& body, Console& console, Dialogs* dialogs) {
  std::string failure;
  try {
    return body();
  } catch (const ScriptEnded&) {
    // Has to stand before the catch-all, which would report the script's end as a failure.
    throw;
  } catch (...) {
    failure = escaped_failure_text();
  }
  // The report must not throw in turn: a console or box that fails here has
  // nothing left to tell.
  try {
    console.error_report(failure);
    console.flush();
  } catch (...) {
  }
  if (dialogs != nullptr) {
    try {
      dialogs->error(texts::tool_io::escaped_failure_title, failure);
    } catch (...) {
    }
  }
  return kEscapedStatus;
}

int run_tool(const ToolRun& run, Dialogs& dialogs, Console& console,
             const std::function<void(const std::string&)>& tell_script_end) {
  int status = 0;
  try {
    status = run_guarded([&] { return run(dialogs, console); }, console, &dialogs);
  } catch (const ScriptEnded& e) {
    console.flush();
    tell_script_end(e.message);
    return kStatusBadUsage;
  }
  console.flush();
  return status;
}
