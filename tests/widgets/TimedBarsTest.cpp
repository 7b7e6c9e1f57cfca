// The value bar, the action time bar and the timed question box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/EnergyBar.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::Rgb;
using widgets_test::WidgetTest;

// Frame, rail and fill have different colours, so a probe pixel tells which picture lies on top
// there.
constexpr Rgb kFrame{200, 0, 0};
constexpr Rgb kRail{0, 0, 200};
constexpr Rgb kFill{200, 200, 0};

// Drops the low bits, three from red and blue and two from green, as in a 16-bit pixel. kFill
// (200, 200, 0) becomes 25, 50, 0, which is 0xCE40.
uint16_t To565(Rgb c) {
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

class ValueBar : public WidgetTest {
 protected:
  // Counts the fill pixels along one row.
  int FillRun(int y) const {
    // The comparison adds 1 or 0, so this counts matching pixels whether or not they touch.
    int n = 0;
    for (int x = 0; x < kW; ++x) n += At(x, y) == To565(kFill);
    return n;
  }
};

TEST_F(ValueBar, TheFillIsCutToTheValueAndTheTextFollowsTheMode) {
  Picture("frame", 120, 12, [](int, int) { return kFrame; });
  Picture("rail", 110, 10, [](int, int) { return kRail; });
  Picture("fill", 100, 8, [](int, int) { return kFill; });
  // The fill is 100 px wide. 2 of 3 is 66.67 px and rounds to 67, while the text is cut to 66.66%.
  // 1 of 8 is 12.5 px and rounds to the even 12. With a maximum of 0 the fill is empty, and the
  // text loses its second number or, in percent mode, everything.
  const struct {
    int64_t value, maximum;
    bool percent;
    int fill;
    const char* text;
  } cases[] = {
      {0, 200, false, 0, "0/200"}, {50, 200, false, 25, "50/200"},    {50, 200, true, 25, "25.00%"},
      {2, 3, true, 67, "66.66%"},  {200, 200, false, 100, "200/200"}, {7, 0, false, 0, "7/"},
      {7, 0, true, 0, ""},         {1, 8, false, 12, "1/8"},
  };
  for (const auto& c : cases) {
    pixels.assign(pixels.size(), 0xFFFF);
    TEnergyBar bar;
    bar.FramePicture = Se_CachePicDB->FindPicture("frame");
    bar.SetPictures("rail", "fill");
    bar.X = 10;
    bar.Y = 20;
    // The offsets count from the bar's point, so the fill starts at (15, 21) and covers row 22,
    // where it is counted.
    bar.FillOffsetX = 5;
    bar.FillOffsetY = 1;
    bar.Value = c.value;
    bar.Maximum = c.maximum;
    bar.PercentMode = c.percent;
    bar.ShowText = true;
    bar.Draw();
    EXPECT_EQ(FillRun(22), c.fill) << c.value << "/" << c.maximum;
    EXPECT_EQ(bar.Text(), c.text) << c.value << "/" << c.maximum;
    // The rail ends at x = 119 and the frame at 129, so the frame shows uncovered at 125.
    EXPECT_EQ(At(125, 20), To565(kFrame)) << "frame at the point";
    EXPECT_EQ(At(10, 20), To565(kRail)) << "rail over the frame";
    // With an empty fill the rail shows at this point instead.
    if (c.fill > 0) {
      EXPECT_EQ(At(15, 21), To565(kFill)) << "fill at the offsets";
    }
  }
}

TEST_F(ValueBar, AnOwnFormatTakesTheValueAndAnOwnerMovesThePoint) {
  Picture("fill", 100, 8, [](int, int) { return kFill; });
  TSe_Form owner;
  owner.SetPosition(30, 40);
  // The bar's own position is left at its default, so it draws at the owner's point, (30, 40).
  TEnergyBar bar = TEnergyBar::CreateWithOwner(&owner);
  bar.SetPictures("", "fill");
  // Takes the place of the "value/maximum" text; the maximum of 30 does not appear in it.
  bar.OwnFormat = B5("%d 秒後關閉");
  bar.Value = 12;
  bar.Maximum = 30;
  EXPECT_EQ(bar.Text(), B5("12 秒後關閉"));
  bar.Draw();
  EXPECT_EQ(At(30, 40), To565(kFill));
  EXPECT_EQ(At(29, 40), 0xFFFF);
  bar.DrawEnabled = false;
  pixels.assign(pixels.size(), 0xFFFF);
  bar.Draw();
  EXPECT_EQ(At(30, 40), 0xFFFF) << "drawing switched off";
}

class ActionTimeBarTest : public WidgetTest {
 protected:
  // Replaces what the bar calls when it ends with lambdas that write to sent and calls. A message
  // is logged as its two numbers, "23/74" for instance, and the item queries answer from
  // stagedSlot, itemClass_ and subClass_.
  void SetUp() override {
    WidgetTest::SetUp();
    Picture("iconTimeBarB", 223, 25, [](int, int) { return kRail; });
    Picture("iconBarLifeMake", 177, 17, [](int, int) { return kFill; });
    TimeBarHooks.SendMessage = [this](uint8_t f, uint8_t s) {
      sent.push_back(std::to_string(f) + "/" + std::to_string(s));
    };
    TimeBarHooks.ClearStagedItem = [this] { calls.push_back("ClearStagedItem"); };
    TimeBarHooks.HideQuantityDialog = [this] { calls.push_back("HideQuantityDialog"); };
    TimeBarHooks.EndTimedUse = [this] { calls.push_back("EndTimedUse"); };
    TimeBarHooks.StagedSlot = [this] { return stagedSlot; };
    TimeBarHooks.CarriedItemClass = [this](int32_t slot, uint8_t& itemClass, uint8_t& subClass) {
      // An item class of 0 stands for an empty slot. On failure the two outputs are left
      // untouched, so the caller has to look at the result first.
      if (slot != stagedSlot || itemClass_ == 0) return false;
      itemClass = itemClass_;
      subClass = subClass_;
      return true;
    };
    bar = std::make_unique<TLH_TimeBar>();
    registry().AddWindow(bar.get());
  }
  void TearDown() override {
    bar.reset();
    // The hooks capture the fixture and are global, so they are cleared once the bar is gone.
    TimeBarHooks = TTimeBarHooks{};
    WidgetTest::TearDown();
  }
  int FillRun() const {
    int n = 0;
    // Row 5 of the bar lies inside the fill picture, and taking it from bar->Y follows the bar
    // wherever it is placed.
    for (int x = 0; x < kW; ++x) n += At(x, bar->Y + 5) == To565(kFill);
    return n;
  }
  // The clock moves before the frame, so the frame sees the new time. Wiping the pixels makes
  // FillRun count this frame's fill alone.
  void Run(uint32_t ms) {
    clock.Advance(ms);
    pixels.assign(pixels.size(), 0xFFFF);
    Frame();
  }

  std::unique_ptr<TLH_TimeBar> bar;
  std::vector<std::string> sent, calls;
  int32_t stagedSlot = 0;
  uint8_t itemClass_ = 0, subClass_ = 0;
};

TEST_F(ActionTimeBarTest, FillsOverItsDurationThenSendsOnceAndHides) {
  bar->Start(1, 2000);
  EXPECT_TRUE(bar->Visible);
  EXPECT_TRUE(bar->Topmost);
  EXPECT_EQ(bar->X, kW / 2 - 89);
  EXPECT_EQ(bar->Y, kH - 150);
  // Draws the bar before any time has passed, when the fill is still empty.
  Run(0);
  EXPECT_EQ(FillRun(), 0);
  Run(1000);
  EXPECT_EQ(FillRun(), 88) << "88.5 rounds to the even 88";
  // 1990 of 2000 ms gives 177 * 0.995 = 176.1, so the bar is one pixel short and nothing has been
  // sent.
  Run(990);
  EXPECT_EQ(FillRun(), 176);
  EXPECT_TRUE(sent.empty());
  // Reaches the duration exactly. The frame that ends the run still draws the full bar before it
  // hides.
  Run(10);
  EXPECT_EQ(FillRun(), 177);
  EXPECT_EQ(sent, std::vector<std::string>{"23/74"});
  EXPECT_EQ(calls, (std::vector<std::string>{"ClearStagedItem", "HideQuantityDialog"}));
  EXPECT_FALSE(bar->Visible);
  EXPECT_EQ(bar->Kind, 0);
  // Kind is back to 0, so later frames must not send the message a second time.
  Run(5000);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ActionTimeBarTest, EachKindEndsWithItsOwnAction) {
  // Kind 4 sends its message when the staged slot holds an item of class 53, subclass 1. Slots 5
  // and 25 count, while 0 and 26 are just outside. Kinds 2 and 9 end without any action, but the
  // bar hides all the same.
  const struct {
    uint8_t kind;
    int32_t slot;
    uint8_t itemClass, subClass;
    std::vector<std::string> sent, calls;
  } cases[] = {
      {3, 0, 0, 0, {"23/15"}, {"EndTimedUse"}},
      {4, 5, 53, 1, {"23/3"}, {}},
      {4, 25, 53, 1, {"23/3"}, {}},
      {4, 26, 53, 1, {}, {}},
      {4, 0, 53, 1, {}, {}},
      {4, 5, 53, 2, {}, {}},
      {4, 5, 52, 1, {}, {}},
      {4, 5, 0, 0, {}, {}},
      {2, 0, 0, 0, {}, {}},
      {9, 0, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    sent.clear();
    calls.clear();
    // The hooks read these fields when they are called, so they are set before the run starts.
    stagedSlot = c.slot;
    itemClass_ = c.itemClass;
    subClass_ = c.subClass;
    bar->Start(c.kind, 5000);
    Run(5000);
    EXPECT_EQ(sent, c.sent) << int{c.kind} << " slot " << c.slot;
    EXPECT_EQ(calls, c.calls) << int{c.kind};
    EXPECT_FALSE(bar->Visible);
  }
}

TEST_F(ActionTimeBarTest, CancelAbortsWithoutSendingAndAZeroDurationEndsOnce) {
  bar->Start(1, 2000);
  Run(1500);
  bar->Cancel();
  EXPECT_FALSE(bar->Visible);
  // Goes far past the original 2000 ms, so an end that was still pending would show up here.
  Run(5000);
  EXPECT_TRUE(sent.empty());

  bar->SetShortDuration();
  EXPECT_EQ(bar->Duration, 300);
  bar->Start(3, 0);  // the start's duration replaces the short one
  // A duration of 0 is complete in the first frame, without the clock moving; the frame after it
  // must not end the run again.
  Run(0);
  EXPECT_EQ(sent, std::vector<std::string>{"23/15"});
  Run(16);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ActionTimeBarTest, IsAStandardDialogWhoseCloseButtonNeverShows) {
  // No other picture here has this colour, so a pixel of it on the screen would come from the
  // close button.
  static constexpr Rgb kClose{255, 0, 255};
  Picture("btn_close_s", 17, 17, [](int, int) { return kClose; });
  ScreenWidth = 800;
  ScreenHeight = 600;
  // Built while the screen is 800 x 600, because the dialog takes its place from the screen size
  // at that moment.
  TLH_TimeBar fresh;
  EXPECT_EQ(fresh.X, 400 - 223 / 2) << "centred by the dialog's rule until it starts";
  EXPECT_EQ(fresh.Y, 125);
  ASSERT_NE(fresh.CloseButton, nullptr);
  EXPECT_FALSE(fresh.CloseButton->Visible);
  EXPECT_FALSE(fresh.CanMinimise);
  EXPECT_EQ(fresh.MarginLeft, 30);
  EXPECT_EQ(fresh.MarginBottom, 13);

  // Back to the size of the pixel surface, so that the bar is drawn where the probes below can
  // read it.
  ScreenWidth = kW;
  ScreenHeight = kH;
  bar->Start(1, 2000);
  Run(1000);
  int closePixels = 0;
  for (uint16_t p : pixels) closePixels += p == To565(kClose);
  EXPECT_EQ(closePixels, 0);
  EXPECT_EQ(At(bar->X + 1, bar->Y + 1), To565(kRail)) << "the frame is drawn";
  EXPECT_EQ(FillRun(), 88);
  // A right click inside the bar must not minimise it, in line with CanMinimise being false.
  bar->RightMouseUp(0, bar->X + 5, bar->Y + 5);
  EXPECT_FALSE(bar->Minimised);
}

TEST_F(ActionTimeBarTest, TheTickCounterWrappingDoesNotEndTheRunEarly) {
  // The counter is 0x100 ticks short of wrapping to 0. The time passed is still 256 + 500 = 756
  // ms, which gives 177 * 756 / 2000 = 66.9, or 67 px.
  clock.SetTickCount(0xFFFFFF00u);
  bar->Start(1, 2000);
  Run(0x100 + 500);  // past the wrap, 756 ms in
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(FillRun(), 67);
}

class TimedQuestion : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Picture("iconTimeBarB", 223, 25, [](int, int) { return kRail; });
    Picture("iconBarLifeMake", 177, 17, [](int, int) { return kFill; });
    box = std::make_unique<TCL_TalkMsgForm>();
    registry().AddWindow(box.get());
  }
  void TearDown() override {
    // Destroys the box before its figure hooks are reset, then lets the base class clean up.
    box.reset();
    TalkFigureHooks = TTalkFigureHooks{};
    WidgetTest::TearDown();
  }
  void Run(uint32_t ms) {
    clock.Advance(ms);
    Frame();
  }
  // Makes a callback that logs its name, so a test sees which handler ran and how often.
  TNotifyEvent Note(const char* name) {
    return [this, name] { calls.push_back(name); };
  }

  std::unique_ptr<TCL_TalkMsgForm> box;
  std::vector<std::string> calls;
};

