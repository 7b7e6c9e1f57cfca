#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The frame timer thread: raises the frame event every period, but sleeps through periods in which
// no tick can be due. After each tick the main loop holds it until the gate opens again (Hold); the
// timer keeps the gap the last hold showed after a raise and sleeps that long straight after the
// next raise, so while the ticks come at a steady rate it wakes once per tick, at the moment the
// tick is due. A hold earlier than its sleep wakes it at once, so a guess never delays a tick.
class FrameTimer {
 public:
  using Clock = std::chrono::steady_clock;

  FrameTimer() = default;
  ~FrameTimer() { Stop(); }
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  void Start(unsigned PeriodMs, std::function<void()> Raise);
  // The same schedule without a thread: the owner asks TakeDue while it waits, and sleeps until the
  // time it names (a waiter that can sleep with a timeout needs no wake-up from another thread).
  void StartWithoutThread(unsigned PeriodMs);
  void Stop();
  // Without a thread: true when a raise is due now (it counts as raised); Next is when one may be
  // due next (the clock's maximum while stopped).
  bool TakeDue(Clock::time_point& Next);
  // No raise before DelayMs from the start of the current millisecond (the gate counts whole
  // milliseconds of the same monotonic clock).
  void Hold(unsigned DelayMs);

  // When the timer sleeps to after a raise at Raised: the last gap kept, at least one period.
  static Clock::time_point NextAfterRaise(Clock::time_point Raised, Clock::duration Gap,
                                          Clock::duration Period);
  // The gap a hold until Until shows after a raise at Raised, kept within one period and 1 s.
  static Clock::duration GapOf(Clock::time_point Raised, Clock::time_point Until, Clock::duration Period);
  // The start of the millisecond T lies in.
  static Clock::time_point MillisecondOf(Clock::time_point T);

 private:
  void Run();
  // Under the lock: true when a raise is due at Now, which then counts as raised.
  bool DueLocked(Clock::time_point Now);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  std::function<void()> raise_;
  bool stop_ = false;
  bool running_ = false;
  Clock::duration period_{std::chrono::milliseconds(2)};
  Clock::duration gap_{std::chrono::milliseconds(2)};
  Clock::time_point deadline_{};
  Clock::time_point hold_{};
  Clock::time_point raised_{};
};

}  // namespace platform
