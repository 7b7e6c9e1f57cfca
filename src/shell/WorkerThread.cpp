/*
 * Runs a loop on its own thread that carries a task from the manager's queue through the HTTP
 * client and back as a result, and sleeps on the wake event while the queue is empty.
 */
#include "shell/WorkerThread.h"

#include "shell/WorkerThreadManager.h"

TWorkerThread::TWorkerThread(TWorkerThreadManager& manager, TMyIdHTTP::Options http)
    : manager_(manager), http_(http) {}

TWorkerThread::~TWorkerThread() {
  // The flag wakes nobody: an idle worker sees it when its wait ends, after at most 1000 ms.
  Terminate();
  WaitFor();
}

void TWorkerThread::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Execute(); });
}

void TWorkerThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TWorkerThread::Execute() {
  while (!terminated_) {
    RTaskCmd task;
    if (manager_.TakeTask(task)) {
      try {
        RTaskRes result;
        RunTask(task, result);
        // A kind that RunTask does not handle leaves OnDone empty, so nothing is queued for it.
        if (result.OnDone) manager_.AddResult(result);
      } catch (...) {
        // A failed task only loses its own result.
      }
    } else {
      manager_.WakeEvent().WaitFor(1000);
    }
  }
}

void TWorkerThread::RunTask(const RTaskCmd& task, RTaskRes& result) {
  result.Status = 0;
  if (task.Kind == 2) DoHttpGet(task, result);
}

void TWorkerThread::DoHttpGet(const RTaskCmd& task, RTaskRes& result) {
  result.OnDone = task.OnDone;
  if (http_.Get(task.Url, result.Body)) {
    result.Status = 1;
  } else {
    result.Status = 2;
    result.Body.clear();
  }
}