TEST_F(TimedQuestion, CountsDownWholeSecondsAndTimesOutOnce) {
  box->ShowTimed("trade?", 30000, Note("ok"), Note("cancel"), Note("timeout"));
  // The bar counts in seconds: 30000 ms become a maximum of 30.
  EXPECT_EQ(box->Bar.Maximum, 30);
  EXPECT_EQ(box->Width, 223 + 45 + 45) << "as wide as the bar and the margins";
  EXPECT_EQ(box->Bar.X, (box->Width - 223) / 2);
  Run(0);
  // The value is the whole seconds left plus one, so it is one above the maximum until the first
  // millisecond has passed. After 500 ms, 29500 left gives 29 + 1 = 30.
  EXPECT_EQ(box->Bar.Value, 31) << "in the tick it was shown";
  Run(500);
  EXPECT_EQ(box->Bar.Value, 30);
  EXPECT_EQ(box->Bar.FillDrawWidth(), box->Bar.FillWidth) << "a full bar";
  EXPECT_EQ(box->Bar.Text(), B5("30 秒後關閉"));
  // 29500 ms have passed and 500 are left: 0 + 1 = 1, so the count does not show 0 while the box
  // is open.
  Run(29000);
  EXPECT_EQ(box->Bar.Value, 1);
  EXPECT_TRUE(calls.empty());
  Run(500);
  EXPECT_EQ(calls, std::vector<std::string>{"timeout"});
  EXPECT_FALSE(box->Visible);
  EXPECT_FALSE(box->Timed());
  // Timing ended with the time-out, so later frames must not call the handler again.
  Run(5000);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimedQuestion, TheAnswerDecidesWhichCallbackRuns) {
  const struct {
    const char* what;
    // Without a time-out handler, running out of time counts as a Cancel.
    bool withTimeout;
    int click;  // 0 none (time-out), 1 OK, 2 Cancel
    std::vector<std::string> calls;
  } cases[] = {
      {"time-out without a handler cancels", false, 0, {"cancel"}},
      {"OK only", true, 1, {"ok"}},
      {"Cancel only", true, 2, {"cancel"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    box->ShowTimed("join?", 30000, Note("ok"), Note("cancel"), c.withTimeout ? Note("timeout") : nullptr);
    if (c.click == 1) box->OkClick();
    if (c.click == 2) box->CancelClick();
    // Runs past the 30 seconds, so a box that was answered but still timed would add a second call
    // here.
    Run(31000);
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_FALSE(box->Visible) << c.what;
    // Drops the handler so that it cannot reach into the next case.
    box->OnTimeout = nullptr;
  }
}

TEST_F(TimedQuestion, LayoutFollowsTheLinesAndTheFigure) {
  // The line heights below rest on 16-px characters, so the test stops here if that changes.
  ASSERT_EQ(box->Memo->CharHeight, 16);
  box->ShowQuestion("one\rtwo\rthree", Note("ok"), Note("cancel"));
  // The "\r" parts the text into three lines of 18 px; 45 and 53 px are added around them.
  EXPECT_EQ(box->Height, 3 * 18 + 45 + 53);
  EXPECT_EQ(box->Width, 180 + 42);
  EXPECT_EQ(box->X, (kW - box->Width) / 2);
  EXPECT_EQ(box->Y, 100);
  EXPECT_EQ(box->OkButton->Y, box->Height - 44);
  EXPECT_EQ(box->CancelButton->Y, box->Height - 44);
  EXPECT_FALSE(box->Timed());

  int drawn = 0;
  // Stands in for a figure of 90 x 130. The box widens by 90, and its height follows the figure
  // because one line of text is lower than 130 + 10.
  TalkFigureHooks.BodyFrameWidth = [](const THumanLook&) { return 90; };
  TalkFigureHooks.BodyFrameHeight = [](const THumanLook&) { return 130; };
  TalkFigureHooks.Draw = [&](THumanLook&, int32_t, int32_t) { ++drawn; };
  for (uint8_t kind : {3, 1}) {
    THumanLook asker(5);
    asker.Kind = kind;
    asker.Name = "Li";
    box->SetHuman(asker);
    box->ShowQuestion("hi", nullptr, nullptr);
    EXPECT_EQ(box->Width, 222 + 90) << int{kind};
    EXPECT_EQ(box->Height, 140 + 53) << "the figure's height plus 10";
    // One frame per kind. Both figures take up room in the layout, but Draw must run for one of
    // them.
    Frame();
  }
  EXPECT_EQ(drawn, 1) << "only a player's figure is drawn";
  box->Hide();
  EXPECT_EQ(box->Figure(), nullptr);
}

TEST_F(TimedQuestion, ANewQuestionReplacesTheTimingAtOnce) {
  box->ShowTimed("a", 30000, nullptr, Note("cancel"), Note("timeout"));
  Run(20000);
  // Question "a" has 10 seconds left when it is replaced. Its deadline goes with it, and neither
  // of its handlers is called.
  box->ShowQuestion("b", Note("ok"), nullptr);
  Run(0);
  box->ShowTimed("c", 5000, nullptr, nullptr, Note("timeout2"));
  // The new time counts from this ShowTimed: 4999 ms is one short of the limit, and the next
  // millisecond ends it.
  Run(4999);
  EXPECT_TRUE(calls.empty());
  Run(1);
  EXPECT_EQ(calls, std::vector<std::string>{"timeout2"});
}

// The question's text is drawn by its memo: 16-px cells with a shadow, wrapped at the memo's width.
// Text goes to a surface of its own, large enough for the whole box.
class QuestionText : public TimedQuestion {
 protected:
  static constexpr int kTextW = 320, kTextH = 400;

  void SetUp() override {
    TimedQuestion::SetUp();
    // Set before the box is shown, so it is placed within the larger text surface.
    ScreenWidth = kTextW;
    ScreenHeight = kTextH;
    DrawFont = std::make_unique<TDrawFont>("");
    std::vector<uint8_t> half(96 * 16);
    // Makes each 'T' a solid 8 x 16 block, so one pixel shows whether a character stands in a
    // cell.
    for (int i = 0; i < 16; ++i) half[('T' - 32) * 16 + i] = 0xFF;
    DrawFont->SetFontData(TDrawFont::Font16Half, half);
    DrawFont->SetMainTarget(kTextW, kTextH, text.data());
  }
  void TearDown() override {
    // The font writes into the text vector of this fixture, so it has to go first.
    DrawFont.reset();
    TimedQuestion::TearDown();
  }
  void Show(const std::string& question) {
    box->ShowQuestion(question, nullptr, nullptr);
    Frame();
    // Read after the box has been shown and drawn, since its place depends on the question.
    memo = box->Memo->GetAbsolutePos();
  }
  // The pixel at (dx, dy) from the memo's top-left corner.
  uint16_t Pixel(int dx, int dy) const { return text[size_t(memo.Y + dy) * kTextW + memo.X + dx]; }
  // Compares with the text colour, so the shadow and the white background both count as not drawn.
  bool Drawn(int dx, int dy) const { return Pixel(dx, dy) == ColorTo565(9562356); }

  std::vector<uint16_t> text = std::vector<uint16_t>(size_t(kTextW) * kTextH, 0xFFFF);
  TPoint memo{};
};

TEST_F(QuestionText, WrapsAtTheMemoWidthWithAShadow) {
  Show(std::string(30, 'T'));
  // 21 characters go on the first row and the other nine on the second, which makes two lines.
  EXPECT_EQ(box->Height, 2 * 18 + 45 + 53);
  EXPECT_EQ(memo.X, box->X + 21);
  EXPECT_EQ(memo.Y, box->Y + 34);
  const struct {
    int dx, dy;
    bool drawn;
  } cases[] = {
      {0, 0, true},            // first cell, top-left
      {20 * 8 + 7, 15, true},  // the 21st character ends the first row
      {21 * 8 + 3, 8, false},  // no 22nd on it
      {0, 18, true},           // the second row 18 px below
      {8 * 8 + 7, 18, true},   // nine characters on it
      {9 * 8 + 3, 26, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.dx, c.dy), c.drawn) << c.dx << "," << c.dy;
  // The 21st cell ends at 20 * 8 + 7 = 167, so column 168 holds nothing but its shadow.
  EXPECT_EQ(Pixel(21 * 8, 8), ColorTo565(1978176)) << "the shadow right of the last cell";
}

TEST_F(QuestionText, EveryLineShowsHoweverManyThereAre) {
  Show("T\rT\rT\rT\rT\rT");
  EXPECT_EQ(box->Height, 6 * 18 + 45 + 53);
  // Probes the middle of each 18-px row; the spot where a seventh row would be must stay blank.
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(Drawn(3, row * 18 + 8)) << row;
  EXPECT_FALSE(Drawn(3, 6 * 18 + 8));
}

}  // namespace
