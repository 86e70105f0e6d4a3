// The worker thread of a run of the patch applier. It owns a copy of the run
// context (plain data only, never a widget), runs its task over that copy and
// reports through the signal `_signal`; the text "999" ends every run and is
// emitted exactly once, whether the task reports it, forgets it or throws.
#pragma once

#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "overlayer/run/apply_report.h"
#include "overlayer/selection/run_context.h"

class Runthread : public QThread {
  Q_OBJECT

 public:
  // Reports one text to the window (through `_signal`).
  using Report = std::function<void(const std::string& text)>;
  // The work of a run over the run context; none means nothing to do.
  using Task = std::function<void(const RunContext& context, const Report& report)>;

  // The task run_patch_worker (worker.h), with its console on standard output.
  static Task patch_worker_task();
  // The same run as a dry run that notes every key in `report`.
  static Task preview_task(std::shared_ptr<ApplyReport> report);

  explicit Runthread(RunContext context, Task task = patch_worker_task(), QObject* parent = nullptr);
  // Waits until the thread has ended.
  ~Runthread() override;

  const RunContext& context() const { return context_; }

 signals:
  // A text for the window's status label; "999" when the run is over.
  void _signal(QString text);

 protected:
  // Runs the task; passes its reports on up to its "999" (later ones are
  // dropped) and emits "999" itself when the task did not.
  void run() override;

 private:
  const RunContext context_;
  const Task task_;
};
