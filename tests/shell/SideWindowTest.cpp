/*
 * Tests the second window, TForm5, which can hold the chat beside the game. SideWindow builds just
 * the form, the side window and the globals they use, on a null platform whose display records
 * position, pixels and flips. SideWindowChat starts the whole client and moves the chat over
 * through the system bar. The last test opens two SDL windows and checks that events carry the
 * right window number: 1 for the side window, 0 for the main one. Form5 is global, so a test that
 * fills it must empty it before the platform goes.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_InputBar.h"
#include "minigames/CL_Gather.h"
#include "platform/NullPlatform.h"
#include "platform/SdlSideDisplay.h"
#include "platform/SideDisplay.h"
#include "runtime/ClientGlobals.h"
#include "shell/ChatLogWiring.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "shell/MainInputHooks.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "support/ShellFixture.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"

namespace {

// Takes the place of the chat editor and records what reaches it, keeping keys and typed
// characters apart because they arrive by different calls.
class TypingEditor : public TSe_Editor {
 public:
  explicit TypingEditor(TSe_GrBasic* parent) : TSe_Editor(parent) {}
  void KeyDown(uint16_t& key, uint32_t) override { keys.push_back(key); }
  void InputChar(char c) override { typed += c; }
  std::vector<uint16_t> keys;
  std::string typed;
};

class SideWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = platform::CreateNullPlatform("/nonexistent/");
    ScreenWidth = 1024;
    ScreenHeight = 768;
    form = std::make_unique<TForm1>(*platform);
    form->StartFrameTimer();
    side = std::make_unique<TForm5>(platform.get());
    side->FormCreate("KV9");
    FCtrl = std::make_unique<TFCtrl>();
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    MouseInfo = std::make_unique<TMouseInfo>();
  }
  // Objects go in the reverse of their creation, and the hooks first, since they may capture
  // objects local to a test. The platform is left for the fixture's own destruction, so it
  // outlives the windows built on it.
  void TearDown() override {
    MainInputHooks = {};
    MouseInfo.reset();
    Se_HInputDevice.reset();
    FCtrl.reset();
    side.reset();
    form.reset();
  }
  // The cast holds because SetUp creates a null platform.
  platform::NullSideDisplay& Display() {
    return static_cast<platform::NullSideDisplay&>(*platform->sideDisplay);
  }

  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TForm5> side;
};

// The side window starts at the main window's right edge, 100 + 1024 = 1124. Only a start beyond
// the desktop moves it to the left: 2024 > 1920 gives 1000 - 300 = 700. A start at 1800 or exactly
// 1920 is kept, though the window then hangs over the edge. The last case would be -200 - 300 =
// -500 and is held at 0.
TEST_F(SideWindow, DocksRightOfTheMainWindowUnlessThatStartsBeyondTheDesktop) {
  struct Case {
    const char* name;
    platform::WindowBounds main;
    int desktopWidth;
    int left;
  };
  const Case cases[] = {
      {"room on the right", {100, 50, 1024, 768}, 1920, 1124},
      {"starts beyond the desktop", {1000, 50, 1024, 768}, 1920, 700},
      {"only partly off the desktop", {1000, 50, 800, 600}, 1920, 1800},
      {"exactly at the edge stays", {896, 50, 1024, 768}, 1920, 1920},
      {"left of a main window at the far left", {-200, 0, 1024, 768}, 600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display().mainBounds = c.main;
    platform::NullDisplayOf(*platform).desktop.width = c.desktopWidth;
    side->DockBesideMain();
    EXPECT_EQ(side->Left, c.left);
    EXPECT_EQ(Display().left, c.left);
    EXPECT_EQ(side->Top, c.main.top);
    EXPECT_EQ(side->DrawWidth, 300);
    // The height follows ScreenHeight, not the main window's bounds, which are only 600 high in
    // one of the cases.
    EXPECT_EQ(side->DrawHeight, 768);
    EXPECT_EQ(Display().width, 300);
  }
}

// Of 768 rows, 57 belong to neither pane, which leaves 711 to share. A drop at 20 is raised to
// 100, with 611 below; a drop at 760 is lowered to 611 so that 100 remain.
TEST_F(SideWindow, SplitterKeepsBothPanesAtLeast100High) {
  side->SetSurfaceSize(300, 768);
  struct Case {
    int y;
    int upper;
    int lower;
  };
  for (const Case& c : {Case{20, 100, 611}, Case{400, 400, 311}, Case{760, 611, 100}}) {
    SCOPED_TRACE(c.y);
    side->SplitterDragging = true;
    side->SplitterDrop(c.y);
    EXPECT_EQ(side->UpperPaneHeight, c.upper);
    EXPECT_EQ(side->LowerPaneHeight, c.lower);
    EXPECT_FALSE(side->SplitterDragging);
  }
  // The strip: 10 pixels from 5 above the system log's bottom, 13 in from its left edge.
  side->Hooks.SysLogBounds = [](TRect& out) {
    out = TRect{0, 0, 300, 400};
    return true;
  };
  // With the log's bottom at 400 the strip covers rows 395 to 404, both included, from column 13
  // on. The five points lie just inside or just outside these limits.
  EXPECT_TRUE(side->InSplitterStrip(13, 395));
  EXPECT_TRUE(side->InSplitterStrip(299, 404));
  EXPECT_FALSE(side->InSplitterStrip(12, 398));
  EXPECT_FALSE(side->InSplitterStrip(100, 394));
  EXPECT_FALSE(side->InSplitterStrip(100, 405));
  // A press there starts a drag that the release drops.
  side->DXDraw2MouseDown(0, 0, 100, 398);
  EXPECT_TRUE(side->SplitterDragging);
  // The release goes through the same limits as a direct drop, so 20 again gives 100.
  side->DXDraw2MouseUp(0, 0, 100, 20);
  EXPECT_EQ(side->UpperPaneHeight, 100);
  EXPECT_EQ(MouseInfo->Layer, 1);
}

TEST_F(SideWindow, ResizeKeepsTheLimits) {
  int32_t w = 200;
  int32_t h = 300;
  // FormResize corrects the proposed size through its reference parameters. The frame takes 8
  // columns and 30 rows: 300 by 400 leaves 292 by 370. The panes then share 370 - 57 = 313 rows,
  // 156 each, with the odd row dropped.
  side->FormResize(w, h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 400);
  EXPECT_EQ(side->DrawWidth, 292);
  EXPECT_EQ(side->DrawHeight, 370);
  EXPECT_EQ(side->SideSurface.Width, 292);
  EXPECT_EQ(side->UpperPaneHeight, 156);
  EXPECT_EQ(side->LowerPaneHeight, 156);

  w = 2000;
  h = 2000;
  side->FormResize(w, h);
  EXPECT_EQ(w, 1024);
  // The upper limit is the game's screen height of 768 plus the 30 rows of frame.
  EXPECT_EQ(h, 798);
  EXPECT_EQ(side->DrawHeight, 768);

  // Panes whose sum still fits are kept.
  side->UpperPaneHeight = 500;
  // 500 + 211 fills the 711 available rows exactly, so the uneven split must survive the resize
  // instead of being halved again.
  side->LowerPaneHeight = 768 - 57 - 500;
  w = 500;
  h = 798;
  side->FormResize(w, h);
  EXPECT_EQ(side->UpperPaneHeight, 500);
}

TEST_F(SideWindow, PresentsItsSurfaceAndClearsIt) {
  side->Show();
  ASSERT_TRUE(Display().visible);
  ASSERT_NE(side->SideSurface.Pixels, nullptr);
  side->SideSurface.Pixels[0] = 0xF800;
  // Row 10, column 7 of a surface 300 pixels wide. A second point away from the origin shows that
  // rows are copied at the right distance.
  side->SideSurface.Pixels[300 * 10 + 7] = 0x07E0;
  side->PresentSurface();
  side->FlipSurface();
  // Points into the display's own buffer rather than at a copy, so the check after Hide sees
  // whatever a wrong present would have written there.
  const auto* shown = reinterpret_cast<const uint16_t*>(Display().surface.data());
  EXPECT_EQ(shown[0], 0xF800);
  EXPECT_EQ(shown[300 * 10 + 7], 0x07E0);
  EXPECT_EQ(side->SideSurface.Pixels[0], 0);
  EXPECT_EQ(Display().flips, 1);
  // Hidden: nothing is presented.
  side->Hide();
  side->SideSurface.Pixels[0] = 0x001F;
  side->PresentSurface();
  EXPECT_EQ(shown[0], 0xF800);
}

TEST_F(SideWindow, TypingWithNothingFocusedGoesToTheChatEditor) {
  TSe_Form window;
  auto* editor = new TypingEditor(&window);
  FCtrl->InWorld = 1;
  // The hook hands over the editor to use when nothing has the focus. WMChar gives it the focus
  // first and then the character, so the letter that opened the chat is not lost.
  MainInputHooks.ChatEditor = [editor] { return editor; };
  side->WMChar("a");
  EXPECT_EQ(Se_HInputDevice->FFocusedObject, editor);
  EXPECT_EQ(Se_HInputDevice->FStopObject, editor);
  EXPECT_EQ(editor->typed, "a");

  // Keys during a cut-scene do not reach the windows; after it they do.
  uint16_t key = 'B';
  // Both 1 and 3 hold keys back; with 0 the same key gets through. The editor still has the focus
  // from the typing above, so the state alone makes the difference.
  FCtrl->MovieState = 1;
  side->DXDraw2KeyDown(key, 0);
  FCtrl->MovieState = 3;
  side->DXDraw2KeyDown(key, 0);
  EXPECT_TRUE(editor->keys.empty());
  FCtrl->MovieState = 0;
  side->DXDraw2KeyDown(key, 0);
  EXPECT_EQ(editor->keys, std::vector<uint16_t>{'B'});
  // The editor's parent window is local to this test, while the input device lives until TearDown.
  // It must not keep a pointer to the editor.
  Se_HInputDevice->Forget(editor);
}

TEST_F(SideWindow, ItsCloseBoxReturnsTheChatAndLeavesTheGameRunning) {
  int toggled = 0;
  side->Hooks.ToggleChatWindow = [&] { ++toggled; };
  // The main form has to reach the side window through the global Form5, so ownership moves there.
  // An event with window 1 then toggles the chat instead of closing the game.
  Form5 = std::move(side);
  platform::InputEvent close;
  close.kind = platform::EventKind::CloseRequest;
  close.window = 1;
  form->HandleEvent(close);
  EXPECT_EQ(toggled, 1);
  EXPECT_FALSE(form->Closed());
  // Emptied here because the global would otherwise outlive the platform it was built on.
  Form5.reset();
}

// The chat moved into the side window through the system bar, on the started client.
class SideWindowChat : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    Form5 = std::make_unique<TForm5>(platform.get());
    Form5->FormCreate("KV9");
    WireChatSideWindow(*Form5);
  }
  // Form5 was built on the fixture's platform and wired to the running client, so it goes before
  // the base fixture takes those down.
  void TearDown() override {
    Form5.reset();
    ShellFixture::TearDown();
  }
};

// The side window docks beside the main window before it shows, and the logs take their panes from
// it: the system log the upper, the chat log the lower, so the splitter moves them.
TEST_F(SideWindowChat, TheLogsDockBesideTheMainWindowAndSitInThePanesTheSplitterSets) {
  auto& display = static_cast<platform::NullSideDisplay&>(*platform->sideDisplay);
  // The side window should start at 100 + ScreenWidth, which needs a desktop wide enough for that
  // position; the width is fixed at 1920 below.
  display.mainBounds = {100, 50, ScreenWidth, ScreenHeight};
  platform::NullDisplayOf(*platform).desktop.width = 1920;
  ASSERT_TRUE(SM_SysTemBar && TalkMsgForm && SysMsgForm && Se_HInputDevice);
  SM_SysTemBar->ToggleChatWindow();
  // DisplayMode 3 is the chat in the side window and 0 the docked chat.
  ASSERT_EQ(TalkMsgForm->DisplayMode, 3);
  EXPECT_TRUE(Form5->Visible);
  EXPECT_EQ(display.left, 100 + ScreenWidth);
  EXPECT_EQ(Form5->DrawHeight, ScreenHeight);
  // Docking splits the rows evenly after taking off the 57 outside the panes. At a height of 768
  // that would be 711 / 2, rounded down to 355.
  const int32_t half = (ScreenHeight - 57) / 2;
  EXPECT_EQ(Form5->UpperPaneHeight, half);
  EXPECT_EQ(Form5->LowerPaneHeight, half);
  const struct {
    const char* what;
    int32_t upper, lower;
  } cases[] = {{"as docked", half, half}, {"the splitter dropped at 200", 200, ScreenHeight - 57 - 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.upper != half) Form5->SplitterDrop(200);
    // The logs are measured after rendering, so a drop of the splitter has to show in the next
    // frame without any further call.
    SysMsgForm->Render(*Se_HInputDevice);
    TalkMsgForm->Render(*Se_HInputDevice);
    EXPECT_EQ(SysMsgForm->Y, 0);
    EXPECT_EQ(SysMsgForm->Height, c.upper);
    EXPECT_EQ(TalkMsgForm->Height, c.lower);
    EXPECT_GE(TalkMsgForm->Y, SysMsgForm->Y + SysMsgForm->Height) << "the chat log below the system log";
    EXPECT_EQ(TalkMsgForm->Width, Form5->DrawWidth);
  }
}

// Saving the player's settings, as the return to the login does, brings the chat back from the side
// window, which then no longer shows.
TEST_F(SideWindowChat, SavingThePlayerSettingsDocksTheChatAgain) {
  ASSERT_TRUE(ConfigManage);
  // Moves the chat out first, so that the checks below see saving bring it back rather than a chat
  // that had never left.
  SM_SysTemBar->ToggleChatWindow();
  ASSERT_TRUE(Form5->Visible);
  FCtrl->UserFolder = "User\\Srv\\Hero";
  ASSERT_TRUE(ConfigManage->SavePlayerSettings());
  EXPECT_EQ(TalkMsgForm->DisplayMode, 0);
  EXPECT_EQ(SysMsgForm->DisplayMode, 0);
  EXPECT_FALSE(Form5->Visible);
  // The stored settings must agree with the windows: they record the docked chat, not the mode in
  // use before the save.
  EXPECT_EQ(ConfigManage->WindowSettings.FormMode, 0);
}

// Hiding the game's interface leaves the rising notices and the chat moved into the side window,
// which also stays drawn under a message box; showing it again brings back a running gathering.
TEST_F(SideWindowChat, HidingTheInterfaceKeepsTheNoticesAndTheSideChatAndShowingItBringsTheGathering) {
  ASSERT_TRUE(Se_UIHandler && MsgFlash && Se_InputBar && CL_Gather && Player);
  // Hides the interface, checks the chat parts and shows it again, so each call ends as it began.
  // The input bar is shown first; otherwise an already hidden bar would pass the docked case by
  // accident. The failed ASSERT inside returns from the lambda alone, not from the test.
  const auto hideAndLook = [](bool sideChat) {
    SCOPED_TRACE(sideChat ? "chat in the side window" : "chat docked");
    Se_InputBar->Show();
    Se_UIHandler->ToggleUIHidden();
    ASSERT_FALSE(Se_UIHandler->UIShown);
    EXPECT_TRUE(MsgFlash->Visible);
    for (TSe_Component* log :
         std::initializer_list<TSe_Component*>{Se_InputBar.get(), TalkMsgForm.get(), SysMsgForm.get()}) {
      EXPECT_EQ(log->Visible, sideChat) << log->Name;
      if (log != Se_InputBar.get()) {
        EXPECT_EQ(log->StayVisible, sideChat) << log->Name;
      }
    }
    Se_UIHandler->ToggleUIHidden();
  };
  // Docked, moved out, then docked again: the third round shows that StayVisible is taken back
  // when the chat returns, not merely set when it leaves.
  TalkMsgForm->SetDisplayMode(0);
  hideAndLook(false);
  SM_SysTemBar->ToggleChatWindow();
  hideAndLook(true);
  SM_SysTemBar->ToggleChatWindow();
  hideAndLook(false);

  // Hidden by hand before each round, so that only showing the interface again can make it
  // visible. Player->Gathering is changed while the interface is hidden, which means the value at
  // the moment of showing decides.
  CL_Gather->Hide();
  Se_UIHandler->ToggleUIHidden();
  Player->Gathering = 1;
  Se_UIHandler->ToggleUIHidden();
  EXPECT_TRUE(CL_Gather->Visible) << "gathering";
  CL_Gather->Hide();
  Se_UIHandler->ToggleUIHidden();
  Player->Gathering = 0;
  Se_UIHandler->ToggleUIHidden();
  EXPECT_FALSE(CL_Gather->Visible) << "not gathering";
}

// Both windows on SDL's dummy driver: the side window draws and its input comes tagged as its own.
TEST(SideWindowSdl, TwoRealWindows) {
  auto platform = platform::CreateSdlPlatform();
  ASSERT_NE(platform, nullptr);
  ASSERT_NE(platform->sideDisplay, nullptr);
  ASSERT_TRUE(platform->display->Initialize(800, 600, false, true));
  ScreenWidth = 800;
  ScreenHeight = 600;
  {
    // Lives in an inner block so that the side window is gone before the side display is released
    // below.
    TForm5 side(platform.get());
    side.FormCreate("KV9");
    side.DockBesideMain();
    side.Show();
    ASSERT_TRUE(platform->sideDisplay->CanDraw());
    EXPECT_EQ(side.DrawHeight, 600);
    side.SideSurface.Pixels[0] = 0xFFFF;
    side.PresentSurface();
    side.FlipSurface();
    EXPECT_EQ(side.SideSurface.Pixels[0], 0);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks events with a window id. Using the side window's id is what should make the
    // translated event carry window 1.
    press.button.windowID = platform::SdlSideDisplay::WindowId();
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = 40;
    press.button.y = 50;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    platform::InputEvent event;
    bool seen = false;
    // Opening the windows may have queued other events, so the queue is emptied and anything but
    // the press is skipped.
    while (platform->events->PollEvent(event)) {
      if (event.kind != platform::EventKind::MouseDown) continue;
      seen = true;
      EXPECT_EQ(event.window, 1);
      EXPECT_EQ(event.x, 40);
      EXPECT_EQ(event.y, 50);
    }
    EXPECT_TRUE(seen);

    // A close request for the side window is its own while it shows, the program's while it is
    // hidden (it has no close box then, and both windows carry the program's caption).
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(shown);
      if (!shown) side.Hide();
      SDL_Event close{};
      close.type = SDL_WINDOWEVENT;
      close.window.event = SDL_WINDOWEVENT_CLOSE;
      close.window.windowID = platform::SdlSideDisplay::WindowId();
      ASSERT_EQ(SDL_PushEvent(&close), 1);
      std::vector<platform::InputEvent> closes;
      while (platform->events->PollEvent(event))
        if (event.kind == platform::EventKind::CloseRequest) closes.push_back(event);
      // Exactly one request must come out, so a close is neither lost nor reported for both
      // windows.
      ASSERT_EQ(closes.size(), 1u);
      EXPECT_EQ(closes[0].window, shown ? 1 : 0);
    }
  }
  // Releasing the side display must clear its window id and leave the main display able to draw.
  platform->sideDisplay.reset();
  EXPECT_EQ(platform::SdlSideDisplay::WindowId(), 0u);
  EXPECT_TRUE(platform->display->CanDraw());
}

}  // namespace
