#pragma once
#include <atomic>
#include <thread>

#include "shell/MyIdHTTP.h"

class TWorkerThreadManager;
struct RTaskCmd;
struct RTaskRes;

// One pool worker: takes tasks from its manager, runs them with its own HTTP client and queues the
// results. Waits for the wake event at most 1000 ms between looks at an empty queue.
class TWorkerThread {
 public:
  TWorkerThread(TWorkerThreadManager& manager, TMyIdHTTP::Options http);
  ~TWorkerThread();  // waits for the thread
  TWorkerThread(const TWorkerThread&) = delete;
  TWorkerThread& operator=(const TWorkerThread&) = delete;

  void Start();
  void Terminate() { terminated_ = true; }
  void WaitFor();

 private:
  void Execute();
  void RunTask(const RTaskCmd& task, RTaskRes& result);
  void DoHttpGet(const RTaskCmd& task, RTaskRes& result);

  TWorkerThreadManager& manager_;
  TMyIdHTTP http_;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};
