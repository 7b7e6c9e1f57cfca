/*
 * Plays the puzzle minigames from the server's side: a message goes in, then the window's public
 * fields and the requests it sent are compared with what is expected. The tests run from the event
 * manager and the shared rules window through the sliding, rotating and cube-face puzzles to the
 * activity window, which opens and closes games by record number. A puzzle takes moves only after
 * a deal and then a start message, so most play tests send both first. Board positions, rows and
 * columns count from 1, and the pure board arithmetic is tested on plain arrays without a window.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_Memo.h"

namespace minigames_test {
namespace {

using puzzle_board::TBoard;

constexpr uint16_t kKeyLeft = 37, kKeyRight = 39;

// 72/11 or 72/35: n, stage, the tiles, and in stage 1 the picture slots 1..10.
std::string Deal(int n, int stage, std::initializer_list<int> tiles, std::initializer_list<int> slots = {}) {
  // The braces make a two-byte string of n and stage. The number of tiles is not checked against
  // n, so a test can also build a malformed deal, such as size 6 with no tiles.
  std::string s{char(n), char(stage)};
  for (int t : tiles) s += char(uint8_t(t));
  for (int k : slots) s += char(uint8_t(k));
  return s;
}
const std::initializer_list<int> kSlots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// ---- The event manager and the rules window ----

TEST_F(PuzzleTest, AnUnknownGameCodeIsRefusedOnceAndEnteringTheWorldClearsTheGame) {
  Receive(74, 1, Bytes({2}));
  EXPECT_EQ(SM_GameManage->CurrentGame, 2);
  EXPECT_TRUE(LH_BadoMash->Visible);
  EXPECT_TRUE(LH_BadoMash->StartButton->Visible);  // free mode
  // Drops whatever opening game 2 sent, so that the next Take holds the refusal alone.
  Take();
  // Code 3 is answered with 74/2 and leaves the running game 2 in place.
  Receive(74, 1, Bytes({3}));
  EXPECT_EQ(Take(), std::vector<std::string>{"74/2"});
  EXPECT_EQ(SM_GameManage->CurrentGame, 2);
  SM_GameManage->Reset();
  EXPECT_EQ(SM_GameManage->CurrentGame, 0);
  Receive(74, 1, Bytes({1}));
  EXPECT_TRUE(SM_MagicTrain->Visible);
  Receive(74, 2);
  EXPECT_EQ(SM_GameManage->CurrentGame, 0);
  EXPECT_TRUE(SM_MagicTrain->Visible);  // nothing is closed
}

TEST_F(PuzzleTest, RulesButtonsToggleTheOneRulesWindow) {
  SM_Puzzle->RulesButton->OnLeftUpTag(SM_Puzzle->RulesButton->Tag);
  EXPECT_TRUE(SM_Rule->Visible);
  EXPECT_EQ(SM_Rule->Caption, B5("霜垣滑滑樂-遊戲規則"));
  SM_Puzzle->RulesButton->OnLeftUpTag(SM_Puzzle->RulesButton->Tag);
  EXPECT_FALSE(SM_Rule->Visible);
  // Opens the window from the sliding puzzle's button under tag 6. The rotating puzzle's button
  // then closes it, which shows that both buttons act on the same window.
  SM_Puzzle->RulesButton->OnLeftUpTag(6);
  SM_RotatePuzzle->RulesButton->OnLeftUpTag(SM_RotatePuzzle->RulesButton->Tag);
  EXPECT_FALSE(SM_Rule->Visible);
  SM_RotatePuzzle->RulesButton->OnLeftUpTag(SM_RotatePuzzle->RulesButton->Tag);
  EXPECT_TRUE(SM_Rule->Visible);
  EXPECT_EQ(SM_Rule->Caption, B5("旋轉拼圖-遊戲規則"));
  SM_Rule->ShowRules(6);
  SM_Rule->ShowRules(4);  // no rules of its own: open, empty, the old caption
  EXPECT_TRUE(SM_Rule->Visible);
  EXPECT_EQ(SM_Rule->Caption, B5("旋轉拼圖-遊戲規則"));
}

// ---- The sliding puzzle ----

class SlidingTest : public PuzzleTest {
 protected:
  // n 3, the empty tile (9) at position 4, playing.
  void DealAndStart(std::initializer_list<int> tiles = {1, 2, 3, 9, 5, 6, 7, 8, 4}) {
    Receive(72, 11, Deal(3, 1, tiles, kSlots));
    // The deal alone leaves the board locked; 72/18 is what lets clicks through.
    Receive(72, 18);
    Take();
  }
};

TEST_F(SlidingTest, OnlyTilesBorderingTheEmptyPositionSlide) {
  const struct {
    int Click;
    // On a board three wide, position 4 starts the second row, so it borders 1 above, 7 below and
    // 5 to the right. Position 3 is next to it by number but ends the row above, 2 shares no edge,
    // 4 is the empty position itself, and 0 and 10 lie off the board.
    bool Moves;
  } cases[] = {{1, true}, {7, true}, {5, true}, {3, false}, {2, false}, {4, false}, {0, false}, {10, false}};
  for (const auto& c : cases) {
    DealAndStart();
    ASSERT_EQ(SM_Puzzle->EmptyPos, 4);
    SM_Puzzle->TileClick(c.Click);
    if (c.Moves) {
      EXPECT_EQ(Take(), std::vector<std::string>{"72/6 " + std::to_string(c.Click)}) << c.Click;
      EXPECT_EQ(SM_Puzzle->EmptyPos, c.Click);
      // Index 0 is padding, as the board counts from 1. The clicked tile must land on the old
      // empty position: a click on 7 leaves dealt[7], tile 7, on Board[4].
      const int dealt[] = {0, 1, 2, 3, 9, 5, 6, 7, 8, 4};
      EXPECT_EQ(SM_Puzzle->Board[4], dealt[c.Click]);
    } else {
      EXPECT_TRUE(Take().empty()) << c.Click;
      EXPECT_EQ(SM_Puzzle->EmptyPos, 4);
    }
  }
}

TEST_F(SlidingTest, ArrowKeysClickTheNeighbourOnTheirSide) {
  DealAndStart();
  uint16_t key = kKeyRight;  // position 3, the end of the row above
  SM_Puzzle->KeyUp(key, 0);
  EXPECT_TRUE(Take().empty());
  // The left key moves the tile on the right of the gap: 4 + 1 = 5 is in the same row, so it goes
  // out as a click on 5.
  key = kKeyLeft;
  SM_Puzzle->KeyUp(key, 0);
  EXPECT_EQ(Take(), std::vector<std::string>{"72/6 5"});
}

TEST_F(SlidingTest, SolvingStopsMovesAtOnceWithPerfect) {
  // One move from solved: the gap is at 8 and tile 8 at 9, so a click on 9 puts both in place.
  DealAndStart({1, 2, 3, 4, 5, 6, 7, 9, 8});
  SM_Puzzle->TileClick(9);
  EXPECT_EQ(Take(), std::vector<std::string>{"72/6 9"});
  EXPECT_EQ(SM_Puzzle->BigText, 6);
  EXPECT_FALSE(SM_Puzzle->Active);
  // Position 8 borders the gap, now at 9, so the move would be legal; it is refused because the
  // solved board is no longer active.
  SM_Puzzle->TileClick(8);
  EXPECT_TRUE(Take().empty());
  Receive(72, 12, Bytes({120, 0, 0}));
  EXPECT_EQ(SM_Puzzle->Score, 120);
  EXPECT_EQ(SM_Puzzle->Phase, 3);
  EXPECT_EQ(SM_Puzzle->BigText, 6);  // a solved board shows no END
}

TEST_F(SlidingTest, MovesBeforeTheStartOrWhileAResetIsPendingSendNothing) {
  Receive(72, 11, Deal(3, 1, {1, 2, 3, 9, 5, 6, 7, 8, 4}, kSlots));
  SM_Puzzle->TileClick(1);
  SM_Puzzle->ResetClick();
  EXPECT_TRUE(Take().empty());
  Receive(72, 18);
  SM_Puzzle->TileClick(1);
  SM_Puzzle->ResetClick();
  // One reset is already waiting for its answer, so the second click sends nothing.
  SM_Puzzle->ResetClick();
  // The gap moved to 1 and position 4 borders it, so the pending reset alone stops this click.
  SM_Puzzle->TileClick(4);
  EXPECT_EQ(Take(), (std::vector<std::string>{"72/6 1", "72/7"}));
  // The answer to the reset puts back the board as dealt, with the gap at 4 again, and allows the
  // next reset request.
  Receive(72, 16);
  EXPECT_EQ(SM_Puzzle->EmptyPos, 4);
  EXPECT_EQ(SM_Puzzle->Board[1], 1);
  SM_Puzzle->ResetClick();
  EXPECT_EQ(Take(), std::vector<std::string>{"72/7"});
}

TEST_F(SlidingTest, LaterStagesKeepTheSlotsOfStageOneAndBonusPicturesReplaceThem) {
  // The slot list gives each stage its picture in order: stage 1 shows picture 4, stage 2 picture
  // 7, stage 3 picture 1 and stage 4 picture 2.
  Receive(72, 11, Deal(3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 7, 1, 2, 3, 5, 6, 8, 9, 10}));
  EXPECT_EQ(SM_Puzzle->PictureNo, 4);
  EXPECT_EQ(SM_Puzzle->PictureNames[4], "Puzzle104");
  // The item number comes low byte first: 0x4C90 is 19600. Stage 2 has picture 7 in its slot, so
  // that name is the one replaced.
  Receive(72, 17, Bytes({2, 0x90, 0x4C}));  // item 19600 for stage 2
  EXPECT_EQ(SM_Puzzle->PictureNames[7], "puzzle_Bonus2");
  // This deal carries no slots, so picture 7 can only come from the list that stage 1 stored.
  Receive(72, 11, Deal(3, 2, {1, 2, 3, 4, 5, 6, 7, 9, 8}));
  EXPECT_EQ(SM_Puzzle->PictureNo, 7);
  EXPECT_EQ(SM_Puzzle->BonusItem, 19600);  // the banner reads "Bonus Stage"
  EXPECT_EQ(SM_Puzzle->BigText, 10);
  EXPECT_EQ(SM_Puzzle->EmptyPos, 8);
  // Stage 3 maps to picture 1 and, below, stage 4 to picture 2, so the bonus follows the slot list
  // and not the stage number.
  Receive(72, 17, Bytes({3, 0x91, 0x4C}));
  EXPECT_EQ(SM_Puzzle->PictureNames[1], "puzzle_Bonus3");
  Receive(72, 17, Bytes({4, 1, 0}));
  EXPECT_EQ(SM_Puzzle->PictureNames[2], "puzzle_Bonus1");
}

TEST_F(SlidingTest, MessagesThatWouldIndexOutsideTheBoardsAreDropped) {
  // Sizes 1 and 6, then stages 0 and 11 with an otherwise good board. Each must be refused before
  // the window opens or Size changes.
  const std::string bad[] = {Deal(1, 1, {1}), Deal(6, 1, {}), Deal(3, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
                             Deal(3, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9})};
  for (const std::string& m : bad) {
    // Cleared in each round, so that a line found afterwards was written for this message and not
    // for an earlier one.
    Memo1.Clear();
    Receive(72, 11, m);
    EXPECT_FALSE(SM_Puzzle->Visible);
    EXPECT_EQ(SM_Puzzle->Size, 0);
    EXPECT_TRUE(Memo1.Contains("72/11"));
  }
  // A slot outside 1..10 is no picture; a bonus for a stage without one changes nothing.
  Receive(72, 11, Deal(2, 1, {1, 2, 3, 4}, {11, 0, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(SM_Puzzle->PictureNo, 0);
  // Stage 1 exists but its slot was the invalid 11, and stage 12 is beyond the ten slots;
  // BonusItem must stay 0 after both.
  Receive(72, 17, Bytes({1, 0x90, 0x4C}));
  Receive(72, 17, Bytes({12, 0x90, 0x4C}));
  EXPECT_EQ(SM_Puzzle->BonusItem, 0);
}

TEST_F(SlidingTest, TheResultAddsTheAwardLineAndCountsDownToTheClose) {
  DealAndStart();
  // An entry is a two-byte score, a length byte and the name. The second name is 20 bytes long and
  // is cut to 14 when stored; places without an entry stay empty.
  Receive(72, 13, Bytes({200, 0, 3, 'A', 'b', 'c', 100, 0, 20}) + std::string(20, 'x'));
  EXPECT_EQ(SM_Puzzle->Top10[0].Name, "Abc");
  EXPECT_EQ(SM_Puzzle->Top10[1].Name, std::string(14, 'x'));
  EXPECT_EQ(SM_Puzzle->Top10[2].Name, "");
  // The length says 9 but three bytes follow, so the entry is dropped. The first place turns
  // empty, which shows that a new list clears the old one even when nothing in it can be read.
  Receive(72, 13, Bytes({1, 0, 9, 'c', 'u', 't'}));  // a cut entry ends the list
  EXPECT_EQ(SM_Puzzle->Top10[0].Name, "");
  // Two eight-byte numbers, low byte first: 0x1388 is 5000 experience, then 30 points.
  Receive(72, 15, Bytes({0x88, 0x13, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(chat, std::vector<std::string>{"10:" + B5("獲得經驗值 5000 ,獲得武點 30")});
  EXPECT_EQ(static_cast<testsupport::RecordingBox&>(*NoticeBox).shown,
            std::vector<std::string>{B5("活動結束，即將傳出活動場地")});
  EXPECT_EQ(SM_Puzzle->Phase, 5);
  EXPECT_EQ(SM_Puzzle->Seconds, 3);
}

TEST_F(SlidingTest, AHiddenWindowsClocksStandStill) {
  DealAndStart();
  SM_Puzzle->Hide();
  clock.Advance(5000);
  Frame();
  EXPECT_EQ(SM_Puzzle->Seconds, 60);
  EXPECT_EQ(SM_Puzzle->BigText, 4);
  SM_Puzzle->Show();
  // Five seconds went by while the window was hidden, yet the first visible frame takes off just
  // one: 60 becomes 59.
  Frame();
  EXPECT_EQ(SM_Puzzle->Seconds, 59);
  EXPECT_EQ(SM_Puzzle->BigText, 0);
}

TEST_F(SlidingTest, LeavingAsksOnlyOnceTheEventRuns) {
  SM_Puzzle->Show();
  // While the puzzle is still waiting for its start, leaving sends the request at once and asks
  // nothing.
  SM_Puzzle->StartWaiting(120);
  SM_Puzzle->LeaveClick();
  EXPECT_EQ(Take(), std::vector<std::string>{"72/5"});
  EXPECT_FALSE(SM_Puzzle->Visible);  // not in the activity: the window goes too
  DealAndStart();
  // 6 is the sliding puzzle's activity record, so the player now counts as taking part. OK then
  // sends the request but leaves the window open, unlike the first case.
  Player->ActivityType = 6;
  SM_Puzzle->LeaveClick();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Asking().shown, std::vector<std::string>{B5("離開活動將無法得到獎勵，是否確定要離開?")});
  DialogBox->OkClick();
  EXPECT_EQ(Take(), std::vector<std::string>{"72/5"});
  EXPECT_TRUE(SM_Puzzle->Visible);
}

// ---- The rotating puzzle ----

TEST(PuzzleBoard, HubsOfAThreeByThreeBoardTurnTheBlocksAtOneTwoFourAndFive) {
  // A board n wide has n - 1 hubs in a row, so each finished row of hubs skips one more tile. Hub
  // 3 on a board of 3 gives 3 + 2 / 2 = 4, and hub 16 on a board of 5 gives 16 + 15 / 4 = 19 in
  // whole numbers.
  const int expected[] = {1, 2, 4, 5};
  for (int h = 1; h <= 4; ++h) EXPECT_EQ(puzzle_board::HubTopLeft(h, 3), expected[h - 1]);
  EXPECT_EQ(puzzle_board::HubTopLeft(16, 5), 19);
}

TEST(PuzzleBoard, TurnsGoRoundTheBlockAndBack) {
  TBoard solved{};
  for (int i = 1; i <= 16; ++i) solved[size_t(i)] = i;
  TBoard b = solved;
  // Direction 1 is clockwise. The block 1 2 over 5 6 becomes 5 1 over 6 2, and direction 2 undoes
  // it.
  puzzle_board::TurnBlock(b, 1, 4, 1);
  EXPECT_EQ((std::array<int, 4>{b[1], b[2], b[5], b[6]}), (std::array<int, 4>{5, 1, 6, 2}));
  puzzle_board::TurnBlock(b, 1, 4, 2);
  EXPECT_EQ(b, solved);
  // Hub 9 is the last one on a board of 4 and covers 11, 12, 15 and 16; four quarter turns bring
  // it back to where it began.
  for (int i = 0; i < 4; ++i) puzzle_board::TurnBlock(b, 9, 4, 1);
  EXPECT_EQ(b, solved);
  puzzle_board::TurnBlock(b, 10, 4, 1);  // no such hub
  // A direction other than 1 or 2 must leave the board as it is.
  puzzle_board::TurnBlock(b, 1, 4, 3);
  EXPECT_EQ(b, solved);
}

TEST_F(PuzzleTest, TheRotatingBoardTurnsByTheButtonReleasedOverAHub) {
  // The block at hub 1 reads 2 5 over 1 4, so one clockwise turn gives 1 2 over 4 5 and solves the
  // board.
  Receive(72, 35, Deal(3, 1, {2, 5, 3, 1, 4, 6, 7, 8, 9}, kSlots));
  Receive(72, 42);
  EXPECT_EQ(SM_RotatePuzzle->Hub, 1);
  Take();
  // The right button turns clockwise. The request carries the direction first and the hub second,
  // which the left-button case below, "2 4", tells apart.
  SM_RotatePuzzle->Tiles[5]->OnRightUpTag(5);
  EXPECT_EQ(Take(), std::vector<std::string>{"72/16 1 1"});
  EXPECT_EQ(SM_RotatePuzzle->BigText, 6);  // that turn solved it
  // 72/40 puts back the board as dealt, so position 1 holds tile 2 again.
  Receive(72, 40);
  EXPECT_EQ(SM_RotatePuzzle->Board[1], 2);
  // Set by hand so that the left button can be tried on another hub without a new deal or a mouse
  // move.
  SM_RotatePuzzle->Active = true;
  SM_RotatePuzzle->Hub = 4;
  SM_RotatePuzzle->Tiles[9]->OnLeftUpTag(9);
  EXPECT_EQ(Take(), std::vector<std::string>{"72/16 2 4"});
  Receive(72, 41, Bytes({1, 0x90, 0x4C}));
  EXPECT_EQ(SM_RotatePuzzle->PictureNames[1], "puzzle_Bonus1");
  EXPECT_EQ(SM_RotatePuzzle->PictureNames[2], "Puzzle202");
}

TEST_F(PuzzleTest, TheHubUnderTheMouseIsFoundOnItsSquare) {
  Receive(72, 35, Deal(3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, kSlots));
  // Offsets are taken from the window's own place. The hub square starts at 208, 95: that pixel
  // belongs to hub 1 and the one to its left to no hub. 200 pixels across reaches the second
  // column, and 383 down is still inside the second row.
  const TPoint at = SM_RotatePuzzle->GetAbsolutePos();
  EXPECT_EQ(SM_RotatePuzzle->HubAt(at.X + 208, at.Y + 95), 1);
  EXPECT_EQ(SM_RotatePuzzle->HubAt(at.X + 208 + 200, at.Y + 95 + 10), 2);
  EXPECT_EQ(SM_RotatePuzzle->HubAt(at.X + 208 + 10, at.Y + 95 + 383), 3);
  EXPECT_EQ(SM_RotatePuzzle->HubAt(at.X + 207, at.Y + 95), 0);
}

// ---- The cube-face puzzle ----

TEST(CubeFaces, RingShiftsMoveThroughThreeFacesOnly) {
  TSM_MagicTrain::TCells c{};
  const int left[] = {1, 2, 3}, front[] = {4, 5, 1}, right[] = {2, 3, 4};
  for (int k = 1; k <= 3; ++k) {
    c[TSM_MagicTrain::kLeft][2][size_t(k)] = left[k - 1];
    c[TSM_MagicTrain::kFront][2][size_t(k)] = front[k - 1];
    c[TSM_MagicTrain::kRight][2][size_t(k)] = right[k - 1];
    // The top and bottom are filled too, so that a row shift that strays onto them would show.
    c[TSM_MagicTrain::kTop][2][size_t(k)] = 5;
    c[TSM_MagicTrain::kBottom][2][size_t(k)] = 4;
  }
  const TSM_MagicTrain::TCells before = c;
  // Left, front and right form one ring of nine cells. Direction 3 moves it one cell to the left:
  // 1 2 3 4 5 1 2 3 4 becomes 2 3 4 5 1 2 3 4 1, with the first cell coming round to the end.
  TSM_MagicTrain::ShiftRow(c, 2, 3);
  const auto row = [&c](int face) {
    return std::array<int, 3>{c[size_t(face)][2][1], c[size_t(face)][2][2], c[size_t(face)][2][3]};
  };
  EXPECT_EQ(row(TSM_MagicTrain::kLeft), (std::array<int, 3>{2, 3, 4}));
  EXPECT_EQ(row(TSM_MagicTrain::kFront), (std::array<int, 3>{5, 1, 2}));
  EXPECT_EQ(row(TSM_MagicTrain::kRight), (std::array<int, 3>{3, 4, 1}));
  EXPECT_EQ(c[TSM_MagicTrain::kTop], before[TSM_MagicTrain::kTop]);
  EXPECT_EQ(c[TSM_MagicTrain::kBottom], before[TSM_MagicTrain::kBottom]);
  TSM_MagicTrain::ShiftRow(c, 2, 4);
  EXPECT_EQ(c, before);
  // Direction 1 moves a column up and 2 moves it down, so the later call with 2 must restore the
  // cells exactly.
  TSM_MagicTrain::ShiftColumn(c, 2, 1);
  // Column 2 read down top, front, bottom was 0 5 0, 0 5 0, 0 4 0; up moves it one cell.
  EXPECT_EQ(c[TSM_MagicTrain::kTop][1][2], 5);
  EXPECT_EQ(c[TSM_MagicTrain::kFront][1][2], 5);
  EXPECT_EQ(c[TSM_MagicTrain::kFront][2][2], 0);
  EXPECT_EQ(c[TSM_MagicTrain::kBottom][1][2], 4);
  EXPECT_EQ(c[TSM_MagicTrain::kFront][2][1], 4);  // row 2 of the front is untouched elsewhere
  TSM_MagicTrain::ShiftColumn(c, 2, 2);
  EXPECT_EQ(c, before);
  // Column 4 and row 0 lie outside 1..3; both calls must leave the cells alone.
  TSM_MagicTrain::ShiftColumn(c, 4, 1);
  TSM_MagicTrain::ShiftRow(c, 0, 3);
  EXPECT_EQ(c, before);
}

// 72/5: round, steps, 45 colours (face, row, column).
std::string CubeRound(int round, int steps, int frontColour, int otherColour = 2) {
  std::string s{char(round), char(steps)};
  // Faces 1 to 4 are filled with colour 3. Face 5 takes frontColour except in its last cell, which
  // takes otherColour, so it is solved only when the two are equal.
  for (int f = 1; f <= 5; ++f)
    for (int i = 0; i < 9; ++i) s += char(f == 5 ? (i == 8 ? otherColour : frontColour) : 3);
  return s;
}

TEST_F(PuzzleTest, TheCubeScoreEndsPlayAndTheSolvedFaceShowsPerfect) {
  Receive(72, 5, CubeRound(1, 4, 1));
  EXPECT_TRUE(SM_MagicTrain->Visible);
  EXPECT_EQ(SM_MagicTrain->BigText, 7);
  SM_MagicTrain->Arrow(3, 1);
  EXPECT_TRUE(Take().empty());  // not playing yet
  Receive(72, 8);
  SM_MagicTrain->Arrow(3, 1);
  EXPECT_EQ(Take(), std::vector<std::string>{"72/2 1 3"});
  // The bytes are the steps left, the line and the direction.
  Receive(72, 2, Bytes({0, 9, 3}));  // a line outside 1..3 moves nothing but is stored
  EXPECT_EQ(SM_MagicTrain->MoveLine, 9);
  EXPECT_EQ(SM_MagicTrain->StepsLeft, 0);
  Receive(72, 3, Bytes({50, 0}));
  EXPECT_EQ(SM_MagicTrain->Phase, 2);  // no steps left: the pause, unsolved
  EXPECT_NE(SM_MagicTrain->BigText, 6);
  EXPECT_FALSE(SM_MagicTrain->Playing);

  // Equal colours make face 5 uniform, so the score message now finds a solved cube even though
  // five steps are left.
  Receive(72, 5, CubeRound(10, 5, 1, 1));
  Receive(72, 8);
  Receive(72, 3, Bytes({50, 0}));
  EXPECT_EQ(SM_MagicTrain->BigText, 6);
  EXPECT_EQ(SM_MagicTrain->Phase, 2);
  // Round 10 is the last, so the pause text announces the end of the final round instead of a next
  // one.
  SM_MagicTrain->NextRoundSeconds = 7;
  EXPECT_EQ(SM_MagicTrain->PauseText(), B5("最後回合結束:7秒"));
  Receive(72, 5, CubeRound(3, 5, 9));  // colours outside 0..5 are empty
  EXPECT_EQ(SM_MagicTrain->Cells[5][1][1], 0);
}

TEST_F(PuzzleTest, TheCubeClosesSixSecondsAfterTheResult) {
  // Puts the cube into event mode, in which leaving asks first, as the next test shows.
  Receive(72, 4);
  EXPECT_EQ(SM_MagicTrain->Mode, 3);
  Receive(72, 5, CubeRound(2, 4, 1));
  Receive(72, 7, Bytes({100, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(chat, std::vector<std::string>{"10:" + B5("獲得經驗值 100 ,獲得武點 5")});
  EXPECT_EQ(SM_MagicTrain->CloseCount(), 3);
  clock.Advance(3000);
  Frame();
  EXPECT_EQ(SM_MagicTrain->CloseCount(), 0);
  // 3000 + 2999 is one millisecond short of six seconds: the shown count already stands at 0, but
  // the window must still be open.
  clock.Advance(2999);
  Frame();
  EXPECT_TRUE(SM_MagicTrain->Visible);
  clock.Advance(1);
  Frame();
  EXPECT_FALSE(SM_MagicTrain->Visible);
}

TEST_F(PuzzleTest, LeavingTheCubeInEventModeAsksFirst) {
  SM_MagicTrain->Show();
  SM_MagicTrain->CloseClick();
  EXPECT_EQ(Take(), std::vector<std::string>{"72/4"});
  EXPECT_FALSE(SM_MagicTrain->Visible);
  Receive(72, 4);
  SM_MagicTrain->Show();
  Player->ActivityType = 5;
  SM_MagicTrain->CloseClick();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Asking().shown, std::vector<std::string>{B5("離開活動將無法得到獎勵，是否確定要離開?")});
  // Unlike the sliding puzzle, the cube hides as soon as OK is pressed, even for a player in its
  // activity.
  DialogBox->OkClick();
  EXPECT_EQ(Take(), std::vector<std::string>{"72/4"});
  EXPECT_FALSE(SM_MagicTrain->Visible);
}

TEST_F(PuzzleTest, TheCubeTopTenReplacesOnlyTheEntriesItCarries) {
  Receive(72, 6, Bytes({1, 0, 1, 'a', 2, 0, 1, 'b'}));
  // One entry replaces the first place and leaves the second, whereas the sliding puzzle's list is
  // cleared by each message.
  Receive(72, 6, Bytes({3, 0, 1, 'c'}));
  EXPECT_EQ(SM_MagicTrain->Top10[0].Name, "c");
  EXPECT_EQ(SM_MagicTrain->Top10[1].Name, "b");
}

// The activity window drives every game window of an activity: the start countdown, then the
// reset and show on entering and the hide on leaving.
class ActivityGamesTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    // The farmer and circuit games belong to activity records 8 and 11, so only the activity tests
    // need them.
    SM_Farmer = std::make_unique<TSM_Farmer>();
    MS_Circuit = std::make_unique<TMS_Circuit>();
  }
};

TEST_F(ActivityGamesTest, TheStartNoticeStartsTheGamesCountdown) {
  constexpr double kMonday = 45005.0;
  // A fixed server time keeps the start times worked out from the notice the same on each run.
  ActivityHooks.ServerNow = [] { return kMonday; };
  for (uint16_t record : {6, 7, 1, 5, 8, 9, 11}) StartsIn(record, 4);
  EXPECT_EQ(SM_Puzzle->Phase, 4);
  // The four minutes of the notice become 4 * 60 = 240 seconds.
  EXPECT_EQ(SM_Puzzle->Seconds, 240);
  EXPECT_EQ(SM_RotatePuzzle->Phase, 4);
  EXPECT_EQ(SM_RotatePuzzle->Seconds, 240);
  EXPECT_EQ(MS_Circuit->Phase, 4);
  EXPECT_EQ(MS_Circuit->Countdown, 240);
  // The food-matching game counts 239 seconds: 3 minutes and 59.
  EXPECT_EQ(LH_BadoMash->WaitMinutes, 3);
  EXPECT_EQ(LH_BadoMash->Countdown, 59);
  EXPECT_EQ(SM_MagicTrain->Phase, 1);
  // Times are counted in days, so the difference times 1440 gives minutes.
  EXPECT_EQ(int((SM_MagicTrain->StartTime - kMonday) * 1440), 4);
  EXPECT_EQ(SM_Farmer->Phase, 0);
  EXPECT_EQ(TSM_Farmer::SecondsTo(SM_Farmer->NextStart), 240);
}

TEST_F(ActivityGamesTest, EnteringResetsAndShowsTheGameAndLeavingHidesIt) {
  const struct {
    uint16_t Record;
    TSe_Component* Window;
  } games[] = {
      {1, LH_BadoMash.get()}, {5, SM_MagicTrain.get()},   {6, SM_Puzzle.get()},
      {8, SM_Farmer.get()},   {9, SM_RotatePuzzle.get()}, {11, MS_Circuit.get()},
  };
  for (const auto& g : games) {
    Enter(g.Record);
    EXPECT_TRUE(g.Window->Visible) << g.Record;
    EXPECT_EQ(Player->ActivityType, g.Record);
    Leave(g.Record);
    EXPECT_FALSE(g.Window->Visible) << g.Record;
    EXPECT_EQ(Player->ActivityType, 0);
  }
  // Moves the puzzle to phase 4 first, so that phase 0 after entering comes from the reset and not
  // from a fresh window.
  StartsIn(6, 2);
  EXPECT_EQ(SM_Puzzle->Phase, 4);
  Enter(6);
  EXPECT_EQ(SM_Puzzle->Phase, 0) << "entering clears the puzzle";
  // In the first test the same game opened in free mode with its start button showing; entered
  // through an activity it hides the button.
  Enter(1);
  EXPECT_FALSE(LH_BadoMash->StartButton->Visible) << "opened in activity mode";
  Take();
  Leave(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"74/2"});
}

}  // namespace
}  // namespace minigames_test
