// The two log windows: layout beside each other, display modes, resizing and the settings.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "social/Se_SizeBtn.h"

using namespace social_test;

namespace {

using LogWindow = ChatTest;

// Checks how the chat log and the system log share the screen: stacking, resizing, display modes,
// stored settings and background shading. The tests set the geometry fields directly and then call
// the one layout, follow or resize step under test, so the starting values matter as much as the
// call. The system log sits above the chat log and takes its position from it, and the chat log's
// lower edge is held at 530 here. Mode 3 is the side window, whose size comes from a shell hook.
TEST_F(LogWindow, ATallLogIsCutBelowTheSystemLog) {
  SysMsgForm->Height = 150;
  SysMsgForm->Y = 10;
  TalkMsgForm->Height = 500;
  TalkMsgForm->Y = 50;
  TalkMsgForm->LayoutControls(true);
  // The system log ends at 10 + 150 = 160, so the chat log starts there. Its height shrinks from
  // 500 to 370, which puts the lower edge at 530.
  EXPECT_EQ(TalkMsgForm->Height, 370);
  EXPECT_EQ(TalkMsgForm->Y, 160);
}

TEST_F(LogWindow, TheSystemLogFollowsTheChatLog) {
  TalkMsgForm->SetDisplayMode(0);
  TalkMsgForm->X = 40;
  TalkMsgForm->Y = 400;
  TalkMsgForm->Width = 320;
  SysMsgForm->FollowChatLog(true);
  EXPECT_EQ(SysMsgForm->X, 40);
  EXPECT_EQ(SysMsgForm->Width, 320);
  // The system log's lower edge rests on the chat log's top, so its Y depends on its own height.
  EXPECT_EQ(SysMsgForm->Y, 400 - SysMsgForm->Height);
}

TEST_F(LogWindow, ResizingKeepsTheBottomEdgeAndEvenSizesAboveTheMinimum) {
  TTalkMsgForm& log = *TalkMsgForm;
  TSe_SizeBtn& handle = *log.SizeHandle;
  const struct {
    int32_t HandleX, HandleY, Width, Height;
  } cases[] = {{320, -51, 332, 200}, {100, 120, 200, 100}, {250, 0, 262, 150}};
  for (const auto& c : cases) {
    // ApplyResize changes the window, so the start geometry is restored for each case. The lower
    // edge begins at 300 + 150 = 450 and must stay there, which means Y moves whenever the height
    // does.
    log.X = 0;
    log.Y = 300;
    log.Width = 300;
    log.Height = 150;
    handle.X = c.HandleX;
    handle.Y = c.HandleY;
    handle.ApplyResize();
    EXPECT_EQ(log.Width, c.Width);
    EXPECT_EQ(log.Height, c.Height);
    EXPECT_EQ(log.Y + log.Height, 450);
  }
}

TEST_F(LogWindow, DisplayModesCycleButNotInTheSideWindow) {
  TalkMsgForm->SetDisplayMode(0);
  EXPECT_TRUE(TalkMsgForm->HitTest(TalkMsgForm->X + 5, TalkMsgForm->Y + 5));
  TalkMsgForm->CycleDisplayMode();
  EXPECT_EQ(TalkMsgForm->DisplayMode, 1);
  EXPECT_FALSE(TalkMsgForm->HitTest(TalkMsgForm->X + 5, TalkMsgForm->Y + 5));  // clicks reach the world
  // The second step hides the message list, and the third comes back to mode 0. Mode 3 is not part
  // of this cycle.
  TalkMsgForm->CycleDisplayMode();
  EXPECT_FALSE(TalkMsgForm->MainList->Visible);
  TalkMsgForm->CycleDisplayMode();
  EXPECT_EQ(TalkMsgForm->DisplayMode, 0);
  social_seams::ShellHooks.SideWindowSize = [](int32_t& w, int32_t& h) {
    w = 300;
    h = 700;
    return true;
  };
  TalkMsgForm->SetDisplayMode(3);
  TalkMsgForm->CycleDisplayMode();
  EXPECT_EQ(TalkMsgForm->DisplayMode, 3);
  EXPECT_EQ(SysMsgForm->DisplayMode, 3);
}

TEST_F(LogWindow, SettingsLoadAndTheSideWindowSavesTheNormalGeometry) {
  TChatLogSettings in;
  in.Width = 320;
  in.Height = 160;
  in.Left = 20;
  in.Top = 380;
  in.FormMode = 1;
  in.SysMsgHeight = 120;
  in.AddWarMsg = false;
  TalkMsgForm->LoadSettings(in);
  SysMsgForm->LoadSettings(in);
  EXPECT_EQ(TalkMsgForm->DisplayMode, 1);
  EXPECT_EQ(SysMsgForm->Height, 120);
  social_seams::ShellHooks.SideWindowSize = [](int32_t& w, int32_t& h) {
    w = 300;
    h = 700;
    return true;
  };
  // Side mode takes over the window's size, so the normal geometry has to be remembered
  // separately. Gathering now must return that geometry and mode 0, not the side window's 300
  // width or mode 3.
  TalkMsgForm->SetDisplayMode(3);
  EXPECT_EQ(TalkMsgForm->Width, 300);
  TChatLogSettings out;
  TalkMsgForm->GatherSettings(out);
  EXPECT_EQ(out.FormMode, 0);
  EXPECT_EQ(out.Width, 320);
  EXPECT_EQ(out.Height, 160);
  EXPECT_EQ(out.Left, 20);
  // The loaded top of 380 would end at 540, so it is moved up to 530 - 160 = 370.
  EXPECT_EQ(out.Top, 370);  // laid out above the bottom margin
  EXPECT_FALSE(out.AddWarMsg);
}

}  // namespace

// The shade is the log's own background: only a log that is drawn shades the screen under it.
TEST_F(LogWindow, OnlyADrawnLogShadesTheScreen) {
  // The log must be visible in every case, and in draw-only mode it must also be marked to stay.
  // The last row shows that staying does not replace visibility.
  const struct {
    bool visible, drawOnlyStay, stays, shaded;
  } cases[] = {{true, false, false, true},
               {false, false, false, false},
               {true, true, false, false},
               {true, true, true, true},
               {false, true, true, false}};
  TTalkMsgForm& log = *TalkMsgForm;
  log.Shaded = true;
  log.SetPosition(20, 20);
  log.Width = 60;
  log.Height = 40;
  for (const auto& c : cases) {
    pixels.assign(pixels.size(), 0xFFFF);
    log.Visible = c.visible;
    log.StayVisible = c.stays;
    Se_UIHandler->SetDrawOnlyStay(c.drawOnlyStay);
    log.PreRender();
    // Pixel (50, 40) lies inside the log, which covers 20 to 80 across and 20 to 60 down. The
    // buffer starts white, so a changed value means the shade was drawn.
    EXPECT_EQ(pixels[size_t(40) * kW + 50] != 0xFFFF, c.shaded)
        << "visible " << c.visible << ", draw-only " << c.drawOnlyStay << ", stays " << c.stays;
  }
  // The last case leaves draw-only mode on in the UI handler, so it is switched off before
  // teardown.
  Se_UIHandler->SetDrawOnlyStay(false);
}
