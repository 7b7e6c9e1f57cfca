#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Display.h"

// The message boxes of the loading thread, shown by the main thread. A box run on a thread that
// does not pump the window's events can never be dismissed, and the loading would wait on it for
// good; so the loading thread queues its box and waits until the main thread's tick has shown it.
// On the main thread a box is shown at once.
class TLoadingDialogs final : public platform::Dialogs {
 public:
  // The boxes are shown through Shown (null: nowhere, answered yes); the creating thread is the main one.
  explicit TLoadingDialogs(platform::Dialogs* Shown);
  void ShowMessage(const std::string& ansiText, const std::string& ansiCaption) override;
  bool AskYesNo(const std::string& ansiText, const std::string& ansiCaption) override;
  // Main thread: shows each queued box in turn, and the thread waiting on it goes on.
  void ShowPending();
  // The program is closing: no box is waited for any more, queued or later.
  void Release();
  size_t Pending();

 private:
  struct TRequest {
    std::string Text, Caption;
    bool Question = false;
    bool Answer = true;
    bool Done = false;
  };
  bool Ask(TRequest& Request);
  bool ShowNow(const TRequest& Request);

  platform::Dialogs* shown_;
  const std::thread::id main_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TRequest*> queue_;
  bool released_ = false;
};
