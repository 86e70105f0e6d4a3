// The work of a run of the patch applier, over the plain run context. For
// each ticked patch folder, top to bottom, it pairs every selected package's
// patch file with the first game file of its package key, then lays all pairs
// onto the game at once by patch tasks (patch_task.h) in a pool of 8 threads,
// reporting its progress as it goes. A later patch folder overwrites what an
// earlier one wrote. Nothing here touches a widget.
#pragma once

#include <functional>
#include <string>

#include "apply_report.h"
#include "locked_console.h"
#include "overlayer/selection/run_context.h"

// The report that ends every run.
inline constexpr const char* kRunOver = "999";

// A status text for the window (or the headless run).
using WorkerReport = std::function<void(const std::string& text)>;
// The pause after each "翻译中" report while tasks run. None: up to one
// second, less when every task has finished sooner (tests pass their own).
using WorkerPause = std::function<void()>;

// How a run treats the game files. A dry run goes through every step of a
// run, console lines and reports included, and writes no game file: what a
// task would write is kept in memory for the patch folders after it. With
// `report`, the run notes there what became of every key.
struct RunOptions {
  bool dry_run = false;
  ApplyReport* report = nullptr;
};

// Runs the whole job and ends with the console line "复制完成！" and the report
// "999". A failure outside the tasks (a game or patch folder that cannot be
// listed, anything thrown) is an error report on the console and a report
// text, and the run still ends with "999". A folder below them that cannot be
// listed is an error report when the walk meets it; the run goes on without
// it and ends as failed. True when there was no such failure.
bool run_patch_worker(const RunContext& context, const WorkerReport& report, LockedConsole& console,
                      const WorkerPause& pause = WorkerPause(), const RunOptions& options = RunOptions());
