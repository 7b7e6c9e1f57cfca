// The number quiz: choosing digits, undoing, submitting and the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/CL_WainQA.h"
#include "hud/NumBox.h"
#include "map/EventManage.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "text/Big5GB.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::WidgetTest;

// Drives the quiz window through its public methods and reads back the slots, latched buttons,
// notices and answer count. SetUp puts the hooks and the event manager in place before it creates
// and registers the quiz, then feeds it a question with target 7, so a test starts with an open,
// unanswered quiz. Notices are recorded as "text,duration", and the answer hook only counts calls.
// Time passes only through Run, which moves the test clock and then plays one frame.
class WainQATest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      notices.push_back(text + "," + std::to_string(ms));
    };
    EventManage = std::make_unique<TEventManage>();
    WainQAHooks.SendAnswer = [this] { ++answers; };
    quiz = std::make_unique<TCL_WainQA>();
    registry().AddWindow(quiz.get());
    // The second byte of a question is its target, here 7. The tests replace it by sending another
    // question to the same window.
    quiz->RevQuestion(std::string("\x01\x07", 2));
  }
  void TearDown() override {
    // The quiz is destroyed before the event manager and the hooks it was created with, in the
    // reverse of the order in SetUp.
    quiz.reset();
    EventManage.reset();
    WainQAHooks = TWainQAHooks{};
    WidgetTest::TearDown();
  }
  std::vector<int> Slots() const { return {quiz->AnswerSlots[0]->Value, quiz->AnswerSlots[1]->Value}; }
  // Walks the buttons from 1 to 9, so the result is in ascending order whatever the order of
  // choosing: after 4 and then 3, Slots gives {4, 3} and Held gives {3, 4}.
  std::vector<int> Held() const {
    std::vector<int> held;
    for (int k = 1; k <= 9; ++k)
      if (quiz->DigitButtons[k]->Latched) held.push_back(k);
    return held;
  }
  // The countdown is seen only after a frame, so a long jump such as 5000 ms is still handled in a
  // single frame.
  void Run(uint32_t ms) {
    clock.Advance(ms);
    Frame();
  }

  std::unique_ptr<TCL_WainQA> quiz;
  std::vector<std::string> notices;
  int answers = 0;
};

TEST_F(WainQATest, AQuestionBlocksEventsAndStartsFresh) {
  EXPECT_TRUE(quiz->Visible);
  EXPECT_EQ(quiz->Target, 7);
  EXPECT_EQ(quiz->SecondsLeft, 60);
  EXPECT_TRUE(EventManage->Blocked);
  // Leaves a digit in the first slot, so the next question has something to clear back to -1.
  quiz->ChooseDigit(3);
  quiz->Submit();
  quiz->RevQuestion(std::string("\x01\x09", 2));
  EXPECT_EQ(Slots(), (std::vector<int>{-1, -1}));
  EXPECT_FALSE(quiz->Answered);
  EXPECT_EQ(quiz->Target, 9);
  EXPECT_TRUE(EventManage->Blocked);
  quiz->Hide();
  EXPECT_FALSE(EventManage->Blocked) << "closing the quiz lets the event engine go on";
  quiz->RevQuestion(std::string("\x01", 1));
  EXPECT_EQ(quiz->Target, 0) << "a short question reads its target as 0";
}

TEST_F(WainQATest, DigitsAreDifferentAtMostTwoAndUndoneLastFirst) {
  quiz->ChooseDigit(4);
  quiz->ChooseDigit(4);
  EXPECT_EQ(notices, std::vector<std::string>{B5("數字不得重覆") + ",2000"});
  EXPECT_EQ(Slots(), (std::vector<int>{4, -1}));
  EXPECT_EQ(Held(), std::vector<int>{4});
  quiz->ChooseDigit(3);
  // Both slots are taken by now, so 5 is dropped and its button does not stay latched.
  quiz->ChooseDigit(5);
  EXPECT_EQ(Slots(), (std::vector<int>{4, 3}));
  EXPECT_EQ(Held(), (std::vector<int>{3, 4}));
  quiz->Undo();
  EXPECT_EQ(Slots(), (std::vector<int>{4, -1}));
  EXPECT_EQ(Held(), std::vector<int>{4});
  quiz->Undo();
  // One undo more than there are digits: with nothing left to take back, the count stays at 0.
  quiz->Undo();
  EXPECT_EQ(quiz->DigitsChosen, 0);
  EXPECT_TRUE(Held().empty());
  quiz->ChooseDigit(8);
  quiz->ChooseDigit(2);
  quiz->ClearDigits();
  EXPECT_EQ(Slots(), (std::vector<int>{-1, -1}));
  EXPECT_TRUE(Held().empty());
  // The pad runs from 1 to 9, so the values just outside it on either side choose nothing.
  quiz->ChooseDigit(0);
  quiz->ChooseDigit(10);
  EXPECT_EQ(quiz->DigitsChosen, 0);
}

