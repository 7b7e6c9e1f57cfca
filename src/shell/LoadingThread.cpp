/*
 * Runs the given method on a new thread, marks it finished when it returns and joins it at
 * destruction.
 */
#include "shell/LoadingThread.h"

TLoadingThread::TLoadingThread(std::function<void()> method) : method_(std::move(method)) {
  // Started in the body, when all members that Execute uses are initialised.
  thread_ = std::thread([this] { Execute(); });
}

TLoadingThread::~TLoadingThread() {
  WaitFor();
}

void TLoadingThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TLoadingThread::Execute() {
  if (method_) method_();
  // Pairs with the acquire in Finished: whoever reads true also sees what the method wrote.
  finished_.store(true, std::memory_order_release);
}
