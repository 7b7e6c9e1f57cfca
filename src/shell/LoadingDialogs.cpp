/*
 * Lets any thread ask for a message box while the main thread shows it. Ask puts a pointer to the
 * caller's own request in the queue and sleeps on the condition variable; ShowPending shows the
 * box, stores the answer and wakes the sleeper. The mutex guards the queue, the release flag and
 * the requests' results.
 */
#include "shell/LoadingDialogs.h"

TLoadingDialogs::TLoadingDialogs(platform::Dialogs* Shown)
    : shown_(Shown), main_(std::this_thread::get_id()) {}

void TLoadingDialogs::ShowMessage(const std::string& ansiText, const std::string& ansiCaption) {
  TRequest r{ansiText, ansiCaption, false};
  Ask(r);
}

bool TLoadingDialogs::AskYesNo(const std::string& ansiText, const std::string& ansiCaption) {
  TRequest r{ansiText, ansiCaption, true};
  return Ask(r);
}

bool TLoadingDialogs::ShowNow(const TRequest& Request) {
  if (!shown_) return true;
  if (Request.Question) return shown_->AskYesNo(Request.Text, Request.Caption);
  shown_->ShowMessage(Request.Text, Request.Caption);
  return true;
}

bool TLoadingDialogs::Ask(TRequest& Request) {
  // The main thread must not queue: it is the one that empties the queue and would wait for
  // itself.
  if (std::this_thread::get_id() == main_) return ShowNow(Request);
  std::unique_lock lock(mutex_);
  // Answer starts as true, so after the release a question counts as answered yes.
  if (released_) return Request.Answer;
  queue_.push_back(&Request);
  changed_.wait(lock, [&] { return Request.Done || released_; });
  return Request.Answer;
}

void TLoadingDialogs::ShowPending() {
  for (;;) {
    TRequest* r = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty() || released_) return;
      r = queue_.front();
    }
    // The asking thread waits until Done, so the request outlives the box.
    const bool answer = ShowNow(*r);
    {
      std::lock_guard lock(mutex_);
      r->Answer = answer;
      r->Done = true;
      if (!queue_.empty() && queue_.front() == r) queue_.pop_front();
    }
    // Several threads may sleep on the one condition variable, so all are woken and each tests its
    // own Done.
    changed_.notify_all();
  }
}

void TLoadingDialogs::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
    queue_.clear();
  }
  changed_.notify_all();
}

size_t TLoadingDialogs::Pending() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}
