/*
 * Adds short lines to a TCY_MsgFlash and follows their Y as they rise, fade from the list at the
 * top and make room for new ones. AddMessage places a line, and DrawLines both moves the lines by
 * the clock and draws them, so time passes for them through the draw calls. The drawn result is
 * read back from a pixel buffer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "runtime/ClientGlobals.h"
#include "text/FontFixture.h"
#include "widgets/CY_MsgFlash.h"

namespace {

constexpr uint16_t kBackground = 0x1234;

// A 16-px font whose "A" has one pixel at its top-left corner, drawn on a 400 x 260 target.
class MsgFlashTest : public ::testing::Test {
 protected:
  // LastRise equals the clock's start, so the first rise is due exactly 30 ms later.
  void SetUp() override {
    platform::InstallClock(&clock);
    clock.SetTickCount(1000);
    ScreenWidth = 400;
    ScreenHeight = 260;
    DrawFont = std::make_unique<TDrawFont>("");
    fixture::Fonts fonts;
    fonts.Half('A', 0, 0);
    fonts.InstallInto(*DrawFont);
    DrawFont->SetMainTarget(target.width, target.height, target.pixels.data());
    flash.LastRise = 1000;
  }
  // The clock is a member of the fixture, so it must be uninstalled before it dies.
  void TearDown() override {
    DrawFont.reset();
    platform::InstallClock(nullptr);
  }
  // White text, 0xFFFFFF, is stored as 0xFFFF in the 16-bit target.
  bool Drawn(int x, int y) const { return target.At(x, y) == 0xFFFF; }

  platform::FakeClock clock;
  fixture::Target target{400, 260, kBackground};
  TCY_MsgFlash flash;
};

// Each line starts 24 px below the last: 150, 174, 198, 222. The fourth is below 200, so it is in
// the list but not drawn yet.
TEST_F(MsgFlashTest, ABurstStacks24PxApartAndLinesBelow200WaitUntilTheyRise) {
  for (int i = 0; i < 4; ++i) flash.AddMessage("A", 16, 0xFFFFFF, 0);
  std::vector<int> ys;
  for (const rMsgFlash& line : flash.Messages) ys.push_back(line.Y);
  EXPECT_EQ(ys, (std::vector<int>{150, 174, 198, 222}));
  EXPECT_EQ(flash.Messages[0].X, 200 - 4);  // centred for 8 px a byte
  flash.DrawLines();
  EXPECT_TRUE(Drawn(196, 150));
  EXPECT_TRUE(Drawn(196, 174));
  EXPECT_TRUE(Drawn(196, 198));
  EXPECT_FALSE(Drawn(196, 222));
}

TEST_F(MsgFlashTest, ANoticeShowsTheLinesAfterTheWindowsWereHidden) {
  flash.Visible = false;
  flash.AddMessage("A", 16, 0xFFFFFF, 0);
  EXPECT_TRUE(flash.Visible);
}

// A new line takes the last Y plus 24, but at least 150: 127 gives 151, and 126 gives exactly 150.
TEST_F(MsgFlashTest, ANewLineStartsAt150OnceTheLastHasRisenTo126) {
  flash.AddMessage("A", 16, 0xFFFFFF, 0);
  flash.Messages.back().Y = 127;
  flash.AddMessage("A", 16, 0xFFFFFF, 0);
  EXPECT_EQ(flash.Messages.back().Y, 151);
  flash.Messages.back().Y = 126;
  flash.AddMessage("A", 16, 0xFFFFFF, 0);
  EXPECT_EQ(flash.Messages.back().Y, 150);
}

// After 75 steps Y would be 150 - 2 * 75 = 0, and the line is removed.
TEST_F(MsgFlashTest, ALineLives75RiseStepsOf2PxEvery30ms) {
  flash.AddMessage("A", 16, 0xFFFFFF, 0);
  int steps = 0;
  for (; !flash.Messages.empty() && steps < 200; ++steps) {
    clock.Advance(29);
    flash.DrawLines();
    ASSERT_EQ(flash.Messages.front().Y, 150 - 2 * steps) << "no step before 30 ms";
    clock.Advance(1);
    flash.DrawLines();
  }
  EXPECT_EQ(steps, 75);
}

// The 3000 ms cover 100 intervals, but one draw call moves the lines by 2 px at most.
TEST_F(MsgFlashTest, ALongPauseStillRisesOneStep) {
  flash.AddMessage("A", 16, 0xFFFFFF, 0);
  clock.Advance(3000);
  flash.DrawLines();
  EXPECT_EQ(flash.Messages.front().Y, 148);
}

TEST_F(MsgFlashTest, OnlySizes12_16And24Draw) {
  struct Case {
    uint8_t size;
    bool drawn;
  } cases[] = {{16, true}, {0, false}, {8, false}, {20, false}, {32, false}};
  for (const Case& c : cases) {
    // Wipes the pixels of the case before, which would otherwise count as drawn.
    target.pixels.assign(target.pixels.size(), kBackground);
    flash.Clear();
    flash.AddMessage("A", c.size, 0xFFFFFF, 0);
    flash.DrawLines();
    EXPECT_EQ(target.CountNot(kBackground) > 0, c.drawn) << int(c.size);
  }
}

}  // namespace
