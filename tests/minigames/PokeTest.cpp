/*
 * Tests the poke board, where a player spends fingers to open holes in 24 boxes of 25 holes. A
 * poke passes local checks, goes out as 88/2 and marks its hole as sent; the result opens the hole
 * and starts the count of prize items still to arrive. Changing the box takes time, and most input
 * is refused until StepMove ends it. The finger shop, the prize help and the text table are tested
 * beside the board, with refusals read from the recorded message boxes and notices.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CoinGameFixture.h"
#include "minigames/JD_Poke.h"
#include "minigames/JD_PokeWindows.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

namespace minigames_test {
namespace {

// The poke board and its finger window with the coin games' hooks recorded: requests as
// "family/sub b ...", message-box lines and notices.
class PokeTest : public CoinGameTest {
 protected:
  void SetUp() override {
    CoinGameTest::SetUp();
    JD_PokeForm = std::make_unique<TJD_PokeForm>();
    JD_BuyFingerForm = std::make_unique<TJD_BuyFingerForm>();
    // Enough fingers for every poke, so that only tests about fingers need to set them.
    poke().Fingers = 10;
  }
  void TearDown() override {
    JD_BuyFingerForm.reset();
    JD_PokeForm.reset();
    CoinGameTest::TearDown();
  }
  TJD_PokeForm& poke() { return *JD_PokeForm; }
  static std::string Sub(std::initializer_list<int> bytes) {
    std::string p;
    for (int b : bytes) p += char(b);
    return p;
  }
};

TEST_F(PokeTest, ArrowsWrapAroundTheGridOfBoxes) {
  // Boxes stand four to a row in six rows. Kinds 1 to 4 mean up, right, down and left: from 6 they
  // lead to 2, 7, 10 and 5. At an edge the move wraps within its own row or column, so right from
  // 4 gives 1 and up from 2 gives 22.
  struct Case {
    int32_t from, kind, to;
  } cases[] = {
      {4, 2, 1},  {1, 4, 4},   {2, 1, 22}, {23, 3, 3},  // the edges named in the rules
      {6, 1, 2},  {6, 2, 7},   {6, 3, 10}, {6, 4, 5},   // inside the grid
      {21, 3, 1}, {24, 2, 21}, {5, 4, 8},  {1, 1, 21},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TJD_PokeForm::NextBox(c.from, c.kind), c.to) << c.from << " kind " << c.kind;
}

TEST_F(PokeTest, APokeSendsBoxHoleAndStakeAndRefusalsSendNothing) {
  poke().Box = 3;
  poke().Poke(7);
  // The numbers are box, hole and stake. The hole stays in the sent state until the result
  // arrives.
  ASSERT_EQ(sent, std::vector<std::string>{"88/2 3 7 1"});
  EXPECT_EQ(poke().HoleState(3, 7), TJD_PokeForm::kSent);
  poke().PokeResult(Sub({2, 3, 7, 5, 0, 1, 1}));
  EXPECT_EQ(poke().HoleState(3, 7), TJD_PokeForm::kOpen);
  EXPECT_TRUE(poke().Holes[7]->Opened);

  struct Case {
    const char* name;
    bool doubleOn, doublePrizes;
    uint16_t fingers;
    int32_t free, hole;
    std::string text;
  };
  // A double stake costs two fingers, so one is too few. It also doubles the slots needed, and
  // doubled prizes double them again: 2 x 2 = 4, one more than the 3 free.
  const Case cases[] = {
      {"an open hole", false, false, 10, 10, 7, B5("已被開獎過,請選擇其他格子!")},
      {"double with one finger", true, false, 1, 10, 8, B5("請確認幸運指是否足夠!")},
      {"doubled prizes and double stake need four slots", true, true, 10, 3, 8,
       rtl::Format(B5("請先整理%d格物品欄空間再開始遊戲!"), 4)},
      {"no finger", false, false, 0, 10, 8, B5("請確認幸運指是否足夠!")},
  };
  for (const Case& c : cases) {
    Clear();
    poke().DoubleOn = c.doubleOn;
    poke().DoublePrizes = c.doublePrizes;
    poke().Fingers = c.fingers;
    freeSlots = c.free;
    poke().Poke(c.hole);
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0], c.text) << c.name;
    EXPECT_TRUE(sent.empty()) << c.name;
  }
  Clear();
  poke().DoubleOn = poke().DoublePrizes = true;
  poke().Fingers = 10;
  // Exactly four free slots are enough. Hole 8 can still be poked because the refusals above left
  // it closed.
  freeSlots = 4;
  poke().Poke(8);
  EXPECT_EQ(sent, std::vector<std::string>{"88/2 3 8 2"});
  EXPECT_EQ(poke().NeedSlots, 4);
}

TEST_F(PokeTest, DuringTheBoxChangePokesMovesAndDoubleAreRefused) {
  poke().MoveBox(2);
  EXPECT_EQ(poke().Box, 2);
  // The first step only notes the start time, so the 300 ms run from 1000: the change still lasts
  // at 1299 and ends at 1300.
  poke().StepMove(1000);
  Clear();
  poke().Poke(1);
  poke().MoveBox(1);
  poke().ToggleDouble();
  // Each of the three refused actions shows its own message.
  EXPECT_EQ(shown, std::vector<std::string>(3, B5("換盒中請稍候!")));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(poke().Box, 2);
  EXPECT_FALSE(poke().DoubleOn);
  poke().StepMove(1299);
  EXPECT_TRUE(poke().Moving);
  poke().StepMove(1300);
  EXPECT_FALSE(poke().Moving);
  poke().ToggleDouble();
  EXPECT_TRUE(poke().DoubleOn);
  EXPECT_TRUE(poke().DoubleButton->Latched);
}

TEST_F(PokeTest, MovingAwayDropsUnansweredPokesAndKeepsOpenHoles) {
  poke().Poke(1);
  poke().PokeResult(Sub({2, 1, 1, 5, 0, 1, 1}));
  // Hole 2 gets no result before the box changes, while hole 1 is already open.
  poke().Poke(2);
  poke().MoveBox(3);
  // Finishes the change; otherwise the move back would be refused.
  poke().StepMove(0);
  poke().StepMove(300);
  poke().MoveBox(1);
  EXPECT_EQ(poke().Box, 1);
  EXPECT_EQ(poke().HoleState(1, 1), TJD_PokeForm::kOpen);
  EXPECT_EQ(poke().HoleState(1, 2), TJD_PokeForm::kClosed);
  // The hole buttons are shared by all boxes, so they must be set again from the stored states on
  // return.
  EXPECT_TRUE(poke().Holes[1]->Opened);
  EXPECT_FALSE(poke().Holes[2]->Opened);
}

TEST_F(PokeTest, BadResultsAreDroppedAndPrizeItemsAreCounted) {
  // Boxes run from 1 to 24 and holes from 1 to 25; both ends are passed by one here, and the last
  // message is too short.
  for (const std::string& bad :
       {Sub({2, 0, 1, 5, 0, 1, 1}), Sub({2, 25, 1, 5, 0, 1, 1}), Sub({2, 1, 0, 5, 0, 1, 1}),
        Sub({2, 1, 26, 5, 0, 1, 1}), Sub({2, 1, 1, 5})}) {
    poke().PokeResult(bad);
    EXPECT_FALSE(poke().PrizePending);
  }
  poke().DoublePrizes = true;
  // Box 24, hole 25 is the last valid pair. The final byte 2 with doubled prizes gives 2 x 2 = 4
  // expected items, and the prize stays pending until the fourth is counted.
  poke().PokeResult(Sub({2, 24, 25, 5, 0, 1, 2}));
  EXPECT_EQ(notices, std::vector<std::string>{B5("恭喜您獲得雙倍獎勵!")});
  EXPECT_EQ(poke().HoleState(24, 25), TJD_PokeForm::kOpen);
  EXPECT_EQ(poke().PrizeItemsExpected, 4);
  for (int i = 0; i < 3; ++i) poke().CountPrizeItem();
  EXPECT_TRUE(poke().PrizePending);
  poke().CountPrizeItem();
  EXPECT_FALSE(poke().PrizePending);
  EXPECT_EQ(poke().PrizeItemsExpected, 0);
}

TEST_F(PokeTest, NoticesResetsAndTheDoubledPrizeSwitch) {
  poke().Poke(4);
  // Notice 3 reports missing slots, here 2, and gives the waiting hole back so it can be poked
  // again.
  poke().ServerNotice(Sub({3, 3, 2}));
  EXPECT_EQ(poke().HoleState(1, 4), TJD_PokeForm::kClosed);
  EXPECT_EQ(notices.back(), rtl::Format(B5("請先整理%d格物品欄空間再開始遊戲!"), 2));
  // The text starts after four bytes that follow the notice code, and goes to the chat.
  poke().ServerNotice(Sub({3, 1, 9, 0, 0, 0, 'w', 'o', 'n'}));
  EXPECT_EQ(chat, std::vector<std::string>{"won"});
  // Notice 2 blocks poking until the board is shown again; Show clears the flag and closes the
  // holes.
  poke().ServerNotice(Sub({3, 2}));
  Clear();
  poke().Poke(4);
  EXPECT_EQ(shown, std::vector<std::string>{B5("大獎更新,請重開介面!")});
  poke().PokeResult(Sub({2, 1, 5, 5, 0, 1, 1}));
  poke().Show();
  EXPECT_EQ(poke().HoleState(1, 5), TJD_PokeForm::kClosed);
  EXPECT_FALSE(poke().PrizeUpdated);
  // The reset also reaches box 9, which is not the one on screen.
  poke().PokeResult(Sub({2, 9, 9, 5, 0, 1, 1}));
  poke().GrandPrizeReset(Sub({7}));
  EXPECT_EQ(poke().HoleState(9, 9), TJD_PokeForm::kClosed);
  // 0 switches doubling on and 1 switches it off. The value 7 is tried after each and must leave
  // the setting as it was.
  for (const auto& [value, on] :
       std::vector<std::pair<int, bool>>{{0, true}, {7, true}, {1, false}, {7, false}}) {
    poke().SetDoublePrizes(Sub({6, value}));
    EXPECT_EQ(poke().DoublePrizes, on) << value;
  }
  // The count is two bytes, low byte first: 0x012C is 300.
  poke().SetFingers(Sub({4, 0x2C, 0x01}));
  EXPECT_EQ(poke().Fingers, 300);
}

TEST_F(PokeTest, TheFingerWindowClampsToOneHundredAndChecksTheSilver) {
  TJD_BuyFingerForm& buy = *JD_BuyFingerForm;
  // With 98 fingers owned only 2 fit under the limit of 100, so the typed 5 is cut to 2.
  poke().Fingers = 98;
  buy.CountEditor->SetText("5");
  buy.ClampCount(buy.TypedCount());
  EXPECT_EQ(shown, std::vector<std::string>{B5("幸運指數量超過上限!")});
  EXPECT_EQ(buy.CountEditor->GetText(), "2");
  poke().Fingers = 0;
  buy.CountEditor->SetText("10");
  buy.Show();
  // Ten fingers cost 30 silver. With 29 the window stays open for another try; with 30 it sends
  // the request, closes and sets the editor back to 1.
  silver = 29;
  buy.Buy();
  EXPECT_EQ(notices, std::vector<std::string>{B5("伺服器官銀不足")});
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(buy.Visible);
  silver = 30;
  buy.Buy();
  EXPECT_EQ(sent, std::vector<std::string>{"88/3 10"});
  EXPECT_FALSE(buy.Visible);
  EXPECT_EQ(buy.CountEditor->GetText(), "1");
}

TEST_F(PokeTest, ThePrizeTableReadsHoleTxtOnceAndStaysEmptyWithoutIt) {
  // The process id keeps test runs at the same time out of each other's folders.
  const auto base = std::filesystem::temp_directory_path() / ("poke_" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "empty" / "txt");
  std::filesystem::create_directories(base / "full" / "txt");
  std::ofstream(base / "full" / "txt" / "Hole.txt") << "first\r\nsecond\r\n";
  // Each line is followed by a bar, so "|" stands for one empty line, the result when the file is
  // absent.
  const auto text = [](const TSky_PokeAwardHelp& table) {
    std::string all;
    for (const std::string& line : table.Lines->Lines) all += line + "|";
    return all;
  };
  EXPECT_EQ(text(TSky_PokeAwardHelp((base / "empty").string())), "|");
  EXPECT_EQ(text(TSky_PokeAwardHelp((base / "full").string())), "first|second|");
  std::filesystem::remove_all(base);
}

TEST_F(PokeTest, EveryWindowPaintsAndHidingTheBoardHidesTheOthers) {
  // The fixture does not create the help window, so this test makes it and must release it at the
  // end.
  JD_PokeHelp = std::make_unique<TJD_PokeHelp>();
  poke().SetPrizes(Sub({1, 1, 0, 1, 2, 0, 3}));
  poke().Show();
  EXPECT_TRUE(JD_PokeHelp->Visible);
  JD_BuyFingerForm->Show();
  // Starts a box change, so the board is painted while it is moving.
  poke().MoveBox(2);
  for (TSe_Form* f : std::initializer_list<TSe_Form*>{&poke(), JD_PokeHelp.get(), JD_BuyFingerForm.get()})
    f->Render(input());
  poke().Hide();
  EXPECT_FALSE(JD_PokeHelp->Visible);
  EXPECT_FALSE(JD_BuyFingerForm->Visible);
  JD_PokeHelp.reset();
}

}  // namespace
}  // namespace minigames_test
