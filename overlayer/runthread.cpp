/*
 * Runs one task on its own thread, relaying its texts as signals, then "999"; destruction waits
 * for the thread to end.
 */
#include "runthread.h"

#include <utility>

Runthread::Runthread(RunContext context, Task task, QObject* parent)
    : QThread(parent), context_(std::move(context)), task_(std::move(task)) {}

Runthread::~Runthread() { wait(); }

void Runthread::run() {
  if (task_) task_(context_, [this](const std::string& text) { emit _signal(QString::fromStdString(text)); });
  emit _signal(QStringLiteral("999"));
}
