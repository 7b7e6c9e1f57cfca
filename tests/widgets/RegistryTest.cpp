/*
 * Exercises the registry that keeps windows in bottom-to-top order, draws them, finds the element
 * under the mouse, and hides windows on Esc or when the whole interface is toggled. Most tests
 * start from four overlapping windows, change a flag such as Visible, Layer or StayVisible, then
 * call the registry or run a frame and compare order, draw counts or visibility. A second fixture
 * adds the hooks that can refuse the toggle and records the messages shown to the player.
 */
#include <memory>
#include <vector>

#include "runtime/Big5Text.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// Windows that count how often they are drawn and activated.
class CountingForm : public TSe_Form {
 public:
  // Counts only calls made while the window is visible, so a Render call on a hidden window does
  // not pass for a drawing.
  void Render(TSe_HInputDevice& input) override {
    if (Visible) ++renders;
    TSe_Form::Render(input);
  }
  // Only records the call and does not pass it on. The starting value -1 means that no call has
  // come, unlike 0 for deactivated.
  void SetActive(bool active) override { lastActive = active; }
  int renders = 0;
  int lastActive = -1;
};

class Registry : public WidgetTest {
 protected:
  // Four visible windows, bottom to top: a, b, c, d.
  void SetUp() override {
    WidgetTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      windows.push_back(std::make_unique<CountingForm>());
      windows.back()->SetupPicture("", 10 * i, 10 * i, 50, 50, false);
      windows.back()->Visible = true;
      windows.back()->PixelHit = false;
      registry().AddWindow(windows.back().get());
    }
  }
  CountingForm& W(int i) { return *windows[size_t(i)]; }
  std::vector<TSe_Component*> Order() const { return Se_UIHandler->Windows; }

  // The registry works with raw pointers. Holding each window through a unique_ptr keeps its
  // address fixed while the vector grows.
  std::vector<std::unique_ptr<CountingForm>> windows;
};

TEST_F(Registry, RegisteringTwiceKeepsOneEntryAndGivesTheSkinColour) {
  registry().SetSkinColor(0x1234);
  // The window is already registered by SetUp, so the count stays at 4.
  registry().AddWindow(&W(0));
  EXPECT_EQ(registry().Count, 4);
  CountingForm late;
  registry().AddWindow(&late);
  EXPECT_EQ(late.TextColor, 0x1234u);
  EXPECT_EQ(late.Handler, &registry());
}