TEST_F(WainQATest, OnlyTwoDigitsAreSubmittedAndTheWindowStays) {
  quiz->ChooseDigit(3);
  quiz->Submit();
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(quiz->Answered);
  quiz->ChooseDigit(4);
  EXPECT_EQ(quiz->Digits(), (std::array<uint8_t, 2>{3, 4}));
  quiz->Submit();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(quiz->Answered);
  EXPECT_TRUE(quiz->Visible);
}

TEST_F(WainQATest, TheCountdownStopsOnceAnsweredAndNeverGoesBelowZero) {
  Run(999);
  EXPECT_EQ(quiz->SecondsLeft, 60);
  // This millisecond completes the first 1000, and only then does a second go: 60 becomes 59.
  Run(1);
  EXPECT_EQ(quiz->SecondsLeft, 59);
  Run(1000);
  EXPECT_EQ(quiz->SecondsLeft, 58);
  quiz->ChooseDigit(1);
  quiz->ChooseDigit(6);
  quiz->Submit();
  Run(5000);
  EXPECT_EQ(quiz->SecondsLeft, 58);
  // A new question starts the count again from 60 and runs although the last one was answered.
  // Seventy steps of one second are ten more than it needs to reach 0.
  quiz->RevQuestion(std::string("\x01\x05", 2));
  for (int i = 0; i < 70; ++i) Run(1000);
  EXPECT_EQ(quiz->SecondsLeft, 0);
}

TEST_F(WainQATest, ThePadHasOneTwoThreeInTheBottomRow) {
  // Keys are 32 px apart and y grows downward. Digit 9 is in the third column and third row from
  // the bottom: x = 27 + 2 * 32 = 91, y = 188 - 2 * 32 = 124.
  const struct { int digit, x, y; } cases[] = {{1, 27, 188}, {3, 91, 188}, {4, 27, 156}, {9, 91, 124}};
  for (const auto& c : cases) {
    EXPECT_EQ(quiz->DigitButtons[c.digit]->X, c.x) << c.digit;
    EXPECT_EQ(quiz->DigitButtons[c.digit]->Y, c.y) << c.digit;
  }
  EXPECT_EQ(quiz->ExampleSlots[0]->Value, 9);
  EXPECT_EQ(quiz->ExampleSlots[1]->Value, 2);
  EXPECT_EQ(quiz->ExampleSlots[2]->Value, 3);
}

TEST_F(WainQATest, TheHintIsAReadOnlyMemoDrawnInItsColour) {
  // Text goes to a surface of its own, large enough for the whole window; every two-byte
  // character is a full 16 x 16 block.
  constexpr int kTextW = 320, kTextH = 480;
  std::vector<uint16_t> text(size_t(kTextW) * kTextH, 0xFFFF);
  ScreenWidth = kTextW;
  ScreenHeight = kTextH;
  DrawFont = std::make_unique<TDrawFont>("");
  // A 16 x 16 character takes 32 bytes, two per row, and 0xFF sets each of its pixels.
  DrawFont->SetFontData(TDrawFont::Font16Full, std::vector<uint8_t>(size_t(kBig5TableSize) * 32, 0xFF));
  DrawFont->SetMainTarget(kTextW, kTextH, text.data());
  ASSERT_NE(quiz->HintMemo, nullptr);
  EXPECT_TRUE(quiz->HintMemo->ReadOnly);
  EXPECT_EQ(quiz->HintMemo->Lines,
            (std::vector<std::string>{B5("完成這個式子就可以了!"), B5("請注意計算順序:"),
                                      B5("由左至右，先乘除後加減")}));
  quiz->SetPosition(20, 20);
  Frame();
  const uint16_t hint = ColorTo565(9563124);
  // The window stands at 20,20 and its text begins 19,235 inside it, so the first pixel of the
  // hint is at 39,255.
  const int x0 = 20 + 19, y0 = 20 + 235;
  const struct {
    int dx, dy;
    bool drawn;
  } cases[] = {
      {0, 0, true},             // the first line's first character
      {0, 18, true},            // rows 18 px apart
      {0, 2 * 18 + 15, true},   // the third row's last pixel row
      {10 * 16 + 8, 0, false},  // the first line is ten blocks and a '!'
      {11 * 16 - 1, 36, true},  // the third line is eleven blocks
      {11 * 16 + 4, 36, false},
      {0, 3 * 18 + 4, false},  // no fourth row
  };
  for (const auto& c : cases)
    EXPECT_EQ(text[size_t(y0 + c.dy) * kTextW + x0 + c.dx] == hint, c.drawn) << c.dx << "," << c.dy;
  // The global font still points into the local text buffer, so it has to go before that buffer
  // does.
  DrawFont.reset();
}

}  // namespace
