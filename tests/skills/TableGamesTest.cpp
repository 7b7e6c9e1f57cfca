/*
 * Plays the table games without a server: SportManage creates the manager for a kind, the test
 * hands that manager reply payloads and moves the clocks by hand, and the sent requests, shown
 * messages and booked money are compared. Managers and windows are global pointers, so the windows
 * are built before SportManage and freed after it. The dice game is a state machine advanced by
 * Tick and Draw, while the three-dice and machine games run their animations in Draw. The fixtures
 * derived from the common one start their game in SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "characters/Light.h"
#include "characters/Player.h"
#include "minigames/LottoForms.h"
#include "minigames/LottoManager.h"
#include "minigames/MachineManager.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/SBDManager.h"
#include "minigames/ShiBaDoForms.h"
#include "minigames/SportDemo.h"
#include "minigames/SportManage.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "shell/MainInputHooks.h"
#include "shell/TableGameWiring.h"
#include "support/SentRequestsFixture.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace skills_test {
namespace {

using C = TPayloadCodec;

// Starts with the family and sub bytes. The handlers and RevMsg take the payload without the
// family, which is why callers cut the first byte with substr(1).
std::string Message(uint8_t family, uint8_t sub, const std::string& fields = {}) {
  return std::string{char(family), char(sub)} + fields;
}

// The table games with their windows, a recording message box, a player with money and the sent
// requests; the money booked through 26/1 and 26/2 is recorded as signed amounts.
class TableGameTest : public testsupport::TableMoneyTest {
 protected:
  void SetUp() override {
    TableMoneyTest::SetUp();
    Player->Gold = 5000;
    RE_BackGround = std::make_unique<TRE_BackGround>();
    RE_BiDaXiaoHelp = std::make_unique<TRE_BiDaXiaoHelp>();
    RE_Bet = std::make_unique<TRE_Bet>();
    MR_ShiBaDouHelp = std::make_unique<TMR_ShiBaDouHelp>();
    StakesMoeny = std::make_unique<TStakesMoeny>();
    ShiBaDoMain = std::make_unique<TShiBaDoMain>();
    MR_LottoHelp = std::make_unique<TMR_LottoHelp>();
    LottoMain = std::make_unique<TLottoMain>();
    LottoMachineMain = std::make_unique<TLottoMachineMain>();
    SportManage = std::make_unique<TSportManage>();
  }
  void TearDown() override {
    SportManage.reset();
    FreeTableGameForms();
    TableMoneyTest::TearDown();
  }
  // Frames of the dice game, each 40 ms after the last.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Two clocks move together: Advance counts milliseconds and Now counts days, so 40 ms is 40
      // / 86400000 of a day. Moving just one would leave timers that read the other standing
      // still.
      clock.Advance(40);
      clock.SetNow(clock.Now() + 40.0 / 86400000.0);
      RE_BiDaXiao->Tick();
      RE_BiDaXiao->Draw();
    }
  }
  void DiceUntil(uint8_t state) {
    // At most 200 frames, 8 seconds of game time, so a state that is not reached fails the test
    // instead of hanging it. A failed ASSERT returns from this helper alone; the calling test goes
    // on.
    for (int i = 0; i < 200 && RE_BiDaXiao->State != state; ++i) Frames(1);
    ASSERT_EQ(RE_BiDaXiao->State, state);
  }
  bool Shown(const char* utf8) const {
    return std::find(box->shown.begin(), box->shown.end(), B5(utf8)) != box->shown.end();
  }
  // A dice round up to the result: stake, side, the bet sent.
  void BetOn(uint8_t side, int32_t stake) {
    SportManage->StartGame(TSportManage::kDice);
    DiceUntil(TRE_BiDaXiao::kBetting);
    RE_BiDaXiao->Stake = stake;
    RE_BiDaXiao->ChooseSide(side);
    Frames(2);
  }

};

TEST_F(TableGameTest, TheSwitchboardMakesOnlyTheGamesOfItsKinds) {
  struct Case {
    uint8_t kind;
    uint8_t kept;
    bool playing;
  } cases[] = {{5, 0, false}, {200, 0, false},  {1, 1, false}, {2, 2, true},  {4, 4, true},
               {6, 6, false}, {255, 255, true}, {8, 8, false}, {12, 0, false}};
  // Kinds 5, 200 and 12 make no game. Kinds 1, 6 and 8 are kept without counting as playing, while
  // MouseHeld is true for each kept kind.
  for (const Case& c : cases) {
    SportManage->StartGame(c.kind);
    EXPECT_EQ(SportManage->Kind, c.kept) << int(c.kind);
    EXPECT_EQ(SportManage->IsPlaying(), c.playing) << int(c.kind);
    EXPECT_EQ(SportManage->MouseHeld(), c.kept != 0) << int(c.kind);
    SportManage->EndGame();
    EXPECT_EQ(SportManage->Kind, 0);
    EXPECT_FALSE(RE_BiDaXiao || SBDManager || LottoManager || MachineManager || SportDemo) << int(c.kind);
  }
  SportManage->EndGame();  // no game: nothing
  EXPECT_EQ(SportManage->Kind, 0);
}

TEST_F(TableGameTest, TheDemoDrawsEveryFrameAndTheDiceTakeNoSurfaceClicks) {
  SportManage->StartGame(TSportManage::kDemo);
  ASSERT_TRUE(SportDemo);
  EXPECT_EQ(SportDemo->Figure->ScreenX, 300);
  EXPECT_EQ(SportDemo->Figure->TargetY, 300);
  SportManage->Tick();
  SportManage->Draw();
  SportManage->DrawOverlay();
  SportManage->EndGame();
  SportManage->StartGame(TSportManage::kDice);
  SportManage->MouseDown(0, 0, 200, 350);
  SportManage->Click();
  EXPECT_EQ(RE_BiDaXiao->Side, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(TableGameTest, RoutesReachTheRunningGameAndDropOthers) {
  WireTableGames(*FConnect);
  FConnect->RevMsg(57, Message(57, 3, "\x01").substr(1));
  ASSERT_EQ(box->shown.size(), 1u);
  EXPECT_EQ(box->shown[0], B5("目前禁止此功能"));
  EXPECT_EQ(box->durations[0], 1200);
  // No dice game is running, so the result is logged and dropped instead of reaching a null
  // manager.
  FConnect->RevMsg(58, Message(58, 1, std::string("\x02\x03\x04\x01", 4) + C::WriteI32(300)).substr(1));
  EXPECT_TRUE(Memo1.Contains("TRE_BiDaXiao.HandleResult: no game running"));
  // 57/1 carries the kind of game to open, here 6 for the machine; 57/2 further down closes it
  // again.
  FConnect->RevMsg(57, Message(57, 1, std::string("\x06", 1)).substr(1));
  ASSERT_TRUE(MachineManager);
  FConnect->RevMsg(61, Message(61, 9, std::string("\x01\x02\x03\x04\x05\x06", 6)).substr(1));
  EXPECT_EQ(MachineManager->Drawn[6], 6);
  FConnect->RevMsg(61, Message(61, 5, std::string("\x03", 1)).substr(1));
  EXPECT_TRUE(Shown("本期樂透你沒中獎"));
  FConnect->RevMsg(57, Message(57, 2).substr(1));
  EXPECT_EQ(SportManage->Kind, 0);
  EXPECT_FALSE(MachineManager);
  // The input hooks are global and are cleared so that nothing wired here lasts into the next
  // test.
  MainInputHooks = TMainInputHooks{};
}

TEST_F(TableGameTest, DiceStakesAreCheckedAgainstLimitsAndMoney) {
  struct Case {
    int64_t stake;
    int32_t money;
    const char* refusal;
  } cases[] = {{0, 5000, "請重設定賭金"}, {1001, 5000, "請重設定賭金"}, {1000, 9999500, "賭金太多"},
               {600, 500, "現金不足!"},   {300, 5000, nullptr},         {1000, 8999999, nullptr}};
  SportManage->StartGame(TSportManage::kDice);
  // The stake must lie within the table's limits, be covered by the money and leave room for a
  // win: 1000 on 9999500 would make 10000500 and is refused.
  for (const Case& c : cases) {
    box->shown.clear();
    Player->Gold = c.money;
    RE_BiDaXiao->Tick();
    EXPECT_EQ(RE_BiDaXiao->CheckStake(c.stake), c.refusal == nullptr) << c.stake;
    if (c.refusal) {
      ASSERT_EQ(box->shown.size(), 1u);
      EXPECT_EQ(box->shown[0], B5(c.refusal));
    } else {
      EXPECT_TRUE(box->shown.empty());
    }
  }
}

TEST_F(TableGameTest, TheStakeDialogStepsByTenWithinTheMoney) {
  Player->Gold = 500;
  SportManage->StartGame(TSportManage::kDice);
  RE_BiDaXiao->Tick();
  RE_Bet->Show();
  EXPECT_EQ(RE_Bet->AmountBox->GetText(), "10");
  RE_Bet->StepDown();
  EXPECT_EQ(RE_Bet->AmountBox->GetText(), "10");
  // Stepping up adds 10 but stops at the money held: 495 + 10 = 505 becomes 500. Stepping down
  // stops at 10.
  RE_Bet->AmountBox->SetText("495");
  RE_Bet->StepUp();
  EXPECT_EQ(RE_Bet->AmountBox->GetText(), "500");
  RE_Bet->Confirm();  // not betting yet
  EXPECT_EQ(RE_BiDaXiao->Stake, 0);
  DiceUntil(TRE_BiDaXiao::kBetting);
  RE_Bet->AmountBox->SetText("300");
  RE_Bet->Confirm();
  EXPECT_EQ(RE_BiDaXiao->Stake, 300);
  EXPECT_FALSE(RE_Bet->Visible);
  RE_Bet->Show();
  EXPECT_EQ(RE_Bet->AmountBox->GetText(), "300");
}

TEST_F(TableGameTest, AWonDiceRoundSendsTheBetAnnouncesAndBooksThePrize) {
  BetOn(2, 300);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x3A\x02", 2) + C::WriteI32(300));
  EXPECT_TRUE(Shown("開！"));
  RE_BiDaXiao->Leave();  // refused while the bet is under way
  EXPECT_EQ(RE_BiDaXiao->State, TRE_BiDaXiao::kOpen);
  // The fields are three dice, the win flag and the prize. 2 + 3 + 4 = 9 is announced as small;
  // the verdict appears before the money is booked, which has happened by the count-down.
  RE_BiDaXiao->HandleResult(Message(58, 1, std::string("\x02\x03\x04\x01", 4) + C::WriteI32(300)).substr(1));
  EXPECT_EQ(RE_BiDaXiao->DiceSum, 9);
  DiceUntil(TRE_BiDaXiao::kVerdict);
  EXPECT_TRUE(Shown("9點，小！"));
  EXPECT_TRUE(booked.empty());
  DiceUntil(TRE_BiDaXiao::kCountDown);
  EXPECT_EQ(booked, std::vector<int32_t>{300});
  EXPECT_EQ(RE_BiDaXiao->Shown, 300);
  RE_BiDaXiao->Leave();
  EXPECT_EQ(RE_BiDaXiao->State, TRE_BiDaXiao::kCountDown);
}

TEST_F(TableGameTest, TheResultPullsApartDiceThatCoverEachOther) {
  struct Place {
    int32_t x, y;
  };
  // Dice 48 x 40 thrown where one would hide another; each row: the three places before the result.
  const std::array<std::array<Place, 3>, 3> throws = {{
      {{{400, 215}, {405, 220}, {395, 210}}},  // all on one spot
      {{{380, 200}, {410, 205}, {395, 230}}},  // half over each other
      {{{370, 195}, {430, 235}, {400, 215}}},  // the third between the first two
  }};
  // Two dice overlap when they are nearer than 48 across and 40 down at once, so a gap on one axis
  // suffices. In the last row the third die, 30 and 20 from each of the others, covers both, and
  // moving it off one must not put it on the other.
  for (const auto& places : throws) {
    BetOn(2, 10);
    for (size_t i = 0; i < 3; ++i) {
      TLight& die = *RE_BiDaXiao->DieSprite[i];
      die.X = places[i].x;
      die.Y = places[i].y;
      die.FrameWidth = 48;
      die.FrameHeight = 40;
    }
    RE_BiDaXiao->HandleResult(Message(58, 1, std::string("\x02\x03\x04\x01", 4) + C::WriteI32(10)).substr(1));
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = i + 1; j < 3; ++j) {
        const TLight& a = *RE_BiDaXiao->DieSprite[i];
        const TLight& b = *RE_BiDaXiao->DieSprite[j];
        EXPECT_TRUE(std::abs(a.X - b.X) >= 48 || std::abs(a.Y - b.Y) >= 40)
            << places[0].x << ": dice " << i << " and " << j << " at " << a.X << "," << a.Y << " and " << b.X << ","
            << b.Y;
      }
  }
}

TEST_F(TableGameTest, ALostRoundBooksTheLossAndThePlateDropsToZero) {
  BetOn(1, 300);
  RE_BiDaXiao->HandleResult(Message(58, 1, std::string("\x06\x06\x06\x00", 4) + C::WriteI32(300)).substr(1));
  DiceUntil(TRE_BiDaXiao::kVerdict);
  EXPECT_TRUE(Shown("18點，大！"));
  DiceUntil(TRE_BiDaXiao::kCountDown);
  EXPECT_EQ(booked, std::vector<int32_t>{-300});
  // The plate shows the loss for a frame and then falls straight to 0, without stepping through
  // the amounts between.
  Frames(1);
  EXPECT_EQ(RE_BiDaXiao->Shown, -300);
  Frames(1);
  EXPECT_EQ(RE_BiDaXiao->Shown, 0);
  DiceUntil(TRE_BiDaXiao::kBetting);
}

TEST_F(TableGameTest, LeavingBooksAPendingPrizeFirstThenAsksToLeave) {
  SportManage->StartGame(TSportManage::kDice);
  DiceUntil(TRE_BiDaXiao::kBetting);
  // A result is planted that has not been booked. Leaving must still book it, besides sending 57/1
  // and clearing Active. The farewell is held back in this case and appears in the second game,
  // where nothing was pending.
  RE_BiDaXiao->Won = 1;
  RE_BiDaXiao->Prize = 100;  // a result not booked yet
  RE_BiDaXiao->Leave();
  Frames(1);
  EXPECT_EQ(booked, std::vector<int32_t>{100});
  EXPECT_EQ(RE_BiDaXiao->Active, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x39\x01", 2));
  EXPECT_FALSE(Shown("謝謝光臨!"));
  SportManage->EndGame();
  SportManage->StartGame(TSportManage::kDice);
  RE_BiDaXiao->Leave();
  Frames(1);
  EXPECT_TRUE(Shown("謝謝光臨!"));
}

TEST_F(TableGameTest, LeavingIsRefusedWhileTheBetIsUnderWayOrCountsDown) {
  SportManage->StartGame(TSportManage::kDice);
  for (uint8_t state : {0, 1, 4, 5, 6, 7, 9, 12}) {
    // State is overwritten each round, so a successful leave does not carry over. States 0, 1 and
    // 9 may leave; the others tried, from 4 up, are refused.
    RE_BiDaXiao->State = state;
    RE_BiDaXiao->Leave();
    const bool refused = state >= 4 && state != 9;
    EXPECT_EQ(RE_BiDaXiao->State, refused ? state : uint8_t{TRE_BiDaXiao::kLeaving}) << int(state);
  }
}

TEST_F(TableGameTest, ABadResultIsDroppedAndDiceThatAreNoFaceShowNothing) {
  SportManage->StartGame(TSportManage::kDice);
  RE_BiDaXiao->HandleResult(std::string("\x01\x02\x03", 3));
  EXPECT_EQ(RE_BiDaXiao->State, TRE_BiDaXiao::kReset);
  // Dice of 0 and 7 get picture 0 while the valid third die gets its own; the game still goes on
  // to kCupUp.
  RE_BiDaXiao->HandleResult(Message(58, 1, std::string("\x00\x07\x03\x01", 4) + C::WriteI32(10)).substr(1));
  EXPECT_EQ(RE_BiDaXiao->DieSprite[0]->Number, 0);
  EXPECT_EQ(RE_BiDaXiao->DieSprite[1]->Number, 0);
  EXPECT_EQ(RE_BiDaXiao->DieSprite[2]->Number, 10252);
  EXPECT_EQ(RE_BiDaXiao->State, TRE_BiDaXiao::kCupUp);
}

TEST_F(TableGameTest, ChipsFollowTheAmount) {
  // 300 gives 2 chips and 301 already 3. The sign is ignored, so -300 also gives 2, and amounts
  // outside the range, such as 9 and 1001, give none.
  const std::pair<int64_t, int> cases[] = {{9, 0},   {10, 1},  {99, 1},   {100, 2},  {300, 2}, {301, 3},
                                           {500, 3}, {999, 4}, {1000, 5}, {-300, 2}, {1001, 0}};
  for (const auto& [amount, chips] : cases) EXPECT_EQ(TRE_BiDaXiao::ChipCount(amount), chips) << amount;
}

class ThreeDiceTest : public TableGameTest {
 protected:
  void SetUp() override {
    TableGameTest::SetUp();
    SportManage->StartGame(TSportManage::kThreeDice);
  }
  // Runs 200 draws of 100 ms, 20 seconds, on the day clock alone, which is enough for the rolling
  // dice to come to rest.
  void Settle() {
    for (int i = 0; i < 200; ++i) {
      clock.SetNow(clock.Now() + 100.0 / 86400000.0);
      SBDManager->Draw();
    }
  }
};

TEST_F(ThreeDiceTest, ThrowsAreCheckedBefore59Of1GoesOut) {
  struct Case {
    int32_t money;
    int32_t stake;
    uint8_t turn;
    const char* refusal;  // nullptr: sent; "" nothing at all
  } cases[] = {{5000, 500, 1, ""},
               {5000, 0, 2, "請從新下注"},
               {50000, 20000, 2, "請從新下注"},
               {99, 100, 2, "你身上金錢不足喔!"},
               {300, 500, 2, "賭金不夠喔！少下點吧！"},
               {9999700, 100, 2, "金錢超過最大上限"},
               {9999000, 100, 2, nullptr}};
  // A throw outside the player's turn is ignored without a word. 99 is below the smallest stake of
  // 100, whereas 300 falls short of the chosen 500 and gets a different message. Stake and turn
  // are set directly for each case.
  for (const Case& c : cases) {
    sent.clear();
    box->shown.clear();
    Player->Gold = c.money;
    SBDManager->Stake = c.stake;
    SBDManager->Turn = c.turn;
    SBDManager->Throw();
    if (c.refusal == nullptr) {
      ASSERT_EQ(sent.size(), 1u) << c.money;
      EXPECT_EQ(sent[0], std::string("\x3B\x01", 2) + C::WriteI32(c.stake));
    } else {
      EXPECT_TRUE(sent.empty()) << c.money;
      if (*c.refusal) {
        ASSERT_EQ(box->shown.size(), 1u);
        EXPECT_EQ(box->shown[0], B5(c.refusal));
      } else {
        EXPECT_TRUE(box->shown.empty());
      }
    }
  }
}

TEST_F(ThreeDiceTest, NoPointShowsTheThrowButtonAgainOnceTheDiceSettle) {
  // After the sub byte come three dice and the point; 0 means no point. The button stays hidden
  // until the dice rest, and then returns because the player throws again.
  SBDManager->HandleThrow(Message(59, 2, std::string("\x01\x03\x05\x00", 4)).substr(1));
  EXPECT_TRUE(Shown("玩家擲骰!"));
  EXPECT_FALSE(ShiBaDoMain->ThrowButton->Visible);
  EXPECT_EQ(SBDManager->Busy, 1);
  Settle();
  EXPECT_EQ(SBDManager->DieStep[2], 5);
  EXPECT_TRUE(ShiBaDoMain->ThrowButton->Visible);
}

TEST_F(ThreeDiceTest, TheHouseThrowKeepsThePlayersDiceAndTheResultShowsTheAmount) {
  SBDManager->Stake = 500;
  SBDManager->HandleThrow(Message(59, 2, std::string("\x02\x02\x05\x05", 4)).substr(1));
  Settle();
  EXPECT_FALSE(ShiBaDoMain->ThrowButton->Visible);  // the player has a point
  // 59/1 with 1 hands the turn to the house. Throws is indexed by turn, so the player's point 5
  // stays in entry 2 while the house gets entry 1.
  SBDManager->SetTurn(Message(59, 1, "\x01").substr(1));
  SBDManager->HandleThrow(Message(59, 2, std::string("\x03\x03\x01\x01", 4)).substr(1));
  EXPECT_TRUE(Shown("電腦擲骰!"));
  EXPECT_EQ(SBDManager->ShowPlayerDice, 1);
  EXPECT_EQ(SBDManager->Throws[2].Point, 5);
  EXPECT_EQ(SBDManager->Throws[1].Point, 1);
  SBDManager->HandleResult(Message(59, 3, "\x02").substr(1));
  // Result 2 shows twice the stake: 2 x 500 = 1000. The unknown code 9 further down leaves Result
  // as it was.
  EXPECT_EQ(SBDManager->ResultAmount, 1000);
  EXPECT_EQ(SBDManager->Busy, 0);
  EXPECT_TRUE(ShiBaDoMain->ThrowButton->Visible);
  SBDManager->HandleResult(Message(59, 3, "\x09").substr(1));
  EXPECT_EQ(SBDManager->Result, 2);
}

TEST_F(ThreeDiceTest, TheStakeDialogTakesOneHundredToTenThousand) {
  struct Case {
    const char* typed;
    const char* said;
    int32_t stake;
  } cases[] = {{"abc", nullptr, 0},
               {"50", "賭金下限為100金", 0},
               {"20000", "賭金上限為10000金", 0},
               {"6000", "你身上金錢不足喔!", 0},
               {"800", nullptr, 800}};
  // Text that is no number keeps the dialog open with 0 in the box; the refused amounts close it
  // and leave Stake at 0. 6000 lies within the limits but exceeds the 5000 held.
  for (const Case& c : cases) {
    box->shown.clear();
    SBDManager->Stake = 0;
    StakesMoeny->Show();
    EXPECT_EQ(StakesMoeny->AmountBox->GetText(), "100");
    StakesMoeny->AmountBox->SetText(c.typed);
    StakesMoeny->Confirm();
    EXPECT_EQ(SBDManager->Stake, c.stake) << c.typed;
    if (c.said) {
      ASSERT_EQ(box->shown.size(), 1u);
      EXPECT_EQ(box->shown[0], B5(c.said));
    }
    EXPECT_EQ(StakesMoeny->Visible, std::string(c.typed) == "abc") << c.typed;
    if (StakesMoeny->Visible) {
      EXPECT_EQ(StakesMoeny->AmountBox->GetText(), "0");
    }
  }
}

class LottoTest : public TableGameTest {
 protected:
  void SetUp() override {
    TableGameTest::SetUp();
    SportManage->StartGame(TSportManage::kLotto);
  }
  // A 61/1 payload without its family byte: the state, then five numbers, of which the first is
  // chosen so that tickets can be told apart.
  std::string Ticket(uint8_t state, uint8_t a) {
    return Message(61, 1, std::string{char(state), char(a), 2, 3, 4, 5}).substr(1);
  }
};

TEST_F(LottoTest, PicksToggleUpToFiveAndRandomPicksDiffer) {
  for (int n : {3, 9, 17, 25, 42}) LottoManager->TogglePick(n);
  EXPECT_EQ(LottoManager->PickCount, 5);
  LottoManager->TogglePick(8);
  EXPECT_TRUE(Shown("你選了太多號碼了!"));
  // 17 was the third pick. Taking it out leaves a gap in place 3 that the next pick fills, so the
  // other places do not shift. 0 and 43 lie outside 1 to 42 and are ignored.
  LottoManager->TogglePick(17);
  EXPECT_EQ(LottoManager->PickCount, 4);
  LottoManager->TogglePick(8);
  EXPECT_EQ(LottoManager->Picks[3], 8);
  LottoManager->TogglePick(0);
  LottoManager->TogglePick(43);
  EXPECT_EQ(LottoManager->PickCount, 5);
  for (int round = 0; round < 50; ++round) {
    LottoManager->RandomPick();
    std::set<int> numbers(LottoManager->Picks.begin() + 1, LottoManager->Picks.end());
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_GE(*numbers.begin(), 1);
    EXPECT_LE(*numbers.rbegin(), 42);
  }
}

TEST_F(LottoTest, TheMouseHoversAndPicksBallsOfTheGrid) {
  LottoManager->HitBall(130, 190);  // ball 1, no picture: not opaque
  EXPECT_EQ(LottoManager->HoverCol, 0);
  LottoManager->HitBall(250, 350);  // row 5, column 4: no ball there
  EXPECT_EQ(LottoManager->HoverCol, 4);
  EXPECT_EQ(LottoManager->HoverRow, 5);
  LottoManager->MouseDown(0, 0, 250, 350);
  EXPECT_EQ(LottoManager->PickCount, 0);
  LottoManager->HitBall(600, 190);
  EXPECT_EQ(LottoManager->HoverRow, 0);
}

TEST_F(LottoTest, TicketsCountPastTwentyButOnlyTwentyAreKeptAndBuyingStops) {
  for (int i = 1; i <= 21; ++i) LottoManager->RevDrawStep(Ticket(1, uint8_t(i)));
  EXPECT_EQ(LottoManager->TicketCount, 21);
  // Entry 19 still holds the twentieth ticket: the next one was counted but not stored over it.
  EXPECT_EQ(LottoManager->Tickets[19][0], 20);
  // 21 + 300 would be 321; the count stops at 255 instead of wrapping.
  for (int i = 0; i < 300; ++i) LottoManager->RevDrawStep(Ticket(1, 7));
  EXPECT_EQ(LottoManager->TicketCount, 255);
  LottoManager->RandomPick();
  LottoMain->Bet();
  EXPECT_TRUE(Shown("最大上限囉已經不能再買了!"));
  EXPECT_EQ(LottoManager->PickCount, 5);
}

TEST_F(LottoTest, BuyingChecksMoneyTheLastPeriodAndThePicks) {
  struct Case {
    int32_t money;
    uint8_t state;
    int picks;
    const char* said;
  } cases[] = {{99, 1, 5, "你身上金錢不足喔!"},
               {500, 2, 5, "請先兌獎上ㄧ期的彩卷再下注吧"},
               {500, 1, 4, "號碼不夠請你繼續選號!"}};
  for (const Case& c : cases) {
    box->shown.clear();
    Player->Gold = c.money;
    // The count is cleared so that the ticket of this case is the first. State 2 marks a ticket of
    // the last period, which must be redeemed before buying.
    LottoManager->TicketCount = 0;
    LottoManager->RevDrawStep(Ticket(c.state, 1));
    LottoManager->ClearPicks();
    for (int n = 1; n <= c.picks; ++n) LottoManager->TogglePick(n);
    LottoMain->Bet();
    ASSERT_EQ(box->shown.size(), 1u);
    EXPECT_EQ(box->shown[0], B5(c.said));
  }
  // Five picks buy the ticket: 61/1 carries them in the order they were picked, and they clear.
  box->shown.clear();
  LottoManager->ClearPicks();
  for (int n : {42, 7, 1, 30, 5}) LottoManager->TogglePick(n);
  LottoMain->Bet();
  EXPECT_TRUE(box->shown.empty());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x3D\x01\x2A\x07\x01\x1E\x05", 7));
  EXPECT_EQ(LottoManager->PickCount, 0);
}

// Digits are 28 apart and aligned to the right: with four digits the first is at 558 - 4 x 28 =
// 446, and a single one at 530.
TEST_F(LottoTest, AJackpotOf1234EndsItsDigitsAt558) {
  const int32_t expected[4] = {446, 474, 502, 530};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(TLottoManager::JackpotDigitX(i, 4), expected[i]);
  EXPECT_EQ(TLottoManager::JackpotDigitX(0, 1), 530);
}

TEST_F(LottoTest, ResultsJackpotAndShortMessages) {
  LottoManager->RevPot(Message(61, 2, C::WriteI32(1234)).substr(1));
  EXPECT_EQ(LottoManager->Jackpot, 1234);
  LottoManager->RevDrawStep(Ticket(1, 7));
  LottoManager->TogglePick(4);
  LottoManager->RevBetResult(Message(61, 3, "\x03").substr(1));
  EXPECT_EQ(LottoManager->TicketCount, 0);
  EXPECT_EQ(LottoManager->PickCount, 0);
  EXPECT_TRUE(Shown("下注成功 祝你中大獎!"));
  // Too short for five numbers, so it must not count as a ticket. Draw then just has to get
  // through this state.
  LottoManager->RevDrawStep(std::string("\x01\x01\x02", 3));
  EXPECT_EQ(LottoManager->TicketCount, 0);
  LottoManager->Draw();
}

// Records where picture digits land: the left edge and the digit (its source cell's column).
class DigitRecorder : public PictureDrawer {
 public:
  // Reporting every picture as found keeps the digits from being skipped; both drawing calls
  // record, whichever the number code uses.
  int FindPicture(const std::string&) override { return 1; }
  void DrawPartAt(int, const CellRect& dest, const CellRect&) override { lefts.push_back(dest.Left); }
  void StretchDraw(int, const CellRect& dest, const CellRect&) override { lefts.push_back(dest.Left); }
  int ScreenWidth() const override { return 800; }
  int ScreenHeight() const override { return 600; }
  std::vector<int> lefts;
};

TEST_F(LottoTest, ANumberBelowTenIsDrawnWithALeadingZero) {
  DigitRecorder recorder;
  // The drawer is in place before the pictures are looked up, and is removed again before the
  // assertions, since a failed ASSERT returns at once and recorder goes out of scope.
  SetPictureDrawer(&recorder);
  LoadNumberPictures();
  std::array<TLottoTicket, 20> tickets{};
  tickets[0] = {7, 12, 1, 2, 3};
  DrawLottoTickets(tickets, 1, [](uint8_t) { return 11; });
  SetPictureDrawer(nullptr);
  ASSERT_GE(recorder.lefts.size(), 3u);
  // 7 is drawn as 07, its digits 10 apart; 12 begins at 639, 30 to the right of the number before
  // it.
  EXPECT_EQ(recorder.lefts[0], 609);
  EXPECT_EQ(recorder.lefts[1], 619);
  EXPECT_EQ(recorder.lefts[2], 639);
}

class MachineTest : public TableGameTest {
 protected:
  void SetUp() override {
    TableGameTest::SetUp();
    SportManage->StartGame(TSportManage::kMachine);
  }
};

TEST_F(MachineTest, DrawnNumbersPrizesAndTicketsAreKeptAsTheServerSaysWithinBounds) {
  // The nines show which places a reply leaves alone: 0 and 0x2B, 43, are outside 1 to 42, so
  // places 1 and 3 keep them. Balls count from 1.
  MachineManager->Drawn = {0, 9, 9, 9, 9, 9, 9};
  MachineManager->RevNumbers(Message(61, 9, std::string("\x00\x02\x2B\x04\x05\x06", 6)).substr(1));
  EXPECT_EQ(MachineManager->Drawn, (std::array<uint8_t, 7>{0, 9, 2, 9, 4, 5, 6}));
  EXPECT_EQ(MachineManager->Drawing, 1);
  // The fields are the prize place, the winners and the amount. No winners gives 0 instead of a
  // division by zero, 1000 among 4 gives 250, and place 6 is dropped, so the sum is 5000 + 1000.
  MachineManager->RevValue(
      Message(61, 8, std::string("\x02", 1) + C::WriteI32(0) + C::WriteI32(5000)).substr(1));
  MachineManager->RevValue(
      Message(61, 8, std::string("\x03", 1) + C::WriteI32(4) + C::WriteI32(1000)).substr(1));
  MachineManager->RevValue(
      Message(61, 8, std::string("\x06", 1) + C::WriteI32(4) + C::WriteI32(1000)).substr(1));
  EXPECT_EQ(MachineManager->Prizes[2].PerWinner, 0);
  EXPECT_EQ(MachineManager->Prizes[3].PerWinner, 250);
  EXPECT_EQ(MachineManager->PrizeSum, 6000);
  for (int i = 0; i < 300; ++i)
    MachineManager->RevStep(Message(61, 7, std::string("\x01\x09\x02\x03\x04\x05", 6)).substr(1));
  EXPECT_EQ(MachineManager->TicketCount, 255);
  EXPECT_EQ(MachineManager->StripOf(9), 11);  // before the sixth ball
  // Once six balls have landed, drawn numbers stand out: 9 is among the first five places, 6 is
  // the sixth ball and has a strip of its own, and 30 was not drawn.
  MachineManager->Landed = 6;
  EXPECT_EQ(MachineManager->StripOf(9), 9);
  EXPECT_EQ(MachineManager->StripOf(6), 10);
  EXPECT_EQ(MachineManager->StripOf(30), 11);
}

TEST_F(MachineTest, TheDrumSlowsAtEachLaunchAndSpeedsUpAgain) {
  MachineManager->LaunchBall();
  std::vector<int32_t> delays{MachineManager->DrumDelay};
  for (int i = 0; i < 400 && delays.back() > 30; ++i) {
    clock.Advance(10);
    clock.SetNow(clock.Now() + 10.0 / 86400000.0);
    MachineManager->Draw();
    // Only changes are kept, so the list does not depend on how many frames each delay lasts: 100,
    // 95 and so on down to 30, 15 values.
    if (MachineManager->DrumDelay != delays.back()) delays.push_back(MachineManager->DrumDelay);
  }
  std::vector<int32_t> expected;
  for (int32_t d = 100; d >= 30; d -= 5) expected.push_back(d);
  EXPECT_EQ(delays, expected);
}

TEST_F(MachineTest, SixBallsLandOneAfterAnother) {
  MachineManager->RevNumbers(Message(61, 9, std::string("\x01\x02\x03\x04\x05\x06", 6)).substr(1));
  // 4000 frames of 20 ms, 80 seconds, bound the wait in case a ball does not land.
  for (int i = 0; i < 4000 && MachineManager->Landed < 6; ++i) {
    clock.Advance(20);
    clock.SetNow(clock.Now() + 20.0 / 86400000.0);
    MachineManager->Draw();
  }
  EXPECT_EQ(MachineManager->Landed, 6);
}

}  // namespace
}  // namespace skills_test
