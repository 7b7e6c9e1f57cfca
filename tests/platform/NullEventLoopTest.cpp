/*
 * Checks the wake-up order of an event loop that needs no window: a set frame event is reported
 * before queued input, and the input that lost stays queued. Both tests wait first and poll
 * second, since the wait gives a reason and PollEvent hands over the event.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/NullPlatform.h"

namespace {

using platform::EventKind;
using platform::InputEvent;
using platform::NullEventLoop;
using platform::WakeReason;

TEST(NullEventLoop, FrameEventWinsOverWaitingInputAndInputStaysQueued) {
  NullEventLoop loop;
  InputEvent move;
  move.kind = EventKind::MouseMove;
  loop.Push(move);
  loop.SetFrameEvent();
  EXPECT_EQ(loop.WaitForFrameOrInput(), WakeReason::FrameEvent);
  loop.ResetFrameEvent();
  EXPECT_EQ(loop.WaitForFrameOrInput(), WakeReason::Input);
  InputEvent out;
  ASSERT_TRUE(loop.PollEvent(out));
  EXPECT_EQ(out.kind, EventKind::MouseMove);
  EXPECT_FALSE(loop.PollEvent(out));
}

TEST(NullEventLoop, TimerWakesABlockedWaiterAndCloseRequestFromAnotherThreadToo) {
  NullEventLoop loop;
  loop.StartFrameTimer(2);
  EXPECT_EQ(loop.WaitForFrameOrInput(), WakeReason::FrameEvent);
  loop.StopFrameTimer();
  // A tick may have set the frame event again, and it would win over the close request awaited
  // below.
  loop.ResetFrameEvent();
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.RequestClose();
  });
  EXPECT_EQ(loop.WaitForFrameOrInput(), WakeReason::Input);
  closer.join();
  InputEvent out;
  ASSERT_TRUE(loop.PollEvent(out));
  EXPECT_EQ(out.kind, EventKind::CloseRequest);
}

}  // namespace
