/*
 * Follows the quiz from announcement through question, result and waiting to its end, with the
 * server's family-75 messages as input. Messages change the question's state at once, while steps
 * that depend on time happen when it is painted, so tests advance the clock and then call Paint.
 * The question, the top ten and the rules text are separate windows that the same messages show,
 * fill or hide. Answers also appear as signs over the players, which are looked up by slot.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "characters/FigureSigns.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/CL_Question.h"
#include "net/PayloadCodec.h"
#include "shell/QuizWiring.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace minigames_test {
namespace {

using C = TPayloadCodec;

class QuizTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    CL_PantologyHitParade = std::make_unique<TCL_PantologyHitParade>();
    CL_PantologyDoc = std::make_unique<TCL_PantologyDoc>();
    CL_PantologyHumState = std::make_unique<TCL_PantologyHumState>();
    WireQuiz(*FConnect);
  }
  void TearDown() override {
    // The quiz windows, signs and hooks go first; the base then frees the player and the
    // connection the quiz was wired to.
    FreeQuizForms();
    figure_signs::ClearAll();
    HumManage.reset();
    ItemHooks = {};
    HelpTextRoot.clear();
    PuzzleTest::TearDown();
  }
  // Slot 0 is the player's own sign, and others use the slot that HumManage gives them. The result
  // is null when no sign is up.
  static TLight* Sign(int32_t pick) { return figure_signs::Of(pick)->get(); }
  TCL_Question& Q() { return *CL_PantologyHumState->Question; }
  // Converts the UTF-8 source text to Big5 before encoding it, because the windows' strings are
  // compared in Big5.
  static std::string Str(const std::string& utf8) { return C::WriteStr8(B5(utf8)); }
  void Question() { Receive(75, 1, Str("問題") + Str("甲") + Str("乙") + Str("丙") + Str("丁")); }
  void Paint(int frames = 1) {
    for (int i = 0; i < frames; ++i) CL_PantologyHumState->Question->Paint();
  }
  bool Heard(const std::string& file) const {
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
  }
};

TEST_F(QuizTest, TwoQuickClicksSendOneAnswerMaskedWithTheIdsLowByte) {
  Question();
  ASSERT_EQ(Q().State, TCL_Question::kQuestionOpen);
  EXPECT_TRUE(CL_PantologyHumState->Visible);
  EXPECT_TRUE(CL_PantologyHitParade->Visible);
  EXPECT_EQ(Q().Answers[1], B5("乙"));
  EXPECT_EQ(Q().Countdown, 15);
  Q().ChooseAnswer(3);
  // The first click has already counted as the answer, so this one must neither send nor change
  // anything.
  Q().ChooseAnswer(2);
  // 1005 & 0xFF is 237, and 3 ^ 237 is 238, so the request reads "75/1 238". ChosenAnswer keeps
  // the masked value, while the buttons and the sign use the plain 3.
  const int masked = 3 ^ (1005 & 0xFF);
  EXPECT_EQ(Take(), (std::vector<std::string>{"75/1 " + std::to_string(masked)}));
  EXPECT_EQ(Q().ChosenAnswer, masked);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Q().AnswerButtons[size_t(n - 1)]->Latched, n != 3) << n;
  ASSERT_TRUE(Sign(0));
  EXPECT_EQ(Sign(0)->PictureName, "StandBtn_3");
}

TEST_F(QuizTest, ClicksOutsideAnOpenQuestionSendNothing) {
  Q().ChooseAnswer(1);  // the sample
  Receive(75, 2, Bytes({3}));
  Q().ChooseAnswer(1);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Q().State, TCL_Question::kAnnounced);
}

TEST_F(QuizTest, TheResultIsRightOnlyForTheChosenRightAnswer) {
  struct Case {
    int chosen, right;
    const char* picture;
    const char* sound;
  };
  // Right, wrong, no answer at all, and a right answer of 7. The last is outside 1..4, so it
  // counts as wrong and RightAnswer is stored as 0.
  for (const Case& c :
       {Case{1, 1, "LRight", "sound\\WA0136.OGG"}, Case{2, 1, "LWrong", "sound\\WA0119.OGG"},
        Case{0, 1, "LWrong", "sound\\WA0119.OGG"}, Case{1, 7, "LWrong", "sound\\WA0119.OGG"}}) {
    sounds.clear();
    // Returns to waiting and clears the last answer, so that each case starts with a fresh
    // question.
    Receive(75, 8);
    Question();
    if (c.chosen) Q().ChooseAnswer(c.chosen);
    Receive(75, 4, Bytes({c.right}));
    EXPECT_EQ(Q().State, TCL_Question::kResultShown) << c.chosen;
    EXPECT_EQ(Q().ResultPicture, c.picture) << c.chosen << " " << c.right;
    EXPECT_TRUE(Heard(c.sound)) << c.chosen;
    EXPECT_EQ(Q().RightAnswer, c.right <= 4 ? c.right : 0);
  }
}

TEST_F(QuizTest, AResultOutsideAnOpenQuestionIsIgnored) {
  Receive(75, 4, Bytes({1}));
  EXPECT_EQ(Q().State, TCL_Question::kSample);
  EXPECT_TRUE(sounds.empty());
  Question();
  Receive(75, 4, Bytes({1}));
  // The first result has already closed the question, so the second must not replace the right
  // answer 1.
  Receive(75, 4, Bytes({2}));
  EXPECT_EQ(Q().RightAnswer, 1);
}

TEST_F(QuizTest, TheResultGivesWayToWaitingAfterTwoAndAHalfSecondsAndClearsTheSigns) {
  HumManage = std::make_unique<THumManage>();
  HumManage->ShowPlayer(2001);
  Question();
  Q().ChooseAnswer(1);
  // Another player's answer arrives as an id and the plain number, not masked like the player's
  // own request.
  Receive(75, 3, C::WriteI32(2001) + Bytes({2}));
  const int32_t slot = HumManage->FindHumanSlot(2001);
  ASSERT_TRUE(Sign(slot));
  EXPECT_EQ(Sign(slot)->PictureName, "StandBtn_2");
  Receive(75, 4, Bytes({1}));
  clock.Advance(2400);
  Paint();
  EXPECT_EQ(Q().State, TCL_Question::kResultShown);
  // 2400 + 100 reaches the 2500 milliseconds after which the result gives way and both signs go.
  clock.Advance(100);
  Paint();
  EXPECT_EQ(Q().State, TCL_Question::kWaitingNext);
  EXPECT_FALSE(Sign(0));
  EXPECT_FALSE(Sign(slot));
  EXPECT_FALSE(Q().Answered);
}

TEST_F(QuizTest, OtherAnswersOfNoSignOrAnUnknownPlayerAreIgnored) {
  HumManage = std::make_unique<THumManage>();
  HumManage->ShowPlayer(2001);
  const int32_t slot = HumManage->FindHumanSlot(2001);
  // Answers 0 and 5 have no sign, 3003 is not among the known players, 1005 is the player's own
  // id, and the last body lacks its answer byte.
  for (const std::string& body :
       {C::WriteI32(2001) + Bytes({0}), C::WriteI32(2001) + Bytes({5}), C::WriteI32(3003) + Bytes({1}),
        C::WriteI32(1005) + Bytes({1}), C::WriteI32(2001)})
    Receive(75, 3, body);
  EXPECT_FALSE(Sign(slot));
  EXPECT_FALSE(Sign(0));
}

TEST_F(QuizTest, TheCountdownAnnouncesCountsAndStarts) {
  CL_PantologyDoc->Show();
  Receive(75, 2, Bytes({2}));
  EXPECT_FALSE(CL_PantologyDoc->Visible);
  // The first paint moves the announcement on to counting, before any time has passed.
  Paint();
  EXPECT_EQ(Q().State, TCL_Question::kCounting);
  EXPECT_EQ(Q().Score, 0);
  // The comma keeps both calls inside the loop: each round is one second and one paint. The count
  // of 2 runs out after two rounds, with one sound for each.
  for (int i = 0; i < 2; ++i) clock.Advance(1000), Paint();
  EXPECT_EQ(Q().State, TCL_Question::kStarted);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound\\WA0005.OGG"), 2);
}

TEST_F(QuizTest, TheOpenQuestionsCountdownStopsAtZero) {
  Question();
  // Twenty seconds is more than the countdown of 15. It must stop at 0 without closing the
  // question, so a late answer is still sent.
  for (int i = 0; i < 20; ++i) clock.Advance(1000), Paint();
  EXPECT_EQ(Q().Countdown, 0);
  EXPECT_EQ(Q().State, TCL_Question::kQuestionOpen);
  Q().ChooseAnswer(4);
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(QuizTest, TheEndAddsTwoOrThreeChatLinesAndOverShowsForASecond) {
  Receive(75, 7, C::WriteI32(500) + C::WriteI32(20));
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_EQ(chat[0], "10:" + B5("本次霜垣小百科活動已經結束，\r恭喜你可獲得500經驗值以及20武點"));
  EXPECT_EQ(chat[1], "10:" + B5("繼續以登上百科達人做為奮鬥的目標吧！"));
  EXPECT_EQ(Q().State, TCL_Question::kOver);
  EXPECT_FALSE(Q().QuestionMemo->Visible);
  EXPECT_TRUE(Q().OverMemo->Visible);
  for (TSe_Button* b : Q().AnswerButtons) EXPECT_FALSE(b->Visible);
  clock.Advance(999);
  Paint();
  EXPECT_EQ(Q().State, TCL_Question::kOver);
  clock.Advance(1);
  Paint();
  EXPECT_EQ(Q().State, TCL_Question::kClosed);
  chat.clear();
  // A trailing two-byte item number adds a prize line between the two usual ones, which makes
  // three.
  Receive(75, 7, C::WriteI32(500) + C::WriteI32(20) + C::WriteU16(21186));
  ASSERT_EQ(chat.size(), 3u);
  EXPECT_NE(chat[1].find(B5("請上聚寶閣中的百寶箱領取")), std::string::npos);
  chat.clear();
  // The second number is missing, so the message adds no lines at all, not even for the part that
  // arrived.
  Receive(75, 7, C::WriteI32(500));
  EXPECT_TRUE(chat.empty());
}

TEST_F(QuizTest, WaitingAndTheSampleResetTheQuestion) {
  Question();
  Q().ChooseAnswer(1);
  Receive(75, 5, C::WriteU16(30));
  EXPECT_EQ(Q().Score, 30);
  Receive(75, 8);
  EXPECT_EQ(Q().State, TCL_Question::kWaitingNext);
  EXPECT_EQ(Q().Score, 0);
  EXPECT_FALSE(Q().Answered);
  EXPECT_EQ(Q().Answers[0], "");
  ASSERT_FALSE(Q().QuestionMemo->Lines.empty());
  EXPECT_EQ(Q().QuestionMemo->Lines[0], B5("請靜待下一題開始"));
  // Overwritten so that the title found after 75/9 shows that the sample was really put back.
  CL_PantologyHitParade->Names[1] = "x";
  Receive(75, 9);
  EXPECT_EQ(Q().State, TCL_Question::kSample);
  EXPECT_EQ(Q().Answers[3], B5("明末清初"));
  EXPECT_EQ(CL_PantologyHitParade->Names[1], B5("十全十美"));
  EXPECT_TRUE(CL_PantologyDoc->Visible);
}

TEST_F(QuizTest, TheWindowsSnapBackToTheirPlaces) {
  // Any other place will do: painting must bring the window back to 512 - 220 = 292, worked out
  // from the screen width of 1024 set by the fixture.
  CL_PantologyHumState->SetPosition(3, 300);
  CL_PantologyHumState->Paint();
  EXPECT_EQ(CL_PantologyHumState->X, 1024 / 2 - 220);
  EXPECT_EQ(CL_PantologyHumState->Y, 14);
  CL_PantologyHitParade->SetPosition(3, 300);
  CL_PantologyHitParade->Paint();
  EXPECT_EQ(CL_PantologyHitParade->X, 1024 / 2 - 390);
  EXPECT_EQ(CL_PantologyHitParade->Y, 4);
}

TEST_F(QuizTest, TheTopTenRevealsRowsOneByOneAndEmptyRowsShowTheirTitles) {
  TCL_PantologyHitParade& top = *CL_PantologyHitParade;
  Receive(
      75, 6,
      Bytes({3}) + Str("甲") + C::WriteU16(30) + Str("乙") + C::WriteU16(20) + Str("丙") + C::WriteU16(10));
  EXPECT_EQ(top.RevealRow, 1);
  clock.Advance(150);
  top.Paint();
  EXPECT_EQ(top.RevealRow, 2);
  EXPECT_TRUE(top.NameLights[1]);
  // The light on row 1 comes on before its new name does, so the old text is still there.
  EXPECT_NE(top.Names[1], B5("甲"));
  // With the step above this makes fifteen steps of 150 ms. RevealRow ends at 11, one past the
  // last row, and the lights have gone out by then.
  for (int i = 0; i < 14; ++i) clock.Advance(150), top.Paint();
  EXPECT_EQ(top.RevealRow, 11);
  EXPECT_EQ(top.Names[1], B5("甲"));
  EXPECT_EQ(top.Scores[3], 10);
  for (int r = 4; r <= 10; ++r) {
    EXPECT_EQ(top.Names[size_t(r)], TCL_PantologyHitParade::Title(r)) << r;
    EXPECT_EQ(top.Scores[size_t(r)], 0) << r;
  }
  for (int r = 1; r <= 10; ++r) EXPECT_FALSE(top.NameLights[size_t(r)]) << r;
}

TEST_F(QuizTest, TheTopTenKeepsTenEntriesAndReadsMissingBytesAsZero) {
  std::string body = Bytes({30});
  // The message holds 30 entries but ten are kept; the tenth has i = 9 and so the score 100 - 9 =
  // 91.
  for (int i = 0; i < 30; ++i) body += Str("名") + C::WriteU16(uint16_t(100 - i));
  Receive(75, 6, body);
  EXPECT_EQ(CL_PantologyHitParade->NewScores[10], 91);
  // Two entries are announced, but the data ends in the middle of the first score, so the second
  // name stays empty.
  Receive(75, 6, Bytes({2}) + Str("甲") + Bytes({7}));
  EXPECT_EQ(CL_PantologyHitParade->NewNames[1], B5("甲"));
  EXPECT_EQ(CL_PantologyHitParade->NewScores[1], 7);  // the missing high byte reads as 0
  EXPECT_EQ(CL_PantologyHitParade->NewNames[2], "");
}

TEST_F(QuizTest, ARightClickOnARowOpensItsPrizeBag) {
  std::vector<uint16_t> bags;
  ItemHooks.ShowLuckyBag = [&bags](uint16_t bag) { bags.push_back(bag); };
  TCL_PantologyHitParade& top = *CL_PantologyHitParade;
  top.Show();
  top.Paint();
  // Rows are 27 pixels apart. Row 1 opens bag 21186 and row 10 bag 21177, so the number falls by
  // one for each row down.
  for (int r : {1, 10}) top.RightMouseDown(0, top.X + 30, top.Y + 50 + 27 * r);
  // A click near the window's corner hits no row and must not add a bag.
  top.RightMouseDown(0, top.X + 5, top.Y + 5);
  EXPECT_EQ(bags, (std::vector<uint16_t>{21186, 21177}));
  EXPECT_EQ(top.RowAt(top.X + 28 + 93, top.Y + 49 + 27), 0);
}

TEST_F(QuizTest, TheRulesComeFromTheTextFileAndAMissingFileLeavesThemAsTheyWere) {
  HelpTextRoot = folder.root();
  TSe_Memo& memo = *CL_PantologyDoc->Memo;
  memo.AddLine("kept");
  CL_PantologyDoc->Show();
  ASSERT_EQ(memo.Lines.size(), 1u);
  EXPECT_EQ(memo.Lines[0], "kept");
  // The text is read when the window is shown, so it has to be hidden and shown again to pick up
  // the new file.
  CL_PantologyDoc->Hide();
  const std::string text = "One\r\nTwo\r\n";
  folder.Write("txt/Pantology.txt", {text.begin(), text.end()});
  CL_PantologyDoc->Show();
  // The file's lines replace "kept", and the final line break does not add an empty third line.
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(QuizTest, EnteringTheQuizSceneShowsTheWindowsAndLeavingHidesThem) {
  Enter(2);
  EXPECT_TRUE(CL_PantologyHumState->Visible);
  EXPECT_TRUE(CL_PantologyHitParade->Visible);
  EXPECT_TRUE(CL_PantologyDoc->Visible);
  EXPECT_EQ(Q().State, TCL_Question::kSample);
  Leave(2);
  EXPECT_FALSE(CL_PantologyHumState->Visible);
  EXPECT_FALSE(CL_PantologyHitParade->Visible);
  EXPECT_FALSE(CL_PantologyDoc->Visible);
  // The button sends its request even with the windows hidden. As Take returns this one request,
  // entering and leaving the scene sent nothing themselves.
  CL_PantologyHumState->LeaveButton->OnLeftUp();
  EXPECT_EQ(Take(), (std::vector<std::string>{"75/2"}));
}

}  // namespace
}  // namespace minigames_test
