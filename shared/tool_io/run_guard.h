// The last guard of every program: nothing thrown may end a tool.
//
// Whatever escapes a tool's run is reported like any other failure: an error
// report on the console and, where the tool has dialogs, the error box "错误"
// with the same text; the tool then ends with status 1. The scripted dialogs'
// ScriptEnded (answers ran out or did not fit) is the one exception that
// passes: the tool's main turns it into status 2.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "dialogs.h"
#include "exit_status.h"

// A tool's whole run. Returns the exit status.
using ToolRun = std::function<int(Dialogs&, Console&)>;

// The exit status of a run that let something escape.
inline constexpr int kEscapedStatus = kStatusFailed;

// The text of the report of what escaped: "程序出错，已中止：" and the
// exception's own text. REQUIRES: called inside a catch block.
std::string escaped_failure_text();

// Runs `body` and returns its status. Anything it throws but ScriptEnded is
// reported on `console` and, when `dialogs` is not null, in the error box
// "错误"; then the status is kEscapedStatus. ScriptEnded is thrown on.
int run_guarded(const std::function<int()>& body, Console& console, Dialogs* dialogs);

// A console tool's run as its main runs it: run_guarded, and a ScriptEnded
// gives status 2 after its message went to `tell_script_end`. The console is
// flushed in every case.
int run_tool(const ToolRun& run, Dialogs& dialogs, Console& console,
             const std::function<void(const std::string&)>& tell_script_end);
