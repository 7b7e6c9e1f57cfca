#include <memory>
#include <string>
#include <vector>

#include "runtime/ClientGlobals.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// A vertical bar at (20, 10), 10 x 100, in a window; 10 lines, 4 shown, thumb caps of 5.
class ScrollBar : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;  // room for the window; the test surface only clips the drawing
    ScreenHeight = 600;
    window.SetupPicture("", 0, 0, 60, 120, false);
    window.PixelHit = false;
    window.Visible = true;
    registry().AddWindow(&window);
    bar = new TSe_ScrollButton(&window);
    bar->SetupPicture("", 20, 10, 10, 100, false);
    bar->SetCapSizes(5, 3);
    bar->SetRange(10, 4);
    bar->OnScroll = [this] { events.push_back("scroll " + std::to_string(bar->Position)); };
    bar->OnPageDown = [this] { events.push_back("pagedown " + std::to_string(bar->Position)); };
    FrameTime = 0;
  }
  void TearDown() override {
    FrameTime = 0;
    WidgetTest::TearDown();
  }
  void FrameAt(uint32_t ms) {
    FrameTime = ms;
    Frame();
  }
  void PressAt(int x, int y) {
    MoveMouse(x, y);
    Frame();
    MouseInfo->Pressed = true;
    input().MouseDown(0, 0, x, y, 0);
  }

  TSe_Form window;
  TSe_ScrollButton* bar = nullptr;
  std::vector<std::string> events;
};

TEST_F(ScrollBar, TheThumbIsSizedAndPlacedByTheRange) {
  EXPECT_EQ(bar->ThumbLength, 40);
  EXPECT_EQ(bar->FreeLength, 60);
  bar->SetScrollPos(3);
  EXPECT_EQ(bar->ThumbOffset, 30);
  EXPECT_EQ(events, std::vector<std::string>{"scroll 3"});
  // A long list still gets a thumb of twice its cap; SetBarHeight applies no minimum.
  bar->SetRange(1000, 4);
  EXPECT_EQ(bar->ThumbLength, 10);
  bar->SetBarHeight(100);
  EXPECT_EQ(bar->ThumbLength, 0);
}

TEST_F(ScrollBar, EverythingFittingMakesStepsDoNothing) {
  bar->SetRange(2, 4);
  EXPECT_EQ(bar->Count, 4);
  bar->LineDown();
  bar->PageDown();
  bar->PageDownQuiet();
  EXPECT_EQ(bar->Position, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(ScrollBar, ShrinkingTheCountPullsThePositionBack) {
  bar->SetScrollPos(6);
  bar->SetCount(8);
  EXPECT_EQ(bar->Position, 4);
}

TEST_F(ScrollBar, PageDownQuietMovesAPageAndTheThumbToTheEnd) {
  bar->Position = 4;
  bar->PageDownQuiet();
  EXPECT_EQ(bar->Position, 8);
  EXPECT_EQ(bar->ThumbOffset, 60);
  EXPECT_TRUE(events.empty());
  bar->PageDownQuiet();  // already at the end
  EXPECT_EQ(bar->Position, 8);
}

TEST_F(ScrollBar, AHeldTrackPagesAtOnceThenEveryTenthOfASecondUntilTheThumbReachesTheMouse) {
  PressAt(25, 10 + 85);
  EXPECT_TRUE(bar->PageDownHeld);
  FrameAt(1000);
  EXPECT_EQ(bar->Position, 4);
  FrameAt(1050);
  EXPECT_EQ(bar->Position, 4);
  FrameAt(1101);
  EXPECT_EQ(bar->Position, 6);
  FrameAt(1300);  // the thumb (60..100) is under the mouse now
  EXPECT_FALSE(bar->PageDownHeld);
  EXPECT_EQ(events, (std::vector<std::string>{"pagedown 4", "pagedown 6"}));
}

TEST_F(ScrollBar, DraggingTheThumbScrollsAndAReleaseOutsideEndsTheDragOnTheNextFrame) {
  PressAt(25, 10 + 20);
  ASSERT_TRUE(bar->ThumbDragging);
  MoveMouse(25, 10 + 50);
  input().MouseMove(0, 25, 10 + 50, 0);
  EXPECT_EQ(bar->ThumbOffset, 30);
  EXPECT_EQ(bar->Position, 3);
  // The mouse leaves the bar: the thumb keeps following it.
  MoveMouse(150, 10 + 80);
  Frame();
  EXPECT_EQ(bar->ThumbOffset, 60);
  EXPECT_EQ(bar->Position, 6);
  MouseInfo->Pressed = false;  // released outside: the bar never saw it
  Frame();
  EXPECT_FALSE(bar->ThumbDragging);
  EXPECT_EQ(events, (std::vector<std::string>{"scroll 3", "scroll 6"}));
}

TEST_F(ScrollBar, TheWheelStepsOneLine) {
  bool handled = false;
  bar->MouseWheelDown(0, TPoint{}, handled);
  bar->MouseWheelDown(0, TPoint{}, handled);
  bar->MouseWheelUp(0, TPoint{}, handled);
  EXPECT_EQ(bar->Position, 1);
}

TEST_F(ScrollBar, CellsNoLongerThanTheirCapsDrawOnlyTheCaps) {
  Picture("track", 10, 6, [](int, int) { return Rgb{255, 0, 0}; });
  Picture("thumb", 30, 10, [](int, int) { return Rgb{0, 0, 255}; });
  bar->SetupPicture("track", 20, 10, 10, 100, true, 0, 0, 10, 6);
  bar->SetThumbPicture("thumb", 0, 0, 10, 10);
  bar->SetScrollPos(3);  // the thumb at 30..70
  Frame();
  EXPECT_EQ(At(20, 10), 0xF800);       // the track's top cap
  EXPECT_EQ(At(20, 10 + 20), 0xFFFF);  // no track middle
  EXPECT_EQ(At(20, 10 + 99), 0xF800);  // the bottom cap
  EXPECT_EQ(At(20, 10 + 30), 0x001F);  // the thumb's caps, and no middle between them
  EXPECT_EQ(At(20, 10 + 50), 0xFFFF);
  EXPECT_EQ(At(20, 10 + 69), 0x001F);
}

}  // namespace
}  // namespace widgets_test
