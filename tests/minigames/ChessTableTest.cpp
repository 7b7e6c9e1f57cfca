/*
 * Plays a four-seat chess table by feeding it the messages a server would send and checking
 * offers, money, result pages and requests. The manager starts the game, HandleOwn takes messages
 * about the own seat, HandleOthers those about other seats and HandlePhase those about the whole
 * table. Wins and leavers change SeatChange, which the summary books once and clears. The windows
 * are globals shared by the tests, so SetUp builds them, and Seated or Playing must bring a table
 * to the wanted state before a test sends its own messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "characters/Player.h"
#include "hud/SM_GameListForm.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SportManage.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/ChessWiring.h"
#include "support/SentRequestsFixture.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"

namespace minigames_test {
namespace {

using C = TPayloadCodec;

// A chess table of room 1 (stake 100) with its windows, a recording message box, the switch on,
// the sent requests and the money booked through 26/1 and 26/2 as signed amounts.
class ChessTableTest : public testsupport::TableMoneyTest {
 protected:
  void SetUp() override {
    // The base comes first, as the player whose gold is set next is not created here.
    TableMoneyTest::SetUp();
    Player->Gold = 100000;
    GameListHooks.ChessSwitchOn = [] { return true; };
    LH_DirectionForm = std::make_unique<TLH_DirectionForm>();
    RE_ZMChessBackGrd = std::make_unique<TRE_ZMChessBackGrd>();
    RE_ZMChessResult = std::make_unique<TRE_ZMChessResult>();
    RE_ZMChessWait = std::make_unique<TRE_ZMChessWait>();
    MS_ZMChessManage = std::make_unique<TMS_ZMChessManage>();
    SportManage = std::make_unique<TSportManage>();
  }
  void TearDown() override {
    // The manager goes before the windows it works with.
    SportManage.reset();
    FreeChessForms();
    LH_DirectionForm.reset();
    GameListHooks = TGameListHooks{};
    // The layout test changes the surface size, which is global and would shift the following
    // tests.
    ScreenWidth = kW;
    ScreenHeight = kH;
    TableMoneyTest::TearDown();
  }
  // 57/1 kind 3 room 1, seat 1 and three others (60/1 case 11).
  TRE_ZMChessMain& Seated() {
    // SetUp creates no RE_ZMChessMain, so the game is started before the pointer is used.
    SportManage->StartGame(3);
    RE_ZMChessMain->SetRoom(Bytes({1, 3, 1}));
    std::string seats = Bytes({1, 11, 1});
    // A seat's record is its number in one byte and two four-byte values. Seat 1 is the own one
    // and has no record.
    for (int s = 2; s <= 4; ++s) seats += char(s) + C::WriteI32(2000 + s) + C::WriteI32(5000);
    RE_ZMChessMain->HandleOwn(seats);
    for (int s = 1; s <= 4; ++s) RE_ZMChessMain->SeatName[size_t(s)] = "P" + std::to_string(s);
    return *RE_ZMChessMain;
  }
  // Seated, dealt and playing with the own turn and hand 11, 12, 13, 25 (dealer seat 2).
  TRE_ZMChessMain& Playing() {
    // Order matters: the table is seated, the dealer named, the hand dealt, and only then does
    // seat 1 get the turn.
    TRE_ZMChessMain& game = Seated();
    game.HandlePhase(Bytes({3, 1, 2}));
    game.HandlePhase(Bytes({3, 9}));
    game.HandleOwn(Bytes({1, 7, 1, 11, 12, 13, 25}));
    game.HandlePhase(Bytes({3, 3, 1}));
    return game;
  }
  bool Sent(const std::string& payload) const {
    return std::find(sent.begin(), sent.end(), payload) != sent.end();
  }
  // The actions are 1 take, 2 win, 3 draw, 4 pass and 5 discard.
  bool Offered(int action) const {
    return RE_ZMChessMain->Me->ActionState[size_t(action)] == TRE_ZMChessPlayer::kOffered;
  }
};

TEST_F(ChessTableTest, ASelfDrawnWinOfTwoPointsPaysEachOtherSeatAndTheSummaryBooksItOnce) {
  TRE_ZMChessMain& game = Playing();
  ASSERT_EQ(game.Stake, 100);
  EXPECT_TRUE(Offered(3)) << "own turn with four pieces: draw";
  EXPECT_FALSE(Offered(1)) << "no discard yet: nothing to take";
  sounds.clear();
  // The own seat draws: the hands now hold 5, 4, 4 and 4 pieces, and the last byte is the drawn
  // piece, 25.
  game.HandleOwn(Bytes({1, 3, 15, 5, 4, 4, 4, 25}));
  ASSERT_TRUE(Offered(2) && Offered(4)) << "11 12 13 25 drawing 25 wins";
  EXPECT_EQ(game.Me->WinCodes[0], 5);
  EXPECT_EQ(game.Me->WinCodes[1], 0);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Sound\\WA0044.ogg"), sounds.end());
  // The last byte is the losing seat; 0 means that the winner drew the piece, so all three others
  // pay.
  game.HandleOwn(Bytes({1, 2, 0}));
  // Two points at stake 100 take 200 from each of three seats. A tenth of the 600 goes off as a
  // fee, which leaves 540.
  EXPECT_EQ(game.SeatChange[1], 540);
  for (int s = 2; s <= 4; ++s) EXPECT_EQ(game.SeatChange[size_t(s)], -200);
  TRE_Page& page = *RE_ZMChessResult->Page(1);
  EXPECT_EQ(page.At(1, 1).Text, "P1");
  EXPECT_EQ(page.At(9, 1).Text, B5("共") + "       540" + B5(" 金"));
  EXPECT_EQ(page.At(10, 1).Text, B5("東錢") + "      60" + B5(" 金"));
  EXPECT_EQ(game.ResultSound, 3);
  // The table shows its hands at the end, each as a count followed by that many pieces: five for
  // the winner and four for each other seat.
  game.HandlePhase(Bytes({3, 5, 5, 11, 12, 13, 25, 25, 4, 1, 1, 1, 1, 4, 1, 1, 1, 1, 4, 1, 1, 1, 1}));
  EXPECT_EQ(RE_ZMChessResult->SummaryPage->At(1, 3).Text, "540");
  RE_ZMChessResult->ToSummary();
  EXPECT_EQ(booked, std::vector<int32_t>{540});
  // Booking empties the changes, so opening the summary again finds nothing left to book.
  EXPECT_EQ(game.SeatChange, (std::array<int32_t, 5>{}));
  RE_ZMChessResult->ToSummary();
  EXPECT_EQ(booked.size(), 1u) << "a game books once";
}

TEST_F(ChessTableTest, AWinOnADiscardChargesTheDiscarderAndAFee) {
  TRE_ZMChessMain& game = Seated();
  // Room 3 plays at stake 1000, as the sums below show: three points cost the one payer 3000, and
  // after the fee of 300 the winner gets 2700.
  game.Stake = TRE_ZMChessMain::RoomStake(3);
  // Another seat wins on the own discard with codes 6, 3: three points, one payer.
  game.HandleOthers(Bytes({2, 2, 3, 1, 6, 3, 0}));
  EXPECT_EQ(game.SeatChange[1], -3000);
  EXPECT_EQ(game.SeatChange[3], 2700);
  EXPECT_EQ(RE_ZMChessResult->Page(1)->At(10, 1).Text, B5("東錢") + "     300" + B5(" 金"));
  EXPECT_EQ(game.ResultSound, 2) << "the own seat lost";
}

TEST_F(ChessTableTest, WhatTheOwnHandIsOffered) {
  TRE_ZMChessMain& game = Playing();
  game.HandleOwn(Bytes({1, 3, 15, 5, 4, 4, 4, 25}));
  ASSERT_TRUE(Offered(2));
  // ClickButtons goes by the hover mark, so setting it stands in for moving the mouse over the
  // pass button.
  RE_ZMChessBackGrd->ActionButton[4].Hover = 1;
  RE_ZMChessBackGrd->ClickButtons();
  EXPECT_TRUE(Sent(Bytes({60, 1, 4}))) << "pass";
  // The server's answer to the pass, which moves the hand on from win or pass to discarding.
  game.HandleOwn(Bytes({1, 4}));
  EXPECT_FALSE(Offered(2)) << "after passing the win is not offered";
  EXPECT_TRUE(Offered(5)) << "five pieces: discard";
  // A second action while the first is unanswered goes nowhere.
  game.Me->Acted = 1;
  game.SendAction(3);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), Bytes({60, 1, 3})), 0);
  game.Me->Acted = 0;
  game.DiscardSlot(2);
  EXPECT_TRUE(Sent(Bytes({60, 1, 5, 2}))) << "the hovered slot goes out with action 5";
  // Another seat's draw withdraws every offer.
  game.HandleOthers(Bytes({2, 3, 14, 4, 5, 4, 4}));
  for (int a = 1; a <= 5; ++a) EXPECT_FALSE(Offered(a));
}

TEST_F(ChessTableTest, AfterTakingTheLastDiscardItAndItsTwinsStayInTheHand) {
  TRE_ZMChessMain& game = Playing();
  // Another seat discards piece 17 and the turn passes to seat 1, which takes it with the next
  // message.
  game.HandleOthers(Bytes({2, 5, 1, 4, 5, 4, 4, 17, 1}));
  game.HandleOwn(Bytes({1, 1, 0, 5, 4, 4, 4, 17}));
  // Slots count from 1, so entry 0 is only a filler. The taken 17 lies in slot 5 and its twin in
  // slot 1.
  game.Me->Hand = {0, 17, 12, 13, 25, 17};
  game.Me->WinCodes = {};
  game.Me->ActionState[TRE_ZMChessPlayer::kDiscard] = TRE_ZMChessPlayer::kOffered;
  // With the win codes cleared, the discard offered and the buttons enabled, nothing but the rule
  // about the taken piece is left to hold back slots 1 and 5. Slot 3 holds 13 and goes out.
  RE_ZMChessBackGrd->SetActionsEnabled(true);
  for (int slot : {5, 1}) game.DiscardSlot(slot);
  EXPECT_FALSE(Sent(Bytes({60, 1, 5, 5})));
  EXPECT_FALSE(Sent(Bytes({60, 1, 5, 1})));
  game.DiscardSlot(3);
  EXPECT_TRUE(Sent(Bytes({60, 1, 5, 3})));
}

TEST_F(ChessTableTest, MessagesThatWouldIndexOutsideTheTableAreDropped) {
  TRE_ZMChessMain& game = Playing();
  const uint8_t wall = game.WallCount, discards = game.DiscardCount;
  // Every message here has one value outside the limits seen in the table: five pieces a hand,
  // slots 1 to 5 and seats 1 to 4.
  const std::string bad[] = {
      Bytes({1, 3, 15, 6, 4, 4, 4, 25}),       // a hand of six
      Bytes({1, 1, 35, 5, 4, 4, 4, 25}),       // 35 discards
      Bytes({1, 5, 1, 4, 4, 4, 4, 25, 5, 1}),  // next seat 5
      Bytes({1, 5, 1, 4, 4, 4, 4, 25, 2, 6}),  // slot 6
      Bytes({1, 3, 15, 0, 4, 4, 4, 25}),       // no own piece
      Bytes({1, 9, 0}),                        // seat 0
      Bytes({1, 2, 7}),                        // loser 7
  };
  // These and the four messages below must leave the counts, the seat, the phase and the result
  // pages as they were.
  for (const std::string& m : bad) game.HandleOwn(m);
  game.HandleOthers(Bytes({2, 5, 1, 4, 4, 4, 4, 25, 9}));
  game.HandleOthers(Bytes({2, 9, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  game.HandlePhase(Bytes({3, 3, 5}));
  game.HandlePhase(Bytes({3, 5, 6, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(game.WallCount, wall);
  EXPECT_EQ(game.DiscardCount, discards);
  EXPECT_EQ(game.Me->Seat, 1);
  EXPECT_EQ(game.Phase, TRE_ZMChessMain::kPlaying);
  EXPECT_EQ(RE_ZMChessResult->PageCount, 0);
  // Eleven messages are dropped, and the log must have grown to ten lines or more.
  EXPECT_GE(Memo1.Count(), 10u);
}

TEST_F(ChessTableTest, TablesRefuseAFourthPageAndIgnoreAnOwnLeaver) {
  TRE_ZMChessMain& game = Seated();
  // Pages are numbered from 1, so 0 can say that there is no room for another.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(RE_ZMChessResult->AddPage(), i);
  EXPECT_EQ(RE_ZMChessResult->AddPage(), 0);
  // Without this the three pages would still be there, and the leaver's page could not be added.
  RE_ZMChessResult->ClearPages();
  const std::string hands = Bytes({0, 0, 0, 0});
  game.HandlePhase(Bytes({3, 8, 1}) + hands);
  EXPECT_EQ(RE_ZMChessResult->PageCount, 0);
  EXPECT_EQ(game.SeatChange[1], 0);
  game.HandlePhase(Bytes({3, 8, 3}) + hands);
  // The leaver pays one stake of 100 to each of the three others, and no fee is taken.
  EXPECT_EQ(game.SeatChange[3], -300);
  EXPECT_EQ(game.SeatChange[1], 100);
  EXPECT_EQ(RE_ZMChessResult->Page(1)->At(1, 1).Text, "P3" + B5(" 違規離線"));
  box->shown.clear();
  // Code 7 brings up no message, unlike code 4, which reports too little cash.
  game.HandleSignUp(Bytes({4, 7}));
  EXPECT_TRUE(box->shown.empty());
  game.HandleSignUp(Bytes({4, 4}));
  EXPECT_EQ(box->shown, std::vector<std::string>{B5("現金不足，至少要底金30倍")});
}

TEST_F(ChessTableTest, TheListJoinsLeavesAndAsksAgain) {
  MS_ZMChessManage->EnterRoom(3);
  // Room 3 is asked for with the byte 8, not with its own number.
  EXPECT_TRUE(Sent(Bytes({57, 4, 8})));
  TRE_ZMChessMain& game = Seated();
  EXPECT_EQ(MS_ZMChessManage->Info.JoinedRoom, 1);
  EXPECT_TRUE(MS_ZMChessManage->LeaveButtons[1]->Visible);
  EXPECT_FALSE(SportManage->IsPlaying()) << "the table waits for its players";
  ASSERT_EQ(game.Phase, TRE_ZMChessMain::kBefore);
  // Sent searches everything recorded so far, so older requests have to go before a check that one
  // is missing.
  sent.clear();
  MS_ZMChessManage->CloseList();
  EXPECT_TRUE(Sent(Bytes({57, 1})));
  SportManage->EndGame();
  EXPECT_FALSE(Sent(Bytes({57, 5}))) << "the list just closed: no request";
  EXPECT_EQ(MS_ZMChessManage->Info.JoinedRoom, 0);
  Seated();
  SportManage->EndGame();
  // With the list not closed beforehand, the end of the game asks for it again.
  EXPECT_TRUE(Sent(Bytes({57, 5})));
  sent.clear();
  Seated();
  // A player on the way out does not need the list, so the end of this game must not ask for it
  // either.
  MS_ZMChessManage->Leaving = 1;
  SportManage->EndGame();
  EXPECT_FALSE(Sent(Bytes({57, 5})));
  std::string rooms = Bytes({4, 1});
  // Each room's record is its number and the players waiting, so room 6 has 10 + 6 = 16.
  for (int r = 1; r <= 6; ++r) rooms += C::WriteI32(r) + C::WriteI32(10 + r);
  MS_ZMChessManage->HandleListMessage(rooms);
  EXPECT_TRUE(MS_ZMChessManage->Visible);
  EXPECT_EQ(MS_ZMChessManage->Rooms[6].Waiting, 16);
  // The money needed is 30 times the stake, 1500000 for room 6.
  EXPECT_EQ(MS_ZMChessManage->Rooms[6].MinMoney, 50000 * 30);
}

// 57/4 case 2: each head record's two colour codes dye groups 1 and 2 of its figure.
TEST_F(ChessTableTest, TheJoinedRoomsHeadsWearTheirDyes) {
  std::string heads = Bytes({4, 2});
  // The second pair covers zeros inside a code and a code that is 0 altogether.
  for (const auto& [dye1, dye2] : {std::pair{123456789, 987654321}, {102030405, 0}})
    heads += C::WriteI32(5001) + Bytes({1, 2, 3, 4, 1}) + C::WriteI32(dye1) + C::WriteI32(dye2);
  MS_ZMChessManage->HandleListMessage(heads);
  // A code is read as nine decimal digits, highest first: 102030405 becomes 1 0 2 0 3 0 4 0 5, and
  // 0 becomes nine zeros. The first code fills digits 1 to 9 and the second 10 to 18.
  const struct {
    int head;
    std::vector<int> digits;  // 1..18
  } cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {2, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const uint8_t* dyes = MS_ZMChessManage->Heads[size_t(c.head)]->Figure().DyeDigits;
    EXPECT_EQ(std::vector<int>(dyes, dyes + 18), c.digits) << "head " << c.head;
  }
}

TEST_F(ChessTableTest, TheBoardLayoutFollowsTheSurface) {
  ScreenWidth = 1024;
  ScreenHeight = 768;
  // The board is 800 x 600 and is centred: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
  EXPECT_EQ(TRE_ZMChessBackGrd::OffX(), 112);
  EXPECT_EQ(TRE_ZMChessBackGrd::OffY(), 84);
  int32_t size = 0;
  const TPoint upper = TRE_ZMChessBackGrd::WallPiece(14, size);
  const TPoint lone = TRE_ZMChessBackGrd::WallPiece(15, size);
  // Wall pieces lie in stacks of two. Piece 14 is the upper one of its stack, while piece 15
  // starts the next and lies 13 pixels lower.
  EXPECT_EQ(lone.Y - upper.Y, 13);
  // Piece 15 has seven full stacks before it, each 62 pixels wide.
  EXPECT_EQ(lone.X, 112 + 150 + 62 * 7);
  EXPECT_EQ(62 * TRE_ZMChessMain::PerspectiveScale(460) / 100, 62);
  // Pieces higher up the board are drawn smaller: the width of 62 is full at 460 and falls to 53
  // at 100.
  EXPECT_EQ(62 * TRE_ZMChessMain::PerspectiveScale(100) / 100, 53);
  TRE_ZMChessMain& game = Seated();
  game.SeatedCount = 3;
  RE_ZMChessWait->Show();
  EXPECT_EQ(RE_ZMChessWait->X, 406);
  EXPECT_EQ(RE_ZMChessWait->Y, 204);
  // Three of four seats are taken, so one player is missing; with four the text names no number.
  EXPECT_EQ(TRE_ZMChessWait::WaitText(3), B5("等待其他玩家 尚缺") + "1" + B5("位"));
  EXPECT_EQ(TRE_ZMChessWait::WaitText(4), B5("等待其他玩家"));
  // As the own seat is 1, screen positions and seat numbers agree.
  EXPECT_EQ(game.ScreenPosition(2), 2);
  EXPECT_EQ(game.ScreenPosition(4), 4);
  // The right button presses nothing.
  TRE_SGBtn& rules = RE_ZMChessBackGrd->RulesButton;
  rules.Hover = 1;
  // The first argument is the mouse button, 1 being the right one. The hover mark is set, so only
  // the button keeps the press from counting.
  game.MouseDown(1, 0, 20, 20);
  EXPECT_EQ(rules.Pressed, 0);
  EXPECT_EQ(game.MouseHeld, 0);
}

}  // namespace
}  // namespace minigames_test
