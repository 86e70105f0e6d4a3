#include "run_guard.h"

#include <exception>

std::string escaped_failure_text() {
  const std::string heading = "程序出错，已中止：";
  try {
    throw;
  } catch (const std::exception& e) {
    return heading + e.what();
  } catch (...) {
    return heading + "未知的异常";
  }
}

int run_guarded(const std::function<int()>& body, Console& console, Dialogs* dialogs) {
  std::string failure;
  try {
    return body();
  } catch (const ScriptEnded&) {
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
      dialogs->error("错误", failure);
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
