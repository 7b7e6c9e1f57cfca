#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Events.h"

namespace platform {

// A thread that waits in poll() on a list of descriptors and reports the first readiness once,
// so a waiter blocked on something else (SDL's queue, a condition variable) can be woken by the
// network as well. After a report it is idle until the list is given again.
class SocketWatcher {
 public:
  // onReady runs on the watcher's thread; it must only wake the waiter.
  explicit SocketWatcher(std::function<void()> onReady);
  ~SocketWatcher();
  SocketWatcher(const SocketWatcher&) = delete;
  SocketWatcher& operator=(const SocketWatcher&) = delete;

  // Watches these descriptors (none: stops watching) and forgets an earlier report.
  void Watch(const std::vector<WatchedSocket>& sockets);
  // Whether a watched descriptor became ready since the last Watch.
  bool Ready() const { return ready_.load(); }

 private:
  void Run();
  void Interrupt();

  std::function<void()> onReady_;
  int wakePipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<WatchedSocket> sockets_;
  bool armed_ = false;  // watching sockets_ until it reports or the list changes
  bool quit_ = false;
  uint64_t generation_ = 0;
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

}  // namespace platform
