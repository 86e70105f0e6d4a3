/*
 * Runs one patch job on its own thread. The constructor stores context and task, and start() leads
 * to run(), which hands the task a callback that turns its texts into signals. The two factories
 * make the same worker call with different RunOptions.
 */
#include "runthread.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "console/console.h"
#include "overlayer/run/locked_console.h"
#include "platform/platform.h"
#include "tool_io/qt_text.h"
#include "overlayer/run/worker.h"

namespace {

void run_on_stdout(const RunContext& context, const Runthread::Report& report, const RunOptions& options) {
  Console console(stdout, platform::is_terminal(1));
  LockedConsole locked(console);
  run_patch_worker(context, report, locked, WorkerPause(), options);
}

}  // namespace

Runthread::Task Runthread::patch_worker_task() {
  return [](const RunContext& context, const Report& report) { run_on_stdout(context, report, RunOptions()); };
}

// The lambda holds the shared_ptr, so the raw pointer in options.report stays valid for as long as
// the task exists.
Runthread::Task Runthread::preview_task(std::shared_ptr<ApplyReport> report) {
  return [report](const RunContext& context, const Report& status) {
    RunOptions options;
    options.dry_run = true;
    options.report = report.get();
    run_on_stdout(context, status, options);
  };
}

Runthread::Runthread(RunContext context, Task task, QObject* parent)
    : QThread(parent), context_(std::move(context)), task_(std::move(task)) {}

// The running task reads context_ and task_, which are destroyed after this body, so the wait has
// to come first.
Runthread::~Runthread() { wait(); }

void Runthread::run() {
  bool ended = false;
  const Report report = [&](const std::string& text) {
    if (ended) return;
    ended = text == kRunOver;
    emit _signal(qs(text));
  };
  try {
    if (task_) task_(context_, report);
  } catch (const std::exception& e) {
    report(std::string("运行失败：") + e.what());
  } catch (...) {
    report("运行失败");
  }
  if (!ended) emit _signal(qs(kRunOver));
}