TEST_F(Registry, EscHidesOnlyTheTopmostVisibleClosableWindow) {
  W(3).EscClosable = false;
  W(2).Visible = false;
  // From the top down, d may not be closed and c is hidden, so b is the one that closes; a stays
  // open below it.
  EXPECT_TRUE(registry().CloseTopWindow());
  EXPECT_FALSE(W(1).Visible);
  EXPECT_TRUE(W(0).Visible);
  EXPECT_TRUE(W(3).Visible);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WA0202.ogg"});
  W(0).Visible = false;
  // Only d is still visible and it refuses Esc, so the call reports false and plays no second
  // sound.
  EXPECT_FALSE(registry().CloseTopWindow());
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(Registry, HidingTheTopWindowActivatesTheHighestVisibleOneBelow) {
  W(2).Visible = false;
  W(3).Hide();
  // With c hidden, b is the highest visible window below d. It moves to the end of the list, and
  // the others keep their order.
  EXPECT_EQ(Order(), (std::vector<TSe_Component*>{&W(0), &W(2), &W(3), &W(1)}));
  EXPECT_EQ(W(0).lastActive, 0);  // windows below the new top are deactivated
  // Hiding a window that is not on top changes nothing in the order.
  W(0).Hide();
  EXPECT_EQ(Order(), (std::vector<TSe_Component*>{&W(0), &W(2), &W(3), &W(1)}));
}

TEST_F(Registry, ShowingAWindowBringsItToTheTop) {
  W(1).Show();
  EXPECT_EQ(Order().back(), &W(1));
  registry().MoveWindowTo(&W(1), 0);
  EXPECT_EQ(Order().front(), &W(1));
}

TEST_F(Registry, DrawOnlyStayStillDrawsTopmostPanelsLastAndTheyWinTheMouse) {
  TSe_panel topmost;
  topmost.Topmost = true;
  topmost.PixelHit = false;
  topmost.SetupPicture("", 0, 0, 100, 100, false);
  registry().AddWindow(&topmost);
  // At the very bottom of the order the panel can win only through its Topmost flag, not through
  // its place.
  registry().MoveWindowTo(&topmost, 0);
  W(1).StayVisible = true;
  registry().SetDrawOnlyStay(true);
  // The point lies inside the panel and all four windows.
  MoveMouse(35, 35);
  Frame();
  EXPECT_EQ(W(0).renders + W(2).renders + W(3).renders, 0);
  EXPECT_EQ(W(1).renders, 1);
  EXPECT_EQ(input().FStopObject, &topmost);
  EXPECT_TRUE(MouseInfo->OverUI);
  EXPECT_EQ(MouseInfo->UICursor, 2);
}

TEST_F(Registry, TheCursorKindFollowsTheElementUnderTheMouse) {
  MoveMouse(35, 35);
  Frame();
  EXPECT_EQ(input().FStopObject, &W(3));
  EXPECT_TRUE(MouseInfo->OverUI);
  EXPECT_EQ(MouseInfo->UICursor, 0);  // windows show the game cursor kind 0
  // This is beyond every window; the last one ends at 80, 80.
  MoveMouse(190, 140);
  Frame();
  EXPECT_FALSE(MouseInfo->OverUI);
}

TEST_F(Registry, ASideWindowIsDrawnOnlyWhenTheSideWindowHasASurface) {
  W(0).Layer = 1;
  Frame();
  EXPECT_EQ(W(0).renders, 0);
  std::vector<uint16_t> sidePixels(size_t(40) * 40, 0);
  // 40 x 40 pixels of two bytes: 80 bytes a row, 3200 bytes and 1600 pixels in all.
  rSurface16 side{40, 40, 3200, 80, sidePixels.data(), 1600};
  UITargets.Side = &side;
  Frame();
  EXPECT_EQ(W(0).renders, 1);
}

TEST_F(Registry, ClosingMenusHidesOpenPopUpMenusAmongWindowsAndTheirChildren) {
  TSe_PopUpMenu menu;
  registry().AddWindow(&menu);
  auto* childMenu = new TSe_PopUpMenu(&W(0));
  // A plain child next to the menu shows that only menus are hidden, not every child.
  auto* other = new TSe_Component(&W(0));
  registry().CloseMenus();
  EXPECT_FALSE(menu.Visible);
  EXPECT_FALSE(childMenu->Visible);
  EXPECT_TRUE(other->Visible);
}

// Starts with b hidden, so that restoring the earlier state can be told apart from showing every
// window. The hooks read the members at each call, so a test can change them between toggles.
class ToggleUI : public Registry {
 protected:
  void SetUp() override {
    Registry::SetUp();
    W(1).Visible = false;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      shown.push_back(text);
      EXPECT_EQ(ms, 1500);
    };
    WidgetHooks.EventEngineBusy = [this] { return busy; };
    WidgetHooks.CurrentSceneKind = [this] { return sceneKind; };
  }
  bool busy = false;
  int sceneKind = 0;
  std::vector<std::string> shown;
};

TEST_F(ToggleUI, HidesEveryWindowAndRestoresTheOnesThatWereVisible) {
  registry().ToggleUIHidden();
  EXPECT_FALSE(registry().UIShown);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(W(i).Visible) << i;
  registry().ToggleUIHidden();
  EXPECT_TRUE(registry().UIShown);
  EXPECT_TRUE(W(0).Visible);
  EXPECT_FALSE(W(1).Visible);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ToggleUI, ABusyEventEngineRefusesBothWays) {
  busy = true;
  registry().ToggleUIHidden();
  EXPECT_TRUE(registry().UIShown);
  busy = false;
  registry().ToggleUIHidden();
  // Now the interface is hidden, and this refusal concerns showing it again. Together with the
  // refused hide above it gives the two messages expected below.
  busy = true;
  registry().ToggleUIHidden();
  EXPECT_FALSE(registry().UIShown);
  EXPECT_EQ(shown, (std::vector<std::string>(2, B5("忙碌中無法將介面最小化"))));
}

TEST_F(ToggleUI, AnActivitySceneRefusesOnlyToHide) {
  registry().ToggleUIHidden();
  sceneKind = 5;
  registry().ToggleUIHidden();  // showing again always works
  EXPECT_TRUE(registry().UIShown);
  // The interface is on show again, so this toggle would hide it and is refused. It accounts for
  // the only message.
  registry().ToggleUIHidden();
  EXPECT_TRUE(registry().UIShown);
  EXPECT_EQ(shown, std::vector<std::string>{B5("活動場景無法將介面最小化")});
}

}  // namespace
}  // namespace widgets_test
