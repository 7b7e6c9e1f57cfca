#pragma once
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

 private:
  void Execute();

  std::function<void()> method_;
  std::thread thread_;
};
