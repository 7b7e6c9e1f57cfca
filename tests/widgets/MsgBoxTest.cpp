/*
 * Plays message boxes frame by frame: a Show call sets the text, buttons and callbacks, ticks open
 * the box, and a click, a time limit or Hide closes it. Time comes from FrameTime and a fake
 * clock, which Tick moves together. Closing through Open takes further frames, while Hide takes
 * effect at once. Several tests show a new box from inside a callback of the old one, where any
 * clean-up done after the callback could damage the new box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::WidgetTest;

// Owns one dialog box on an 800 x 600 screen. The box is registered as a window, so each Frame
// call reaches it.
class MsgBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    // Starting at 1000 rather than 0 gives the tests a known base: n ticks later FrameTime is 1000
    // + 16 * n.
    FrameTime = 1000;
    box = std::make_unique<TSe_TalkMsgFormPlus>();
    box->Visible = false;
    registry().AddWindow(box.get());
  }
  // The hooks and FrameTime are globals. Some hooks capture a test's locals by reference, so one
  // left in place would reach into a finished test.
  void TearDown() override {
    box.reset();
    MsgBoxHooks = TMsgBoxHooks{};
    FrameTime = 0;
    WidgetTest::TearDown();
  }
  // One tick of 16 ms.
  void Tick() {
    // Both time sources move by the same step before the frame runs, so code reading either one
    // sees the same time pass.
    FrameTime += 16;
    clock.Advance(16);
    Frame();
  }
  // Ticks until the text shows; returns the FrameTime of the last opening step.
  double OpenFully() {
    // The limit of 20 ticks turns a box that never finishes opening into a failed expectation
    // instead of an endless loop.
    for (int i = 0; i < 20 && !box->ContentVisible; ++i) Tick();
    EXPECT_TRUE(box->ContentVisible);
    return box->ShownAt;
  }
  // WrapWidth must be set before SetText, which breaks the text into lines as it stores it.
  std::vector<std::string> Wrap(const std::string& text, bool indent) {
    box->WrapWidth = 40;
    box->SetText(text, indent);
    return box->Lines.Lines;
  }

  std::unique_ptr<TSe_TalkMsgFormPlus> box;
};

// The width is 40 bytes, indent included. A blank at the break stays at the end of its row: "the
// quick brown fox jumps over the lazy " is exactly 40 bytes. With the indent, 90 letters split
// into 40, 36 and 14, since four blanks take their share of the later rows.
TEST_F(MsgBoxTest, WrapsAtTheWidthWithoutSplittingACharacterOrAWord) {
  const std::string a40(40, 'a');
  const std::string big5 = "\xA4\x40";  // one two-byte character
  struct Case {
    const char* what;
    std::string text;
    bool indent;
    std::vector<std::string> lines;
  } cases[] = {
      {"a full line then CR ends an empty line", a40 + "\rmore", false, {a40, "", "more"}},
      {"the empty line takes the indent", a40 + "\rmore", true, {a40, "    ", "more"}},
      {"a CR inside the width breaks there", "ab\rcd", false, {"ab", "cd"}},
      {"a character ending at byte 41 moves whole",
       std::string(39, 'a') + big5 + "b",
       false,
       {std::string(39, 'a'), big5 + "b"}},
      {"a character ending at byte 40 stays",
       std::string(38, 'a') + big5 + "b",
       false,
       {std::string(38, 'a') + big5, "b"}},
      {"English breaks after the last blank",
       "the quick brown fox jumps over the lazy dog",
       false,
       {"the quick brown fox jumps over the lazy ", "dog"}},
      {"a wrapped line gets the indent",
       "the quick brown fox jumps over the lazy dog",
       true,
       {"the quick brown fox jumps over the lazy ", "    dog"}},
      {"no blank breaks at the width", std::string(50, 'a'), false, {a40, std::string(10, 'a')}},
      // The indent's own blanks are no break point: the wrap must still end.
      {"a long word after an indent",
       std::string(90, 'a'),
       true,
       {a40, "    " + std::string(36, 'a'), "    " + std::string(14, 'a')}},
      {"an LF stays in the line", "a\nb", false, {"a\nb"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.indent), c.lines) << c.what;
}

// SetText with an empty string is a no-op for the lines and the target size, so it cannot be used
// to blank a box.
TEST_F(MsgBoxTest, AnEmptyTextKeepsTheLinesAndSize) {
  box->ShowText("first", 0, false, false);
  const int32_t width = box->TargetWidth;
  box->SetText("", false);
  EXPECT_EQ(box->Lines.Lines, std::vector<std::string>{"first"});
  EXPECT_EQ(box->TargetWidth, width);
}

TEST_F(MsgBoxTest, OpensFlatThenWideThenTallThenShowsTheText) {
  box->ShowText("hello", 0, false, false);
  ASSERT_TRUE(box->Visible);
  // While the box widens, its height is the two margins plus 20. The full height comes after the
  // full width has been reached.
  const int32_t flat = box->MarginTop + box->MarginBottom + 20;
  std::vector<std::pair<int32_t, int32_t>> sizes;
  // Records the size after each tick. The last entry is the full box, and the one before it must
  // have the full width but still the flat height.
  while (!box->ContentVisible && sizes.size() < 10) {
    Tick();
    sizes.emplace_back(box->Width, box->Height);
  }
  ASSERT_GE(sizes.size(), 3u);
  EXPECT_EQ(sizes.front().second, flat);
  EXPECT_LT(sizes.front().first, box->TargetWidth);
  EXPECT_EQ(sizes[sizes.size() - 2], std::make_pair(box->TargetWidth, flat));
  EXPECT_EQ(sizes.back(), std::make_pair(box->TargetWidth, box->TargetHeight));
  EXPECT_EQ(box->X, box->TargetLeft);
}

// The 1000 ms run from ShownAt, not from the ShowText call, so the frames spent on opening do not
// shorten the reading time.
TEST_F(MsgBoxTest, ATimedBoxCountsFromTheEndOfOpening) {
  box->ShowText("timed", 1000, false, false);
  const double opened = OpenFully();
  EXPECT_GT(opened, 1000.0 + 16);  // opening took frames
  while (FrameTime + 16 < opened + 1000) Tick();
  EXPECT_TRUE(box->Open);
  // The loop stops 62 ticks, or 992 ms, after opening, when the box must still be open. This tick
  // makes it 1008 ms and passes the limit.
  Tick();
  EXPECT_FALSE(box->Open);
  // Clearing Open merely starts the closing. The box stays visible for some frames, and its lines
  // are gone once it is hidden.
  for (int i = 0; i < 20 && box->Visible; ++i) Tick();
  EXPECT_FALSE(box->Visible);
  EXPECT_EQ(box->Lines.Count(), 0);
}

// The callback runs during the click itself, but the box closes later: 18 ticks are 288 ms, and
// the 19th makes 304.
TEST_F(MsgBoxTest, AClickClosesABoxWithoutButtons300msLater) {
  int clicks = 0;
  box->ShowTextCallback(
      "click me", 0, [&] { ++clicks; }, false, false);
  OpenFully();
  box->LeftMouseUp(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  box->LeftMouseUp(0, 0, 0);  // a second click while the close is pending does nothing
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i < 18; ++i) Tick();  // 288 ms
  EXPECT_TRUE(box->Open);
  Tick();
  EXPECT_FALSE(box->Open);
}

// A click on the text closes a box without buttons, but here it must not set ClosePending, or the
// question would vanish unanswered. The null second callback leaves the Cancel button hidden.
TEST_F(MsgBoxTest, WithOkSetAClickOnTheTextDoesNothing) {
  int ok = 0;
  box->ShowConfirm(
      "sure?", false, [&] { ++ok; }, nullptr, false);
  OpenFully();
  EXPECT_TRUE(box->OkButton->Visible);
  EXPECT_FALSE(box->CancelButton->Visible);
  box->LeftMouseUp(0, 0, 0);
  EXPECT_FALSE(box->ClosePending);
  box->OkClick();
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(box->Open);
  // OkClick empties OnOk, so a second click during the closing finds nothing to call.
  EXPECT_FALSE(box->OnOk);
  box->OkClick();  // closing: a second click calls nothing
  EXPECT_EQ(ok, 1);
}

// Every new Show replaces the OnHide of the one before without calling it. Hide then uses up the
// current one, so a second Hide calls nothing.
TEST_F(MsgBoxTest, AReplacedOnHideIsNeverCalledAndHideCallsTheCurrentOne) {
  int firstHide = 0, secondHide = 0;
  box->ShowConfirmEx(
      "one", 5000, nullptr, nullptr, [&] { ++firstHide; }, false, false);
  box->ShowConfirm(
      "two", false, [] {}, [] {}, false);
  box->ShowMessage(
      "three", 0, [&] { ++secondHide; }, false, false);
  box->Hide();
  EXPECT_EQ(firstHide, 0);
  EXPECT_EQ(secondHide, 1);
  box->Hide();
  EXPECT_EQ(secondHide, 1);
}

// Such a player can look at the options, yet OnSelect and OnClose stay empty, so picking an option
// closes the box and reports nothing. Each "\r\n" counts as one line end, which gives three
// options.
TEST_F(MsgBoxTest, APartyMemberWhoIsNotTheLeaderSeesTheOptionsButSetsNoCallbacks) {
  struct Case {
    bool member;
    bool callbacks;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    MsgBoxHooks.PartyMemberNotLeader = [&] { return c.member; };
    int chosen = -1;
    box->ShowChoiceEx(
        "pick", "one\r\ntwo\r\nthree", [&](int32_t i) { chosen = i; }, [] {}, false, false);
    EXPECT_TRUE(box->OptionsShown);
    EXPECT_EQ(box->OptionList->LineCount(), 3);
    EXPECT_EQ(static_cast<bool>(box->OnSelect), c.callbacks);
    EXPECT_EQ(static_cast<bool>(box->OnClose), c.callbacks);
    OpenFully();
    box->OptionSelected(1);
    EXPECT_EQ(chosen, c.callbacks ? 1 : -1);
    EXPECT_FALSE(box->Open);
    // Lets the closing run to its end so that the next round starts with a hidden box.
    for (int i = 0; i < 20 && box->Visible; ++i) Tick();
  }
}

// Up to five options fit the list; more get the scroll bar beside a list of five rows.
TEST_F(MsgBoxTest, TheOptionListGetsItsScrollBarBeyondFiveOptions) {
  // Rows are 20 px high: three options give 60, while seven are cut to five rows, or 100. Both
  // "\r\n" and a bare "\n" separate options.
  const struct {
    const char* options;
    int32_t count, listHeight;
    bool bar;
  } cases[] = {{"a\r\nb\r\nc", 3, 60, false}, {"1\n2\n3\n4\n5\n6\n7", 7, 100, true}};
  for (const auto& c : cases) {
    int chosen = -1;
    box->ShowChoice(
        "pick", c.options, [&](int32_t i) { chosen = i; }, false, false);
    OpenFully();
    ASSERT_EQ(box->OptionList->LineCount(), c.count) << c.options;
    EXPECT_EQ(box->OptionList->Height, c.listHeight);
    EXPECT_TRUE(box->OptionList->Visible);
    EXPECT_EQ(box->OptionScroll->Visible, c.bar);
    if (c.bar) {
      EXPECT_EQ(box->OptionScroll->Height, c.listHeight + 7);
      EXPECT_EQ(box->OptionScroll->X, box->OptionList->X + box->OptionList->Width);
    }
    box->OptionList->OnLineClick(1);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(box->Open);
    for (int i = 0; i < 20 && box->Visible; ++i) Tick();
    EXPECT_EQ(box->OptionList->LineCount(), 0);
  }
}

// At the second ShowText the box itself has the focus. Remembering that as the old focus would
// make Hide give the focus back to the box.
TEST_F(MsgBoxTest, ShowingTakesTheFocusAndHidingGivesItBack) {
  TSe_panel other;
  input().FFocusedObject = &other;
  box->ShowText("focus", 0, false, false);
  EXPECT_EQ(input().FFocusedObject, box.get());
  box->ShowText("again", 0, false, false);  // shown again while up: still gives back the first
  box->Hide();
  EXPECT_EQ(input().FFocusedObject, &other);
}

// A notice that closes by itself leaves the focus with the editor the player has gone on to.
TEST_F(MsgBoxTest, HidingLeavesAFocusTakenWhileTheBoxWasUp) {
  TSe_panel before, editor;
  // The focus is changed after the box took it. If another object has it, Hide leaves it there; if
  // nobody has it, the one from before the box gets it back.
  for (TSe_GrBasic* now : {static_cast<TSe_GrBasic*>(&editor), static_cast<TSe_GrBasic*>(nullptr)}) {
    input().FFocusedObject = &before;
    box->ShowText("notice", 0, false, false);
    input().FFocusedObject = now;
    box->Hide();
    EXPECT_EQ(input().FFocusedObject, now ? now : &before);
  }
}

// A window freed while the box is up must not come back as the focus when the box closes.
TEST_F(MsgBoxTest, AFocusFreedWhileTheBoxIsUpIsNotGivenBack) {
  auto parent = std::make_unique<TSe_panel>();
  auto* child = new TSe_panel(parent.get());
  // Frees a child panel in the first round and its parent in the second. Hide must then leave no
  // focus at all rather than restore the address of a dead object.
  for (TSe_GrBasic* freed : {static_cast<TSe_GrBasic*>(child), static_cast<TSe_GrBasic*>(parent.get())}) {
    input().FFocusedObject = freed;
    box->ShowText("focus", 0, false, false);
    if (freed == child)
      delete child;
    else
      parent.reset();
    box->Hide();
    EXPECT_EQ(input().FFocusedObject, nullptr);
  }
}

// The mouse is in the corner of the screen, yet the frame still reports the box as the object
// under it. Hide must release ModalPanel, or other windows would stay shut out.
TEST_F(MsgBoxTest, AModalBoxTakesTheMouseAndTheFocusEveryFrame) {
  box->ShowConfirm(
      "modal", true, [] {}, [] {}, false);
  EXPECT_EQ(registry().ModalPanel, box.get());
  MoveMouse(0, 0);
  Tick();
  EXPECT_EQ(input().FStopObject, box.get());
  EXPECT_EQ(input().FFocusedObject, box.get());
  box->Hide();
  EXPECT_EQ(registry().ModalPanel, nullptr);
}

TEST_F(MsgBoxTest, TheBoxStaysBelowTheMinimumTopInAndOutOfFights) {
  for (const bool fight : {false, true}) {
    MsgBoxHooks.LocalPlayerInFight = [fight] { return fight; };
    box->TargetTop = 0;
    box->ShowText("top", 0, false, false);
    // Overwrites whatever top ShowText has chosen, so the value seen below is the work of the
    // tick: at least 10, or 40 during a fight.
    box->TargetTop = 0;
    Tick();
    EXPECT_EQ(box->TargetTop, fight ? 40 : 10);
  }
}

// Twenty-five lines need more than the 300 px below the usual top, so the box has to move up,
// though not past the top edge.
TEST_F(MsgBoxTest, ABoxTallerThanTheRoomBelowItsTopStaysOnTheScreen) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "line\r";
  box->ShowText(text, 0, false, false);
  EXPECT_GT(box->TargetHeight, 600 - 300);  // below the usual top of 300
  EXPECT_LE(box->TargetTop + box->TargetHeight, 600);
  EXPECT_GE(box->TargetTop, 0);
}

// The dialog box becomes a strip across the bottom, 800 wide from x = 0, while the notice box
// keeps its narrower form. Both skip the stepwise opening and closing, so a single tick completes
// either.
TEST_F(MsgBoxTest, InACutSceneABoxThatHidesTheInterfaceIsAStripAndEveryBoxTakesOneFrame) {
  MsgBoxHooks.InCutScene = [] { return true; };
  TSe_TalkMsgFormPlus notice;
  SetupNoticeBox(notice);
  notice.Visible = false;
  registry().AddWindow(&notice);
  box->ShowText("strip", 0, false, false);
  notice.ShowText("notice", 0, false, false);
  EXPECT_EQ(box->TargetWidth, 800);
  EXPECT_EQ(box->TargetLeft, 0);
  EXPECT_EQ(box->TargetTop, 600 - box->TargetHeight);
  EXPECT_LT(notice.TargetWidth, 800);
  Tick();
  for (TSe_ShortMsgPanel* b :
       {static_cast<TSe_ShortMsgPanel*>(box.get()), static_cast<TSe_ShortMsgPanel*>(&notice)}) {
    EXPECT_TRUE(b->ContentVisible);
    EXPECT_EQ(b->Width, b->TargetWidth);
    EXPECT_EQ(b->Y, b->TargetTop);
    b->Open = false;
  }
  Tick();
  EXPECT_FALSE(box->Visible);
  EXPECT_FALSE(notice.Visible);
}

// DrawOnlyStay must follow the dialog box alone: a notice showing up leaves it off, and hiding the
// dialog clears it even with the notice still registered.
TEST_F(MsgBoxTest, OnlyTheDialogBoxHidesTheRestOfTheInterface) {
  TSe_TalkMsgFormPlus notice;
  SetupNoticeBox(notice);
  registry().AddWindow(&notice);
  notice.ShowText("n", 2000, false, false);
  EXPECT_FALSE(registry().DrawOnlyStay);
  box->ShowText("d", 0, false, false);
  EXPECT_TRUE(registry().DrawOnlyStay);
  box->Hide();
  EXPECT_FALSE(registry().DrawOnlyStay);
}

TEST_F(MsgBoxTest, TheCloseButtonAndEscHideAtOnce) {
  int closed = 0, hidden = 0;
  box->ShowConfirmClose(
      "close?", false, [] {}, [] {}, [&] { ++closed; }, false);
  // Set after the Show call, because showing a box replaces OnHide. Esc must then call OnClose and
  // OnHide once each and hide the box without a tick.
  box->OnHide = [&] { ++hidden; };
  OpenFully();
  uint16_t esc = 27;
  box->KeyDown(esc, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(box->Visible);
}

// Each case shows the second box while the first one's callback is still running. Whatever the box
// does after that callback returns must not close it, remove its buttons, change its speaker or
// end its modal state.
TEST_F(MsgBoxTest, ABoxShownFromABoxsCallbackKeepsItsButtonsAndStaysOpen) {
  struct Case {
    const char* name;
    // Shows the first box with `next` as the callback under test, then fires it.
    std::function<void(TSe_TalkMsgFormPlus&, TNotifyEvent next)> run;
  };
  const std::vector<Case> cases = {
      {"OnOk",
       [](TSe_TalkMsgFormPlus& b, TNotifyEvent next) {
         b.ShowConfirm(
             "first", false, next, [] {}, false);
         b.OkClick();
       }},
      {"OnCancel",
       [](TSe_TalkMsgFormPlus& b, TNotifyEvent next) {
         b.ShowConfirm(
             "first", false, [] {}, next, false);
         b.CancelClick();
       }},
      {"OnSelect",
       [](TSe_TalkMsgFormPlus& b, TNotifyEvent next) {
         b.ShowChoice(
             "first", "a\nb", [next](int32_t) { next(); }, false, false);
         b.OptionSelected(1);
       }},
      {"OnClose",
       [](TSe_TalkMsgFormPlus& b, TNotifyEvent next) {
         b.ShowConfirmClose(
             "first", false, [] {}, [] {}, next, false);
         b.CloseClick();
       }},
      {"OnHide",
       [](TSe_TalkMsgFormPlus& b, TNotifyEvent next) {
         b.ShowMessage("first", 0, next, true, false);
         b.Hide();
       }},
      {"click",
       [](TSe_TalkMsgFormPlus& b, TNotifyEvent next) {
         b.ShowTextCallback("first", 0, next, false, false);
         b.LeftMouseUp(0, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int secondOk = 0;
    TSpeaker speaker;
    speaker.Id = 7;
    // The speaker is set before the Show call, and the expectations below make sure that it
    // survives both that call and the end of the first box.
    auto showSecond = [&] {
      box->SetSpeaker(&speaker, false, true);
      box->ShowConfirm(
          "second", true, [&] { ++secondOk; }, [] {}, false);
    };
    // Hides the box directly, so each case starts from the same state whatever the last one left.
    box->Visible = false;
    c.run(*box, showSecond);
    for (int i = 0; i < 40; ++i) Tick();  // well past the 300 ms of a clicked box
    EXPECT_TRUE(box->Visible);
    EXPECT_TRUE(box->Open);
    EXPECT_TRUE(box->ContentVisible);
    EXPECT_EQ(box->Lines.Lines, std::vector<std::string>{"second"});
    EXPECT_TRUE(box->OkButton->Visible);
    EXPECT_TRUE(box->CancelButton->Visible);
    EXPECT_EQ(box->Speaker.Id, 7);
    EXPECT_EQ(registry().ModalPanel, box.get());
    EXPECT_TRUE(registry().DrawOnlyStay);
    box->OkClick();
    // Proves that the stored callback is the one from the second box and was not wiped when the
    // first finished.
    EXPECT_EQ(secondOk, 1);
    box->Hide();
    EXPECT_FALSE(registry().DrawOnlyStay);
  }
}

// The second text is shown with ShowText, which brings no buttons of its own. The old OK and
// Cancel must therefore go, or the player could confirm the first question again.
TEST_F(MsgBoxTest, ATextShownBareFromACallbackDropsTheButtonsThatWereClicked) {
  int ok = 0;
  box->ShowConfirm(
      "first", false,
      [&] {
        ++ok;
        box->ShowText("refused", 0, false, false);
      },
      [] {}, false);
  OpenFully();
  // The callback runs inside this call, so "refused" is already the current text when OkClick
  // returns.
  box->OkClick();
  OpenFully();
  EXPECT_EQ(box->Lines.Lines, std::vector<std::string>{"refused"});
  EXPECT_FALSE(box->OkButton->Visible);
  EXPECT_FALSE(box->CancelButton->Visible);
  box->OkClick();
  EXPECT_EQ(ok, 1);
}

}  // namespace
