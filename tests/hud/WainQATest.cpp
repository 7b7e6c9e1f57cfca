// The number quiz: choosing digits, undoing, submitting and the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/CL_WainQA.h"
#include "hud/NumBox.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::WidgetTest;

class WainQATest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      notices.push_back(text + "," + std::to_string(ms));
    };
    WainQAHooks.SetEventBlock = [this](uint8_t v) { block.push_back(v); };
    WainQAHooks.SendAnswer = [this] { ++answers; };
    quiz = std::make_unique<TCL_WainQA>();
    registry().AddWindow(quiz.get());
    quiz->RevQuestion(std::string("\x01\x07", 2));
  }
  void TearDown() override {
    quiz.reset();
    WainQAHooks = TWainQAHooks{};
    WidgetTest::TearDown();
  }
  std::vector<int> Slots() const { return {quiz->AnswerSlots[0]->Value, quiz->AnswerSlots[1]->Value}; }
  std::vector<int> Held() const {
    std::vector<int> held;
    for (int k = 1; k <= 9; ++k)
      if (quiz->DigitButtons[k]->Latched) held.push_back(k);
    return held;
  }
  void Run(uint32_t ms) {
    clock.Advance(ms);
    Frame();
  }

  std::unique_ptr<TCL_WainQA> quiz;
  std::vector<std::string> notices;
  std::vector<uint8_t> block;
  int answers = 0;
};

TEST_F(WainQATest, AQuestionBlocksEventsAndStartsFresh) {
  EXPECT_TRUE(quiz->Visible);
  EXPECT_EQ(quiz->Target, 7);
  EXPECT_EQ(quiz->SecondsLeft, 60);
  EXPECT_EQ(block, std::vector<uint8_t>{1});
  quiz->ChooseDigit(3);
  quiz->Submit();
  quiz->RevQuestion(std::string("\x01\x09", 2));
  EXPECT_EQ(Slots(), (std::vector<int>{-1, -1}));
  EXPECT_FALSE(quiz->Answered);
  EXPECT_EQ(quiz->Target, 9);
  quiz->Hide();
  EXPECT_EQ(block, (std::vector<uint8_t>{1, 1, 0}));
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
  quiz->ChooseDigit(5);
  EXPECT_EQ(Slots(), (std::vector<int>{4, 3}));
  EXPECT_EQ(Held(), (std::vector<int>{3, 4}));
  quiz->Undo();
  EXPECT_EQ(Slots(), (std::vector<int>{4, -1}));
  EXPECT_EQ(Held(), std::vector<int>{4});
  quiz->Undo();
  quiz->Undo();
  EXPECT_EQ(quiz->DigitsChosen, 0);
  EXPECT_TRUE(Held().empty());
  quiz->ChooseDigit(8);
  quiz->ChooseDigit(2);
  quiz->ClearDigits();
  EXPECT_EQ(Slots(), (std::vector<int>{-1, -1}));
  EXPECT_TRUE(Held().empty());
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
  Run(1);
  EXPECT_EQ(quiz->SecondsLeft, 59);
  Run(1000);
  EXPECT_EQ(quiz->SecondsLeft, 58);
  quiz->ChooseDigit(1);
  quiz->ChooseDigit(6);
  quiz->Submit();
  Run(5000);
  EXPECT_EQ(quiz->SecondsLeft, 58);
  quiz->RevQuestion(std::string("\x01\x05", 2));
  for (int i = 0; i < 70; ++i) Run(1000);
  EXPECT_EQ(quiz->SecondsLeft, 0);
}

TEST_F(WainQATest, ThePadHasOneTwoThreeInTheBottomRow) {
  const struct { int digit, x, y; } cases[] = {{1, 27, 188}, {3, 91, 188}, {4, 27, 156}, {9, 91, 124}};
  for (const auto& c : cases) {
    EXPECT_EQ(quiz->DigitButtons[c.digit]->X, c.x) << c.digit;
    EXPECT_EQ(quiz->DigitButtons[c.digit]->Y, c.y) << c.digit;
  }
  EXPECT_EQ(quiz->ExampleSlots[0]->Value, 9);
  EXPECT_EQ(quiz->ExampleSlots[1]->Value, 2);
  EXPECT_EQ(quiz->ExampleSlots[2]->Value, 3);
}

}  // namespace
