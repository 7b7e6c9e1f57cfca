#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/MyIdHTTP.h"

struct RTaskRes;
using TTaskDone = std::function<void(const RTaskRes&)>;

// A task for the pool. Kind 2 is an HTTP GET, the only kind queued.
struct RTaskCmd {
  uint8_t Kind = 0;
  std::string Url;
  TTaskDone OnDone;
};

// A finished task. Status 1 success, 2 failure; Body only meaningful on success.
struct RTaskRes {
  uint8_t Status = 0;
  TTaskDone OnDone;
  std::string Body;
};

struct TCmdNode {
  TCmdNode* Next = nullptr;
  RTaskCmd Task;
};

struct TResNode {
  TResNode* Next = nullptr;
  RTaskRes Result;
};

// A wake-up signal: each Set releases one waiter. Sets made while nobody waits are counted, so a
// burst of tasks (or the stop, which sets once per worker) wakes as many workers as it needs.
class TAutoResetEvent {
 public:
  void Set();
  // True when signalled within timeoutMs.
  bool WaitFor(unsigned timeoutMs);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  unsigned pending_ = 0;
};

class TWorkerThread;

// The pool of worker threads that run blocking HTTP requests off the main thread. Tasks and results
// travel through two locked first-in-first-out lists whose nodes are recycled through free lists;
// results reach their callbacks on the main thread when the tick delivers them.
class TWorkerThreadManager {
 public:
  explicit TWorkerThreadManager(int count, TMyIdHTTP::Options http = {});
  ~TWorkerThreadManager();
  TWorkerThreadManager(const TWorkerThreadManager&) = delete;
  TWorkerThreadManager& operator=(const TWorkerThreadManager&) = delete;

  void AddTask(const RTaskCmd& task);
  bool TakeTask(RTaskCmd& task);
  void AddResult(const RTaskRes& result);
  bool TakeResult(RTaskRes& result);
  // Hands every queued result to its callback, in queue order; a throwing callback is skipped.
  void DeliverResults();
  // Ends every worker; requests in progress are given up. New tasks are ignored afterwards.
  void StopWorkers();
  // Frees every queued and spare node; pending tasks and results are dropped uncalled.
  void ClearQueues();

  bool Stopping() const { return stopping_.load(); }
  TAutoResetEvent& WakeEvent() { return wake_; }
  const std::atomic<bool>& StoppingFlag() const { return stopping_; }
  // Nodes allocated so far, for checking the free lists.
  size_t AllocatedNodes() const { return allocated_.load(); }

 private:
  std::vector<std::unique_ptr<TWorkerThread>> workers_;
  TAutoResetEvent wake_;
  std::mutex taskLock_;
  std::mutex resultLock_;
  TCmdNode* taskHead_ = nullptr;
  TCmdNode* taskTail_ = nullptr;
  TCmdNode* taskFree_ = nullptr;
  TResNode* resultHead_ = nullptr;
  TResNode* resultTail_ = nullptr;
  TResNode* resultFree_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::atomic<size_t> allocated_{0};
};

// The client's single pool, created at start-up with 20 workers.
extern std::unique_ptr<TWorkerThreadManager> WorkerThreadManager;
inline constexpr int kHttpWorkerCount = 20;

// Queues an HTTP GET on the pool; onDone receives the result on the main thread in a later tick.
void QueueHttpGet(const std::string& url, TTaskDone onDone);
// Called once per tick: delivers finished results.
void DeliverHttpResults();
