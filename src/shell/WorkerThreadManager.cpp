/*
 * Moves HTTP work from the main thread to a pool and brings the outcome back. A request enters the
 * task list, a worker takes it, and its result waits in a second list until the tick runs the
 * callback. Each list has its own lock, so the node count they share is atomic. Shutdown must join
 * the workers before it frees the lists.
 */
#include "shell/WorkerThreadManager.h"

#include <chrono>
#include <new>

#include "runtime/FrameChange.h"
#include "shell/WorkerThread.h"

std::unique_ptr<TWorkerThreadManager> WorkerThreadManager;

void TAutoResetEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    ++pending_;
  }
  cv_.notify_one();
}

bool TAutoResetEvent::WaitFor(unsigned timeoutMs) {
  std::unique_lock lock(mutex_);
  // The count is tested before sleeping, so an earlier Set returns at once. A signal left by a
  // worker that found its task without waiting costs just one extra look at an empty queue.
  if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return pending_ > 0; }))
    return false;
  --pending_;
  return true;
}

TWorkerThreadManager::TWorkerThreadManager(int count, TMyIdHTTP::Options http) {
  TMyIdHTTP::GlobalInit();
  // Must come before the loop, as each worker gets its own copy of the options with this pointer.
  http.abort = &stopping_;
  for (int i = 0; i < count; ++i) {
    workers_.push_back(std::make_unique<TWorkerThread>(*this, http));
    workers_.back()->Start();
  }
}

TWorkerThreadManager::~TWorkerThreadManager() {
  StopWorkers();
  ClearQueues();
  // The options point at stopping_, which is declared after workers_ and would be destroyed first,
  // so the workers go while it still exists.
  workers_.clear();
}

void TWorkerThreadManager::AddTask(const RTaskCmd& task) {
  if (stopping_) return;
  {
    std::lock_guard lock(taskLock_);
    TCmdNode* node = taskFree_;
    if (node) {
      taskFree_ = node->Next;
    } else {
      node = new (std::nothrow) TCmdNode;
      // Without memory the task is dropped and its callback does not run.
      if (!node) return;
      ++allocated_;
    }
    node->Next = nullptr;
    node->Task = task;
    if (taskTail_) {
      taskTail_->Next = node;
    } else {
      taskHead_ = node;
    }
    taskTail_ = node;
  }
  wake_.Set();
}

bool TWorkerThreadManager::TakeTask(RTaskCmd& task) {
  std::lock_guard lock(taskLock_);
  TCmdNode* node = taskHead_;
  if (!node) return false;
  taskHead_ = node->Next;
  if (!taskHead_) taskTail_ = nullptr;
  task = std::move(node->Task);
  // Emptying the spare node releases what the callback captured now, not when the node is next
  // used.
  node->Task = RTaskCmd{};
  node->Next = taskFree_;
  taskFree_ = node;
  return true;
}

void TWorkerThreadManager::AddResult(const RTaskRes& result) {
  std::lock_guard lock(resultLock_);
  TResNode* node = resultFree_;
  if (node) {
    resultFree_ = node->Next;
  } else {
    node = new (std::nothrow) TResNode;
    if (!node) return;
    ++allocated_;
  }
  node->Next = nullptr;
  node->Result = result;
  if (resultTail_) {
    resultTail_->Next = node;
  } else {
    resultHead_ = node;
  }
  resultTail_ = node;
}

bool TWorkerThreadManager::TakeResult(RTaskRes& result) {
  std::lock_guard lock(resultLock_);
  TResNode* node = resultHead_;
  if (!node) return false;
  resultHead_ = node->Next;
  if (!resultHead_) resultTail_ = nullptr;
  result = std::move(node->Result);
  node->Result = RTaskRes{};
  node->Next = resultFree_;
  resultFree_ = node;
  return true;
}

void TWorkerThreadManager::DeliverResults() {
  RTaskRes result;
  // The list is locked only inside TakeResult, so a callback may queue another request and workers
  // can add results while it runs.
  while (TakeResult(result)) {
    frame_change::Mark();
    try {
      if (result.OnDone) result.OnDone(result);
    } catch (...) {
      // One failing callback must not hold back the others.
    }
  }
}

void TWorkerThreadManager::StopWorkers() {
  if (stopping_.exchange(true)) return;
  // All flags are set before the signals, so each worker uses up at most one signal before it
  // ends: 20 workers need 20.
  for (auto& worker : workers_) worker->Terminate();
  for (size_t i = 0; i < workers_.size(); ++i) wake_.Set();
  for (auto& worker : workers_) worker->WaitFor();
}

void TWorkerThreadManager::ClearQueues() {
  {
    std::lock_guard lock(taskLock_);
    for (TCmdNode* list : {taskHead_, taskFree_}) {
      while (list) {
        TCmdNode* next = list->Next;
        delete list;
        list = next;
      }
    }
    taskHead_ = taskTail_ = taskFree_ = nullptr;
  }
  {
    std::lock_guard lock(resultLock_);
    for (TResNode* list : {resultHead_, resultFree_}) {
      while (list) {
        TResNode* next = list->Next;
        delete list;
        list = next;
      }
    }
    resultHead_ = resultTail_ = resultFree_ = nullptr;
  }
}

void QueueHttpGet(const std::string& url, TTaskDone onDone) {
  if (!WorkerThreadManager) return;
  RTaskCmd task;
  task.Kind = 2;
  task.Url = url;
  task.OnDone = std::move(onDone);
  WorkerThreadManager->AddTask(task);
}

void DeliverHttpResults() {
  if (WorkerThreadManager) WorkerThreadManager->DeliverResults();
}
