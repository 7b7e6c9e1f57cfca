#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/FrameTimer.h"

namespace {

using platform::FrameTimer;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using T = FrameTimer::Clock::time_point;

T At(int64_t us) {
  return T(microseconds(us));
}

// After a raise the timer sleeps the gap the last hold showed, counted from the raise's whole
// millisecond, so it wakes when the gate (whole milliseconds) opens; never less than a period.
TEST(FrameTimer, SleepsTheKeptGapAfterARaiseFromItsWholeMillisecond) {
  struct Case {
    int64_t raisedUs, holdUs;
    int64_t gapUs, nextUs;  // the gap the hold shows; the next deadline after a raise at 100 ms + 300 us
  };
  const Case cases[] = {
      {1000300, 1016000, 16000, 116000},     // a tick and its hold in the raise's millisecond: the 16 ms gate
      {1000900, 1017000, 17000, 117000},     // the tick started a millisecond later
      {1000300, 1000000, 2000, 102300},      // due at once (a long tick): one period
      {1000300, 9000000, 1000000, 1100000},  // a far hold is kept to 1 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holdUs);
    const auto gap = FrameTimer::GapOf(At(c.raisedUs), At(c.holdUs), milliseconds(2));
    EXPECT_EQ(gap, microseconds(c.gapUs));
    EXPECT_EQ(FrameTimer::NextAfterRaise(At(100300), gap, milliseconds(2)), At(c.nextUs));
  }
  EXPECT_EQ(FrameTimer::MillisecondOf(At(1000999)), At(1000000));
}

// The real thread raises at all, and a hold of 0 (due at once) is not slept through.
TEST(FrameTimer, RaisesAndStops) {
  FrameTimer timer;
  std::atomic<int> raised{0};
  timer.Start(1, [&] { ++raised; });
  timer.Hold(0);
  while (raised.load() < 2) std::this_thread::yield();
  timer.Stop();
  const int after = raised.load();
  EXPECT_GE(after, 2);
  EXPECT_EQ(raised.load(), after);
}

// Without a thread the owner asks: nothing is due before the deadline it names, a hold moves that
// deadline, a hold of 0 is due at once, and a stopped timer is never due.
TEST(FrameTimer, WithoutAThreadTheWaiterAsksWhenATickIsDue) {
  FrameTimer timer;
  FrameTimer::Clock::time_point next{};
  EXPECT_FALSE(timer.TakeDue(next));  // never started
  EXPECT_EQ(next, FrameTimer::Clock::time_point::max());
  timer.StartWithoutThread(1);
  timer.Hold(1000000);
  const auto start = FrameTimer::Clock::now();
  while (FrameTimer::Clock::now() < start + milliseconds(3)) std::this_thread::yield();
  EXPECT_FALSE(timer.TakeDue(next));  // its first deadline passed: it sleeps on to the hold
  EXPECT_GT(next, start + std::chrono::seconds(100));
  timer.Hold(0);
  const auto before = FrameTimer::Clock::now();
  while (!timer.TakeDue(next)) std::this_thread::yield();
  EXPECT_GE(next, before + milliseconds(1));  // the next one a period after the raise
  timer.Stop();
  EXPECT_FALSE(timer.TakeDue(next));
  EXPECT_EQ(next, FrameTimer::Clock::time_point::max());
}

}  // namespace
