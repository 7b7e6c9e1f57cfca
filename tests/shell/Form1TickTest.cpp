/*
 * Runs the client's frame tick against a fake clock and a null display and checks which steps it
 * takes and in what order. The FrameGate tests cover when a tick is due, through RunFrameTick and
 * HoldUntilGateOpens. The Tick tests set the state that picks a branch, such as LoadingActive or
 * the fields of FCtrl, and read the recorded step names from TickSteps. Others call
 * PresentBackBuffer or DrawSafeLockPicture directly and look at the pixels. Much of that state is
 * global, so tests put back by hand what they changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Player.h"
#include "map/FMoviePlayer.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form5.h"
#include "shell/Ogg.h"
#include "shell/WaitSign.h"
#include "support/PictureFixtures.h"
#include "support/ShellFixture.h"
#include "widgets/Se_Component.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/Se_panel.h"

namespace {

using Steps = std::vector<std::string>;
using testsupport::ShellFixture;

bool Has(const Steps& steps, const std::string& name) {
  return std::find(steps.begin(), steps.end(), name) != steps.end();
}

// The steps named in `expected` appear in `steps` in this order (other steps may lie between).
::testing::AssertionResult InOrder(const Steps& steps, const Steps& expected) {
  auto at = steps.begin();
  for (const auto& name : expected) {
    at = std::find(at, steps.end(), name);
    if (at == steps.end()) return ::testing::AssertionFailure() << "missing or out of order: " << name;
    // Moving past the match means that a name listed twice must also be recorded twice.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

class FrameGate : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    // The recorder goes in after StartUp, so steps taken while starting are not in its list.
    ticktrace::Install(&recorder);
  }
  // Runs the gate at multimedia time `now`; true when a tick ran.
  bool TickAt(uint32_t now) {
    // The clock moves only when a test sets it, so each gate decision depends on the given time
    // alone.
    platform::FakeClockOf(*platform).SetMultimediaTime(now);
    const int32_t before = FrameCount;
    form->RunFrameTick();
    return FrameCount != before || (before == 2147483646 && FrameCount == 0);
  }
};

TEST_F(FrameGate, SkipsUnder16MsAndNeverCatchesUp) {
  ASSERT_TRUE(TickAt(1000));
  EXPECT_FALSE(TickAt(1015));
  EXPECT_TRUE(TickAt(1016));
  // A tick that takes 40 ms: the next event runs exactly one tick, then the gate closes again.
  recorder.steps.clear();
  ASSERT_TRUE(TickAt(1032));
  // The gate counts from the tick that really ran, not from a fixed 16 ms grid. After the tick at
  // 1074 the next is due at 1074 + 16 = 1090; a grid from 1032 would have ticks due at 1048, 1064
  // and 1080 and would let 1076 or 1089 through.
  EXPECT_TRUE(TickAt(1074));
  EXPECT_FALSE(TickAt(1076));
  EXPECT_FALSE(TickAt(1089));
  EXPECT_TRUE(TickAt(1090));
}

TEST_F(FrameGate, TheTimerIsHeldUntilTheGateOpens) {
  auto& events = platform::NullEventsOf(*platform);
  auto& clock = platform::FakeClockOf(*platform);
  struct Case {
    uint32_t wake;      // multimedia time of the frame event
    uint32_t tickEnds;  // time when the tick (if any) returns
    unsigned hold;
  };
  // The cases build on each other, since each hold counts from the last tick that ran. The tick at
  // 1016 makes 1032 the next due time: ending at 1021 leaves 11 ms, and the early wake at 1025
  // runs no tick and leaves 7. The tick at 1032 ends at 1072, past its due time of 1048, so the
  // hold is 0 and not negative.
  const Case cases[] = {
      {1000, 1000, 16},  // a tick taking no time: the whole gate
      {1016, 1021, 11},  // a tick of 5 ms
      {1025, 1025, 7},   // woken early: the rest of the gate
      {1032, 1072, 0},   // a tick longer than the gate: due at once
  };
  for (const Case& c : cases) {
    clock.SetMultimediaTime(c.wake);
    const int32_t before = FrameCount;
    form->RunFrameTick();
    // Moving the clock after the tick has returned stands in for the time the tick took; an early
    // wake runs no tick and takes no time.
    if (FrameCount != before) clock.SetMultimediaTime(c.tickEnds);
    form->HoldUntilGateOpens();
    EXPECT_EQ(events.LastHoldMs(), c.hold) << c.wake;
  }
}

TEST_F(FrameGate, KeepsTickingAcrossTheWrapOfTheMillisecondCounter) {
  // Only an unsigned 32-bit difference gets this right: 0xFFFFFFFE - 0xFFFFFFF0 is 14, still
  // closed, while 0x00000000 - 0xFFFFFFF0 is 16, open. Comparing the plain values would take the
  // time after the wrap for one long before the last tick.
  ASSERT_TRUE(TickAt(0xFFFFFFF0u));
  EXPECT_FALSE(TickAt(0xFFFFFFFEu));
  EXPECT_TRUE(TickAt(0x00000000u));  // 16 ms after, across the wrap
  EXPECT_FALSE(TickAt(0x0000000Fu));
  EXPECT_TRUE(TickAt(0x00000010u));
}

TEST_F(FrameGate, FrameCounterRestartsAtZeroAfterTheLargestValue) {
  // The tick after 2147483646 gives 0, so the counter never overflows a signed 32-bit integer.
  FrameCount = 2147483646;
  ASSERT_TRUE(TickAt(5000));
  EXPECT_EQ(FrameCount, 0);
  ASSERT_TRUE(TickAt(5016));
  EXPECT_EQ(FrameCount, 1);
}

// These tests get their steps from TickSteps, which the 16 ms gate does not hold back: some calls
// follow the last tick by 1 ms or by no time at all.
class Tick : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
  }
};

TEST_F(Tick, WhileLoadingOnlyPumpsSoundAndDrawsTheLoadingScreen) {
  LoadingActive = true;
  // The whole list is compared, so one more step in the loading branch fails the test.
  EXPECT_EQ(TickSteps(), (Steps{"TOgg.Pump", "TForm1.DrawLoadingScreen"}));
  // EXPECT_EQ goes on after a failure, so the flag is put back either way and later ticks do not
  // stay in the loading branch.
  LoadingActive = false;
}

TEST_F(Tick, MinimisedSendsAndDispatchesEveryTickAndTheRestAtMostEvery60Ms) {
  auto& clock = platform::FakeClockOf(*platform);
  form->NotMinimized = false;
  // Starting the stamp at the current time makes the ages below exact: 20, 59 and then 60 ms.
  form->MinimizedStamp = clock.TickCount();
  const Steps networkOnly{"TForm1.CY_DelSedQueue", "TForm1.CY_DelRevQueue"};
  clock.Advance(20);
  EXPECT_EQ(TickSteps(), networkOnly);
  clock.Advance(39);
  EXPECT_EQ(TickSteps(), networkOnly);
  clock.Advance(1);  // 60 ms since the stamp
  const Steps full = TickSteps();
  EXPECT_TRUE(
      InOrder(full, {"TForm1.CY_DelSedQueue", "TForm1.CY_DelRevQueue", "CheckReconnect", "SendKeepAlive",
                     "DeliverHttpResults", "TForm1.PresentBackBuffer", "TOgg.Pump"}));
  // Only 16 ms after the full tick the rest is skipped again, which shows that the full tick
  // renewed the stamp.
  clock.Advance(16);
  EXPECT_EQ(TickSteps(), networkOnly);
}

TEST_F(Tick, OutOfTheWorldRunsWindowsThenPresentsAndFlipsTheSideWindowEveryThirdFrame) {
  FCtrl->MovieState = 4;
  FCtrl->SafeLockShown = 1;
  Form5 = std::make_unique<TForm5>();
  Form5->Visible = true;
  // A count of 3 on entry flips the side window; the loop below shows that 4 and 5 do not.
  FrameCount = 3;
  const Steps steps = TickSteps();
  // The list is compared as a whole, so a step that is added, dropped or moved out of the world
  // has to be changed here too.
  EXPECT_EQ(steps,
            (Steps{"TForm1.CY_DelSedQueue", "TForm1.CY_DelRevQueue", "CheckReconnect", "SendKeepAlive",
                   "TSteamManager.Pump", "DeliverHttpResults", "TSe_HInputDevice.ClearStopObject",
                   "TFMoviePlayer.AdvanceLooped", "TForm1.DrawSafeLockPicture", "TSe_UIHandler.PreRenderAll",
                   "TSe_UIHandler.RenderAll", "TForm1.AboutSound", "Tjo_Cursor.Update",
                   "TForm1.PresentBackBuffer", "FlipSurface", "TForm5.FlipSurface", "TOgg.Pump"}));
  for (int32_t frame : {4, 5}) {
    FrameCount = frame;
    EXPECT_FALSE(Has(TickSteps(), "TForm5.FlipSurface")) << frame;
  }
  Form5.reset();
}

TEST_F(Tick, TheWaitSignShowsOnlyWhileConnectedOutOfTheWorldWithNoWindowUp) {
  ASSERT_TRUE(Se_UIHandler);
  TSe_Component *window = nullptr, *overlay = nullptr;
  // Hides every window and keeps one of each kind: a topmost panel as the overlay, and another
  // window as the ordinary one. An overlay does not count as a window being up, so the sign still
  // shows beside it.
  for (TSe_Component* w : Se_UIHandler->Windows) {
    w->Visible = false;
    const auto* panel = dynamic_cast<TSe_panel*>(w);
    (panel && panel->Topmost ? overlay : window) = w;
  }
  // Without one window of each kind the cases below would have nothing to show or hide.
  ASSERT_TRUE(window && overlay);
  struct Case {
    const char* what;
    uint8_t connected, inWorld;
    bool windowUp, overlayUp, sign;
  } cases[] = {
      {"waiting for an answer", 1, 0, false, false, true}, {"only a notice is up", 1, 0, false, true, true},
      {"not connected", 0, 0, false, false, false},        {"a window is up", 1, 0, true, false, false},
      {"in the world", 1, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FCtrl->Connected = c.connected;
    FCtrl->InWorld = c.inWorld;
    window->Visible = c.windowUp;
    overlay->Visible = c.overlayUp;
    EXPECT_EQ(WaitingForServer(*form), c.sign);
    // In the world only WaitingForServer is asked, as the tick takes another branch there.
    if (!c.inWorld) { EXPECT_EQ(Has(TickSteps(), "DrawWaitSign"), c.sign); }
  }
  FCtrl->Connected = 0;
  FCtrl->InWorld = 0;
}

TEST_F(Tick, OutOfTheWorldWithoutADrawableSurfaceEndsBeforeTheSoundPump) {
  platform::NullDisplayOf(*platform).lostSurface = true;
  const Steps steps = TickSteps();
  // ClearStopObject being the last step shows that no window was drawn and nothing was presented,
  // flipped or pumped after it.
  EXPECT_EQ(steps.back(), "TSe_HInputDevice.ClearStopObject");
}

// Out of the world a tick draws only when its frame can differ from the one on the screen: after a
// mark (input, a message, an animation), at a time an animation asked for, when the frame before
// changed, and at least every heartbeat; the sound, cursor and flips run on every tick.
TEST_F(Tick, AnUnchangedFrameOutOfTheWorldIsNotDrawn) {
  auto& clock = platform::FakeClockOf(*platform);
  Se_UIHandler->HideAllWindows();  // no caret blinks
  const auto drawn = [&] {
    clock.Advance(16);
    const Steps steps = TickSteps();
    EXPECT_TRUE(InOrder(steps, {"TForm1.AboutSound", "Tjo_Cursor.Update", "FlipSurface", "TOgg.Pump"}));
    // Drawing and presenting must go together: a present without a draw would put up a frame that
    // nobody filled, and a draw without a present would be lost.
    EXPECT_EQ(Has(steps, "TSe_UIHandler.RenderAll"), Has(steps, "TForm1.PresentBackBuffer"));
    return Has(steps, "TSe_UIHandler.RenderAll");
  };
  // Ticks until a frame equals the one before.
  const auto settle = [&] {
    // A changed frame makes the next tick draw too, so it takes some ticks to come to rest. The
    // limit of 100 keeps a frame that never settles from hanging the test.
    for (int i = 0; i < 100 && drawn(); ++i) {
    }
  };
  EXPECT_TRUE(drawn()) << "the first frame";
  settle();
  EXPECT_FALSE(drawn());
  platform::InputEvent move;
  move.kind = platform::EventKind::MouseMove;
  form->HandleEvent(move);
  EXPECT_TRUE(drawn()) << "input";
  settle();
  frame_change::Mark();
  EXPECT_TRUE(drawn()) << "a mark";
  settle();
  // Each call of drawn moves the clock by 16 ms, so the next three ticks come 16, 32 and 48 ms
  // from now. Only the third has reached the 40 ms asked for.
  frame_change::MarkAt(platform::timeGetTime() + 40);
  EXPECT_FALSE(drawn());
  EXPECT_FALSE(drawn());
  EXPECT_TRUE(drawn()) << "at the time asked for";
  settle();
  clock.Advance(frame_change::kHeartbeatMs);
  EXPECT_TRUE(drawn()) << "the heartbeat";
  settle();
  // The frame has settled, so these two draws can only come from the skipping being turned off.
  form->SkipUnchangedFrames = false;
  EXPECT_TRUE(drawn());
  EXPECT_TRUE(drawn());
  form->SkipUnchangedFrames = true;
}

TEST_F(Tick, InTheWorldByMovieState) {
  FCtrl->InWorld = 1;
  struct Case {
    uint8_t movieState;
    uint8_t transition;
    Steps expectedInOrder;
    Steps absent;
    uint8_t stateAfter;
  };
  // States 1 and 3 play the cut-scene and state 5 shows the still picture, all without drawing the
  // map. With a transition set, state 5 runs TForm1.Transition in place of the flip and passes to
  // state 2; state 2 ends at 0.
  const std::vector<Case> cases = {
      {1, 0, {"TOgg.Pump", "TEventManage.FinishFrame", "TForm1.MoviePlayHandler"}, {"TMap.Draw"}, 1},
      {3, 0, {"TOgg.Pump", "TEventManage.FinishFrame", "TForm1.MoviePlayHandler"}, {"TMap.Draw"}, 3},
      {5, 0, {"TForm1.CopyStillBufToBuf", "TForm1.PresentBackBuffer", "FlipSurface"}, {"TMap.Draw"}, 5},
      {5,
       1,
       {"TForm1.CopyStillBufToBuf", "TForm1.PresentBackBuffer", "TForm1.Transition"},
       {"FlipSurface"},
       2},
      // State 2 cleans up the cut-scene and still runs a whole world frame in the same tick.
      {2,
       0,
       {"TForm1.MovieStopHandler", "THumManage.SetHoverPick", "THumManage.TickAll", "TMap.Draw",
        "TSe_UIHandler.RenderAll", "TForm1.PresentBackBuffer", "TEventManage.CheckTriggers", "FlipSurface"},
       {"TForm1.MoviePlayHandler"},
       0},
  };
  for (const auto& c : cases) {
    // The tick itself may change MovieState, so each case sets it afresh.
    FCtrl->MovieState = c.movieState;
    form->TransitionKind = c.transition;
    const Steps steps = TickSteps();
    EXPECT_TRUE(InOrder(steps, c.expectedInOrder)) << int(c.movieState);
    for (const auto& name : c.absent) EXPECT_FALSE(Has(steps, name)) << int(c.movieState) << " " << name;
    EXPECT_EQ(FCtrl->MovieState, c.stateAfter) << int(c.movieState);
  }
  form->TransitionKind = 0;
}

TEST_F(Tick, MovieStopStartsTheNextQueuedCutScene) {
  FCtrl->InWorld = 1;
  // State 2 is the clean-up after a cut-scene, and that is where the next name is taken from the
  // queue.
  FCtrl->MovieState = 2;
  form->MovieQueue = {"M001", "M002"};
  TickSteps();
  // "M001" is started in state 1; the folder has no such script, so it ends at once.
  EXPECT_EQ(FCtrl->MovieState, 2);
  // One tick takes one name: the clean-up that M001 now needs waits for the next tick, and M002
  // with it.
  EXPECT_EQ(form->MovieQueue, (Steps{"M002"}));
  EXPECT_NE(FMoviePlayer, nullptr);
}

TEST_F(Tick, InTheWorldFollowsTheFixedOrder) {
  FCtrl->InWorld = 1;
  Form5 = std::make_unique<TForm5>();
  Form5->Visible = true;
  const Steps steps = TickSteps();
  // InOrder lets other steps lie between these, so a new step does not break the test, but
  // swapping two of the listed ones does.
  EXPECT_TRUE(InOrder(steps, {"TOgg.Pump",
                              "TEventManage.FinishFrame",
                              "THumManage.SetHoverPick",
                              "THumManage.TickAll",
                              "TGdThingManage.TickAll",
                              "TSportManage.Tick",
                              "TMap.Draw",
                              "Tse_MapFrame.FrameUpdate",
                              "THumManage.BuildDrawList",
                              "TFT_EffectManage.DrawWeatherFirst",
                              "TEventManage.DrawDoorIndicators",
                              "TSe_CloudManage.DriftAndDraw",
                              "TCY_Door.Draw",
                              "TFT_EffectManage.UpperLayers",
                              "TForm1.MouseArrowPlay",
                              "TForm1.DrawSceneLogo",
                              "KeepHudOffGameScreens",
                              "TSe_UIHandler.PreRenderAll",
                              "TForm1.KeyboardWalk",
                              "TForm5.PresentSurface",
                              "THumManage.DrawScene",
                              "TSportManage.Draw",
                              "TGdThingManage.UpdateAndDraw",
                              "TLH_StrToExpression.Tick",
                              "TEventManage.DrawDeveloperOverlay",
                              "TSe_UIHandler.RenderAll",
                              "TSe_DragItem.Render",
                              "TFT_EffectManage.RunCountdownAndCelebration",
                              "TForm1.PresentBackBuffer",
                              "TForm1.AboutSound",
                              "TEventManage.CheckTriggers",
                              "Tjo_Cursor.Update",
                              "TCY_OrganManage.Tick",
                              "FlipSurface",
                              "TForm5.FlipSurface"}));
  // In the world the side window is flipped on every tick, not every third.
  FrameCount = 4;
  // A count of 4 would not flip the window out of the world, so this flip cannot come from the
  // every-third-frame rule.
  EXPECT_TRUE(Has(TickSteps(), "TForm5.FlipSurface"));
  Form5.reset();
}

TEST_F(Tick, InAFightTheHoveredFighterIsClearedInsteadOfTheHoveredFigure) {
  FCtrl->InWorld = 1;
  Player->InFight = 1;
  const Steps steps = TickSteps();
  EXPECT_TRUE(Has(steps, "TFightManage.SetHoverFighter"));
  EXPECT_FALSE(Has(steps, "THumManage.SetHoverPick"));
  // Player is a global, so the fight is ended again for whatever runs next.
  Player->InFight = 0;
}

TEST_F(Tick, PresentClearsTheBackBufferOnlyAfterASuccessfulLock) {
  auto& display = platform::NullDisplayOf(*platform);
  // The first and the last pixel are marked, so a copy or a clearing that stops short is noticed.
  form->BackBuffer.Pixels[0] = 0xF800;
  form->BackBuffer.Pixels[form->BackBuffer.PixelCount - 1] = 0x07E0;
  // When the lock fails the frame has not reached the display, so the back buffer must keep it.
  display.failLock = true;
  form->PresentBackBuffer();
  EXPECT_EQ(form->BackBuffer.Pixels[0], 0xF800);
  display.failLock = false;
  form->PresentBackBuffer();
  EXPECT_EQ(form->BackBuffer.Pixels[0], 0);
  EXPECT_EQ(form->BackBuffer.Pixels[form->BackBuffer.PixelCount - 1], 0);
  // The null surface is a byte array; at 16 bits per pixel and the back buffer's size its pixels
  // have the same indexes as the buffer's.
  const auto* surface = reinterpret_cast<const uint16_t*>(display.surface.data());
  EXPECT_EQ(surface[0], 0xF800);
  EXPECT_EQ(surface[form->BackBuffer.PixelCount - 1], 0x07E0);
}

TEST_F(Tick, AnUnchangedFrameIsNotWrittenAgainWhileTheDisplayKeepsIt) {
  auto& display = platform::NullDisplayOf(*platform);
  const auto* surface = reinterpret_cast<uint16_t*>(display.surface.data());
  auto present = [&](uint16_t first) {
    // Two bytes of 0x55 read back as 0x5555 when nothing was written. The mark also spoils the old
    // pixel on the surface, so a skipped write shows that the new frame is compared with a
    // remembered one and not with the surface itself.
    display.surface[0] = display.surface[1] = 0x55;  // shows whether the frame was written
    // Each present clears the buffer, so the pixel has to be set again even for the unchanged
    // frame.
    form->BackBuffer.Pixels[0] = first;
    form->PresentBackBuffer();
    EXPECT_EQ(form->BackBuffer.Pixels[0], 0) << "cleared whether written or not";
    return surface[0];
  };
  EXPECT_EQ(present(0x1234), 0x1234);
  EXPECT_EQ(present(0x1234), 0x5555) << "unchanged";
  EXPECT_EQ(present(0x1235), 0x1235) << "one bit changed";
  display.Initialize(display.width, display.height, false, true);  // a new window holds nothing
  EXPECT_EQ(present(0x1235), 0x1235);
  display.surfaceBitsPerPixel = 32;
  display.surfaceRedMask = 0x00FF0000;
  // The same frame has other bytes in the new format, so the remembered one no longer counts as
  // shown.
  EXPECT_NE(present(0x1235), 0x5555) << "a new surface format";
}

TEST_F(Tick, PresentConvertsToTheSurfaceFormatAndCopiesOnlyTheOverlap) {
  auto& display = platform::NullDisplayOf(*platform);
  struct Case {
    int bits;
    uint32_t redMask;
    int width;
    std::vector<uint8_t> firstPixel;
  };
  // White 0xFFFF has red 31, green 63 and blue 31. For 32 bits they are shifted up to 0xF8, 0xFC
  // and 0xF8 with the low bits left at zero, and stored blue first. In the 15-bit format 0x7FFF is
  // stored low byte first, as FF 7F.
  const std::vector<Case> cases = {
      {16, 0x7C00, 1024, {0xFF, 0x7F}},                  // 15-bit display: 0xFFFF -> 0x7FFF
      {32, 0x00FF0000, 1024, {0xF8, 0xFC, 0xF8, 0x00}},  // 32-bit display
      {16, 0xF800, 640, {0xFF, 0xFF}},                   // a smaller surface gets the overlap
  };
  for (const auto& c : cases) {
    display.surfaceBitsPerPixel = c.bits;
    display.surfaceRedMask = c.redMask;
    display.Initialize(c.width, 480, false, true);
    form->BackBuffer.Pixels[0] = 0xFFFF;
    form->PresentBackBuffer();
    // The length of firstPixel gives the pixel size, so two or four bytes are compared.
    const std::vector<uint8_t> first(display.surface.begin(), display.surface.begin() + c.firstPixel.size());
    EXPECT_EQ(first, c.firstPixel) << c.bits << " " << c.width;
    EXPECT_EQ(form->BackBuffer.Pixels[0], 0);
  }
}

TEST_F(Tick, SafeLockPictureIsCentredOutOfTheWorld) {
  // A 4 x 2 red picture in the skin folder: left (1024 - 4) / 2, top (768 - 2) / 2.
  folder.WriteFile("menu/skins/default/form_SafeLock.bmp", [] {
    const auto bytes = pictures_test::SolidBmp24(4, 2, {255, 0, 0});
    return std::string(bytes.begin(), bytes.end());
  }());
  FCtrl->SafeLockShown = 1;
  form->DrawSafeLockPicture();
  const int32_t width = form->BackBuffer.Width;
  // The formulas give left 510 and top 383, so the picture covers columns 510 to 513 of rows 383
  // and 384. The checks take both edges and the pixels just outside: columns 509 and 514, rows 382
  // and 385.
  const uint16_t* row = form->BackBuffer.Pixels + (384 - 1) * width;
  EXPECT_EQ(row[510 - 1], 0);
  EXPECT_EQ(row[510], 0xF800);
  EXPECT_EQ(row[513], 0xF800);
  EXPECT_EQ(row[514], 0);
  EXPECT_EQ(form->BackBuffer.Pixels[384 * width + 510], 0xF800);
  EXPECT_EQ(form->BackBuffer.Pixels[385 * width + 510], 0);
  EXPECT_EQ(form->BackBuffer.Pixels[382 * width + 510], 0);
}

}  // namespace
