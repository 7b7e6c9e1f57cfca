/*
 * Schedules raises against one deadline, either from its own thread (Run) or on request (TakeDue),
 * with DueLocked deciding for both. Hold moves the deadline and learns the gap from the last
 * raise, which NextAfterRaise then uses to place the next one. The mutex guards this shared
 * schedule.
 */
#include "platform/FrameTimer.h"

#include <algorithm>

namespace platform {

FrameTimer::Clock::time_point FrameTimer::MillisecondOf(Clock::time_point T) {
  return std::chrono::floor<std::chrono::milliseconds>(T);
}

FrameTimer::Clock::time_point FrameTimer::NextAfterRaise(Clock::time_point Raised, Clock::duration Gap,
                                                         Clock::duration Period) {
  const Clock::time_point next = MillisecondOf(Raised) + Gap;
  // Raised at 100.7 ms with a 16 ms gap, the next is at 116 ms; with gap and period both 2 ms it
  // is 102.7, not 102.
  return std::max(next, Raised + Period);
}

FrameTimer::Clock::duration FrameTimer::GapOf(Clock::time_point Raised, Clock::time_point Until,
                                              Clock::duration Period) {
  const Clock::duration gap = Until - MillisecondOf(Raised);
  return std::clamp<Clock::duration>(gap, Period, std::chrono::seconds(1));
}

void FrameTimer::Start(unsigned PeriodMs, std::function<void()> Raise) {
  StartWithoutThread(PeriodMs);
  std::lock_guard lock(mutex_);
  raise_ = std::move(Raise);
  thread_ = std::thread([this] { Run(); });
}

void FrameTimer::StartWithoutThread(unsigned PeriodMs) {
  // Must come before the lock, as Stop takes the same mutex.
  Stop();
  std::lock_guard lock(mutex_);
  stop_ = false;
  running_ = true;
  raise_ = {};
  period_ = std::chrono::milliseconds(PeriodMs == 0 ? 1 : PeriodMs);
  gap_ = period_;
  hold_ = {};
  raised_ = {};
  deadline_ = Clock::now() + period_;
}

void FrameTimer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    running_ = false;
  }
  wake_.notify_all();
  // Joined outside the lock, because Run needs the mutex to see stop_ and leave.
  if (thread_.joinable()) thread_.join();
}

bool FrameTimer::TakeDue(Clock::time_point& Next) {
  std::lock_guard lock(mutex_);
  if (!running_) {
    Next = Clock::time_point::max();
    return false;
  }
  const bool due = DueLocked(Clock::now());
  Next = deadline_;
  return due;
}

bool FrameTimer::DueLocked(Clock::time_point Now) {
  if (Now < deadline_) return false;  // woken early: sleep on to the (possibly moved) deadline
  if (hold_ > Now) {
    deadline_ = hold_;
    return false;
  }
  raised_ = Now;
  deadline_ = NextAfterRaise(Now, gap_, period_);
  return true;
}

void FrameTimer::Hold(unsigned DelayMs) {
  std::lock_guard lock(mutex_);
  hold_ = MillisecondOf(Clock::now()) + std::chrono::milliseconds(DelayMs);
  // Without a raise since the start there is no gap to measure.
  if (raised_ != Clock::time_point{}) gap_ = GapOf(raised_, hold_, period_);
  // Due before the timer would wake on its own: wake it now so it sleeps to the hold instead.
  if (hold_ < deadline_) {
    deadline_ = hold_;
    wake_.notify_all();
  }
}

void FrameTimer::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_until(lock, deadline_);
    if (stop_) break;
    if (!DueLocked(Clock::now())) continue;
    // Copied and called unlocked, so the callback may call Hold. It must not call Stop, which
    // would join its own thread.
    const auto raise = raise_;
    lock.unlock();
    if (raise) raise();
    lock.lock();
  }
}

}  // namespace platform
