/*
 * Drives windows through presses, drags, clicks and show or hide animations, then checks position,
 * visibility and sounds. Input goes to the device or straight to the form's handlers, while Frame
 * runs the registry's pass that finds the element under the mouse, applies the edge limits and
 * advances animations. A press sent through the device therefore needs a Frame after the mouse has
 * moved. Time comes from the fake clock, so each animation step falls on an exact millisecond.
 */
#include <memory>
#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "widgets/MR_FixedForm.h"
#include "widgets/Se_Form.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// Windows on an 800 x 600 screen (the test surface only clips what is drawn).
class Windows : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Set after the base SetUp, which puts the screen size back to 200 x 150.
    ScreenWidth = 800;
    ScreenHeight = 600;
    form.SetupPicture("", 100, 100, 100, 100, false);
    form.PixelHit = false;
    registry().AddWindow(&form);
    form.Show();
  }
  void DragTo(int x, int y) {
    MoveMouse(x, y);
    input().MouseMove(0, x, y, 0);
  }
  TSe_Form form;
};

TEST_F(Windows, ADraggedWindowSnapsWithinTenPixelsOfTheEdges) {
  MoveMouse(150, 150);
  Frame();
  ASSERT_EQ(input().FStopObject, &form);
  input().MouseDown(0, 0, 150, 150, 0);
  ASSERT_TRUE(form.Dragging);
  // The drag keeps the top and bottom; the render pass snaps every edge.
  const struct {
    int mouseX, mouseY, x, y;
  } cases[] = {
      {57, 150, 0, 100},   // 7 px from the left edge snaps to 0
      {62, 150, 12, 100},  // 12 px stays
      {150, 57, 100, 0},   // the top likewise
  };
  // The press at (150, 150) grabbed the form 50 px inside its corner, and that offset holds for
  // the whole drag. Mouse 57 gives 7, which snaps to 0; mouse 62 then gives 62 - 50 = 12, not the
  // snapped 0 plus the 5 px moved.
  for (const auto& c : cases) {
    DragTo(c.mouseX, c.mouseY);
    Frame();
    EXPECT_EQ(form.X, c.x) << c.mouseX << "," << c.mouseY;
    EXPECT_EQ(form.Y, c.y) << c.mouseX << "," << c.mouseY;
  }
  DragTo(150, 500);
  EXPECT_EQ(form.Y, 450);  // bottom past 540 while dragging: bottom at 550
  Frame();
  EXPECT_EQ(form.Y, 445);  // the render pass keeps it at 545
  input().MouseUp(0, 0, 150, 500, 0);
  EXPECT_FALSE(form.Dragging);
}

TEST_F(Windows, APressOnAChildStartsNoDrag) {
  auto* child = new TSe_Component(&form);
  child->SetupPicture("", 10, 10, 20, 20, false);
  MoveMouse(115, 115);
  Frame();
  input().MouseDown(0, 0, 115, 115, 0);
  EXPECT_FALSE(form.Dragging);
}

TEST_F(Windows, ARightClickRollsTheWindowDownUntilTheNextLeftRelease) {
  form.RightMouseUp(0, 150, 150);
  EXPECT_TRUE(form.Minimised);
  EXPECT_EQ(form.Y, 600 - 6 - 35);
  Frame();
  // The click itself puts the form at 559; the next render pass applies the same bottom limit as
  // after a drag, 600 - 55 - 100 = 445, and leaves Minimised set.
  EXPECT_EQ(form.Y, 600 - 55 - 100);
  EXPECT_TRUE(form.Minimised);
  form.LeftMouseUp(0, 150, 150);
  EXPECT_FALSE(form.Minimised);
  form.CanMinimise = false;
  form.RightMouseUp(0, 150, 150);
  EXPECT_FALSE(form.Minimised);
}

