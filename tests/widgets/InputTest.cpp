/*
 * Sends synthetic mouse and key events to the input dispatcher and checks who receives them, in
 * which order, and what happens to focus, window order and sounds. Recording elements append their
 * calls to one shared log, so the order across several elements can be compared as a single list.
 * The element under the mouse is found while a frame runs, so a test moves the mouse, runs a frame
 * and only then presses. The last tests cover the timing of hold-to-repeat and the choice of the
 * screen cursor from the mouse state.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/NullPlatform.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/WidgetFixture.h"
#include "widgets/jo_Cursor.h"

namespace widgets_test {
namespace {

// Records the calls an element receives.
class Recorder : public TSe_Component {
 public:
  // The log is kept by reference and has to outlive the element.
  Recorder(TSe_GrBasic* parent, std::vector<std::string>& log, std::string name)
      : TSe_Component(parent), log_(log), name_(std::move(name)) {}
  // Logged before the base call, so anything the base class triggers comes later in the log. The
  // two button handlers pass the event on; the other overrides only record it.
  void LeftMouseDown(uint32_t s, int32_t x, int32_t y) override {
    log_.push_back(name_ + ".LeftMouseDown");
    TSe_Component::LeftMouseDown(s, x, y);
  }
  void LeftMouseUp(uint32_t s, int32_t x, int32_t y) override {
    log_.push_back(name_ + ".LeftMouseUp");
    TSe_Component::LeftMouseUp(s, x, y);
  }
  void SetActive(bool active) override {
    log_.push_back(name_ + (active ? ".SetActive(1)" : ".SetActive(0)"));
  }
  void MouseMove(uint32_t, int32_t, int32_t) override { log_.push_back(name_ + ".MouseMove"); }
  void KeyDown(uint16_t& key, uint32_t) override {
    log_.push_back(name_ + ".KeyDown " + std::to_string(key));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// The overrides do not call the base class, so a release is recorded but does not reset the drag.
class RecordingDrag : public TSe_DragItem {
 public:
  explicit RecordingDrag(std::vector<std::string>& log) : log_(log) {}
  void LeftMouseUp(uint32_t, int32_t, int32_t) override { log_.push_back("drag.LeftMouseUp"); }
  void MouseMove(uint32_t, int32_t, int32_t) override { log_.push_back("drag.MouseMove"); }

 private:
  std::vector<std::string>& log_;
};

class Input : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = std::make_unique<TSe_Form>();
    window->SetupPicture("", 0, 0, 100, 80, false);
    window->Visible = true;
    button = new Recorder(window.get(), log, "button");
    button->SetupPicture("", 10, 10, 20, 20, false);
    other = std::make_unique<TSe_Form>();
    other->SetupPicture("", 120, 0, 50, 50, false);
    other->Visible = true;
    window->PixelHit = other->PixelHit = false;  // no pictures: hit over their rectangles
    registry().AddWindow(window.get());
    registry().AddWindow(other.get());
  }
  // The frame between the move and the press lets the dispatcher find the element at (x, y);
  // without it the press would go to whatever was found before.
  void PressAt(int x, int y, int buttonIndex = 0) {
    MoveMouse(x, y);
    Frame();
    pressResult = input().MouseDown(buttonIndex, 0, x, y, 0);
  }

  // Declared before the windows and so destroyed after them, because the button holds a reference
  // to it.
  std::vector<std::string> log;
  std::unique_ptr<TSe_Form> window;
  std::unique_ptr<TSe_Form> other;
  Recorder* button = nullptr;
  bool pressResult = false;
};

TEST_F(Input, APressFocusesTheElementDeactivatesItAndBringsItsWindowUp) {
  PressAt(15, 15);
  EXPECT_TRUE(pressResult);
  EXPECT_EQ(input().FFocusedObject, button);
  EXPECT_EQ(log, (std::vector<std::string>{"button.SetActive(0)", "button.LeftMouseDown"}));
  // The window was registered first and so lay below the other one; the press has moved it to the
  // end of the list, which is the top.
  EXPECT_EQ(registry().Windows.back(), window.get());
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\wa0018.ogg"});
}

TEST_F(Input, APressOnTheMapClearsTheFocus) {
  PressAt(15, 15);
  // This point lies outside both windows, which end at x = 100 and x = 170.
  PressAt(190, 140);
  EXPECT_FALSE(pressResult);
  EXPECT_EQ(input().FFocusedObject, nullptr);
}

TEST_F(Input, PressSoundsFollowTheComponentsFlags) {
  button->PressSound = 255;
  PressAt(15, 15);
  EXPECT_TRUE(sounds.empty());
  button->PressSound = 0;
  // With ReleaseSound set the press stays silent and a different sound is played when the button
  // comes up.
  button->ReleaseSound = true;
  PressAt(15, 15);
  EXPECT_TRUE(sounds.empty());
  input().MouseUp(0, 0, 15, 15, 0);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WA0202.ogg"});
}

TEST_F(Input, AModalPanelBlocksActivationButNotThePressSound) {
  registry().SetModalPanel(true, other.get());
  button->Focused = false;
  // Assigned directly instead of through SetFocus, so the button holds the focus while its Focused
  // flag is still false; a changed flag would show at the end.
  input().FFocusedObject = button;
  PressAt(15, 15);
  EXPECT_EQ(registry().Windows.back(), other.get());
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\wa0018.ogg"});
  EXPECT_FALSE(button->Focused);  // the focus look does not change while blocked
}

TEST_F(Input, ARightPressReachesTheElementAndTheMiddleOneNothing) {
  int rights = 0;
  button->OnRightDown = [&] { ++rights; };
  // Button index 1 is the right button and 2 the middle one; 0, the default of PressAt, is the
  // left.
  PressAt(15, 15, 1);
  EXPECT_TRUE(pressResult);
  EXPECT_EQ(rights, 1);
  PressAt(15, 15, 2);
  EXPECT_FALSE(pressResult);
}

TEST_F(Input, APressOnTheBareChatLogAlsoReachesTheMap) {
  WidgetHooks.IsChatLogWindow = [this](const TSe_GrBasic* e) { return e == other.get(); };
  PressAt(130, 10);
  // A false result lets the press go on to the map, although the chat log has taken the focus.
  EXPECT_FALSE(pressResult);
  EXPECT_EQ(input().FFocusedObject, other.get());
}

TEST_F(Input, APressClosesMenusExceptOnAMenusItemList) {
  auto* menu = new TSe_PopUpMenu(other.get());
  // In a window at (120, 0) the menu covers (120, 30) to (129, 39), and its item list has the same
  // rectangle, so the press at (125, 35) lands on the list.
  menu->SetupPicture("", 0, 30, 10, 10, false);
  menu->PixelHit = false;  // no picture: the mouse is on it over its rectangle
  auto* items = new TMR_SelectText(menu);
  items->SetupPicture("", 0, 0, 10, 10, false);
  PressAt(125, 35);
  EXPECT_EQ(input().FFocusedObject, items);
  EXPECT_TRUE(menu->Visible);
  PressAt(15, 15);
  EXPECT_FALSE(menu->Visible);
}

TEST_F(Input, OnAReleaseDuringADragTheDraggedItemDropsFirst) {
  RecordingDrag drag(log);
  drag.SetupPicture("", 0, 0, 200, 150, false);
  drag.Dragging = true;
  MoveMouse(15, 15);
  Frame();
  // The drag item belongs to no registered window, so it is rendered by hand. That makes it the
  // DragObject, while FStopObject stays the button below it, even though the drag item's rectangle
  // covers the whole buffer.
  drag.Render(input());
  EXPECT_EQ(input().DragObject, &drag);
  EXPECT_EQ(input().FStopObject, button);
  input().MouseMove(0, 16, 16, 0);
  input().MouseUp(0, 0, 16, 16, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"drag.MouseMove", "button.MouseMove", "drag.LeftMouseUp",
                                           "button.LeftMouseUp"}));
}

TEST_F(Input, MovesReachOnlyAnElementOfTheEventsLayer) {
  MoveMouse(15, 15);
  Frame();
  // The last argument is the event's layer. The button is in layer 0, so a move in layer 1 passes
  // it by.
  input().MouseMove(0, 15, 15, 1);
  EXPECT_TRUE(log.empty());
  input().MouseMove(0, 15, 15, 0);
  EXPECT_EQ(log, std::vector<std::string>{"button.MouseMove"});
}

TEST_F(Input, KeysGoToTheFocusedElement) {
  uint16_t key = 65;
  input().KeyDown(key, 0);
  EXPECT_TRUE(log.empty());
  // Taking the focus this way calls no SetActive: the log afterwards holds nothing but the key.
  input().SetFocus(button);
  input().KeyDown(key, 0);
  EXPECT_EQ(log, std::vector<std::string>{"button.KeyDown 65"});
}

// A call that returns true restarts the interval, one that returns false leaves it running. After
// the hit at 1000 ms the call at 1400 fails, yet the one at 1401 succeeds because 401 is more than
// 400.
TEST_F(Input, RepeatDueFiresAtMostOncePerMoreThanItsInterval) {
  TfMouse mouse;
  mouse.StampTime = platform::Now();
  clock.Advance(1000);
  EXPECT_FALSE(mouse.RepeatDue(400));  // nothing held
  mouse.Pressed = true;
  EXPECT_TRUE(mouse.RepeatDue(400));
  clock.Advance(400);
  EXPECT_FALSE(mouse.RepeatDue(400));  // exactly 400 is not more
  clock.Advance(1);
  EXPECT_TRUE(mouse.RepeatDue(400));
  EXPECT_FALSE(mouse.RepeatDue(400));
  mouse.Pressed = false;
  // Walking by hold counts as a held button, even with Pressed false.
  HoldToWalk = 1;
  clock.Advance(401);
  EXPECT_TRUE(mouse.RepeatDue(400));
}

class Cursor : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Every slot has a picture, so the shown slot is the one chosen.
    for (int slot = 1; slot <= 15; ++slot) {
      platform::CursorImage image;
      image.frames.resize(1);
      image.frames[0].width = image.frames[0].height = 1;
      image.frames[0].pixels = {0xFFFFFFFF};
      image.sequence = {0};
      image.jiffies = {10};
      cursors.SetSlot(slot, image);
    }
    cursor = std::make_unique<Tjo_Cursor>(&cursors, folder.root());
  }
  void TearDown() override {
    // Freed before the base fixture is taken down, since it was built with that fixture's folder.
    cursor.reset();
    WidgetTest::TearDown();
  }
  platform::NullCursors cursors;
  std::unique_ptr<Tjo_Cursor> cursor;
};

// Kind 0 shows slot 14, or slot 9 while HoldToWalk is set. A kind of its own wins over both: slot
// 3 appears with HoldToWalk still on.
TEST_F(Cursor, KindZeroIsTheDefaultSlotOrTheWalkingOne) {
  cursor->Update();
  EXPECT_EQ(cursors.shown, 14);
  HoldToWalk = 1;
  cursor->Update();
  EXPECT_EQ(cursors.shown, 9);
  MouseInfo->SetUICursor(3);
  cursor->Update();
  EXPECT_EQ(cursors.shown, 3);
}

TEST_F(Cursor, NothingChangesWhileAButtonIsHeld) {
  cursor->Update();
  MouseInfo->Pressed = true;
  // The new kind is stored during the hold and takes effect at the first Update after the release.
  MouseInfo->SetUICursor(3);
  cursor->Update();
  EXPECT_EQ(cursors.shown, 14);
  MouseInfo->Pressed = false;
  cursor->Update();
  EXPECT_EQ(cursors.shown, 3);
}

TEST_F(Cursor, TheTargetingCursorStaysOnlyOverAFigurePreview) {
  bool overFigure = false;
  WidgetHooks.IsOverFigurePreview = [&] { return overFigure; };
  // Both kinds are set at once: the interface cursor 2 wins until the hook reports a figure
  // preview, then the game cursor 7 does.
  MouseInfo->SetGameCursor(7);
  MouseInfo->SetUICursor(2);
  cursor->Update();
  EXPECT_EQ(cursors.shown, 2);
  overFigure = true;
  cursor->Update();
  EXPECT_EQ(cursors.shown, 7);
}

TEST_F(Cursor, AnUnchangedKindDoesNotSetTheScreenCursorAgain) {
  // The first Update has to set the cursor, so counting starts after it.
  cursor->Update();
  const int shows = cursors.shows;
  cursor->Update();
  cursor->Update();
  EXPECT_EQ(cursors.shows, shows);
}

}  // namespace
}  // namespace widgets_test
