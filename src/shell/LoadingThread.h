#pragma once
#include <atomic>
#include <functional>
#include <thread>

// Runs one method on its own thread, started at once. The owner joins it on destruction, so the
// method never outlives the objects it builds.
class TLoadingThread {
 public:
  explicit TLoadingThread(std::function<void()> method);
  ~TLoadingThread();
  TLoadingThread(const TLoadingThread&) = delete;
  TLoadingThread& operator=(const TLoadingThread&) = delete;

  void WaitFor();
  // Whether the method has returned (the thread may still be joined).
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  void Execute();

  std::function<void()> method_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};