TEST_F(Windows, HidingHandsTheTopOnAndToggleIsRefusedOnOneMap) {
  std::vector<std::string> shown;
  WidgetHooks.ShowShortMessage = [&](const std::string& text, int ms) {
    shown.push_back(text);
    EXPECT_EQ(ms, 1200);
  };
  WidgetHooks.CurrentMapNumber = [] { return 10701; };
  form.ToggleVisible();
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(shown, std::vector<std::string>{B5("在此地本功能暫時無法使用")});
  WidgetHooks.CurrentMapNumber = [] { return 1; };
  form.ToggleVisible();
  EXPECT_FALSE(form.Visible);
}

class FlyingWindow : public Windows {
 protected:
  // Counts completions in place of the base class's ShowAnimDone, which is not called.
  class Recording : public TMR_FixedForm {
   public:
    void ShowAnimDone() override { ++shown; }
    int shown = 0;
  };
  void SetUp() override {
    Windows::SetUp();
    flying.SetupPicture("", 0, 0, 100, 100, false);
    registry().AddWindow(&flying);
    flying.Show();
  }
  // One frame after ms milliseconds.
  void After(uint32_t ms) {
    // The clock moves first so that the frame sees the new time; After(0) is a further frame at
    // the same instant.
    clock.Advance(ms);
    Frame();
  }
  Recording flying;
};

TEST_F(FlyingWindow, StartShowAnimCentresOrGoesWhereItIsTold) {
  // (0, 0) asks for the centre: (800 - 100) / 2 = 350 and (600 - 100) / 2 = 250. A zero in x
  // alone, as in (0, 100), is taken as a real position.
  flying.StartShowAnim(0, 0);
  EXPECT_EQ(flying.TargetX, 350);
  EXPECT_EQ(flying.TargetY, 250);
  flying.StartShowAnim(0, 100);
  EXPECT_EQ(flying.TargetX, 0);
  EXPECT_EQ(flying.TargetY, 100);
}

TEST_F(FlyingWindow, TheDropInFallsBouncesAndRestsAtItsTarget) {
  flying.StartShowAnim(0, 0);
  After(0);
  EXPECT_EQ(flying.Y, -100);
  EXPECT_EQ(flying.X, 350);
  // The cap of 100 frames, 1.6 s of fake time, lets a drop that never reaches step 5 fail instead
  // of looping forever.
  for (int frame = 0; frame < 100 && flying.ShowStep != 5; ++frame) After(16);
  EXPECT_EQ(flying.ShowStep, 5);
  EXPECT_EQ(flying.shown, 1);
  EXPECT_EQ(flying.Y, 250);
  EXPECT_EQ(sounds, (std::vector<std::string>{"sound\\WA0190.ogg", "sound\\WA0162.ogg"}));
}

TEST_F(FlyingWindow, TheFlyOutDipsThenRisesThenHides) {
  flying.SetPosition(350, 250);
  flying.StartHideAnim();
  After(0);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WA0190.ogg"});
  After(29);
  EXPECT_EQ(flying.Y, 250);
  After(1);
  EXPECT_EQ(flying.Y, 260);  // one 10-px dip after 30 ms
  After(49);
  EXPECT_EQ(flying.Y, 260);
  After(1);
  EXPECT_EQ(flying.Y, 200);  // then 60 px per frame after 50 ms
  std::vector<int> ys;
  // No time passes here, so the rise goes by frames: 60 px each from 200 until the window is its
  // full height above the screen at -100.
  while (flying.HideStep == 3) {
    After(0);
    ys.push_back(flying.Y);
  }
  EXPECT_EQ(ys, (std::vector<int>{140, 80, 20, -40, -100}));
  After(149);
  EXPECT_TRUE(flying.Visible);
  After(1);
  // One more frame is allowed after the 150 ms have run out before the window must be hidden.
  After(0);
  EXPECT_FALSE(flying.Visible);  // HideAnimDone hides it, 150 ms after it left the screen
}

}  // namespace
}  // namespace widgets_test
