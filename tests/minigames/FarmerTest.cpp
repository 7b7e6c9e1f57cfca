/*
 * Drives the pipe puzzle at two levels. The pipe_field tests lay pieces straight into a grid and
 * check how the water labels spread, while the window tests feed 72/x messages and read back the
 * form's state and its sent requests. Label 1 means wet, higher numbers name dry networks, and 0
 * marks a cell that joins nothing. A click only asks for a cell; the piece is laid when 72/27
 * answers.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "minigames/SM_Farmer.h"
#include "runtime/MemoLines.h"

namespace minigames_test {
namespace {

using pipe_field::TCells;

// Lays Kind in cell A of a 6 × 6 field and joins it.
struct Field {
  TCells grid{}, labels{};
  // Dry networks are numbered from 2 because 1 is kept for water.
  int32_t next = 2;
  void Lay(int32_t A, int32_t Kind) {
    grid[size_t(A)] = Kind;
    pipe_field::ConnectCell(grid, labels, next, A, 6);
  }
};

TEST(PipeField, TheGatePipeIsWetAndACrossWetsTheDryNetworkItJoins) {
  Field f;
  f.Lay(4, 10);
  EXPECT_EQ(f.labels[4], 1);
  // A lone piece gets no number yet; cell 11 takes 2 once cell 12 joins it.
  f.Lay(11, 11);
  f.Lay(12, 11);
  EXPECT_EQ(f.labels[11], 2);
  EXPECT_EQ(f.labels[12], 2);
  // Cell 10 lies under the gate (10 - 6 = 4) and left of cell 11, so the cross links the wet pipe
  // to network 2 and the whole network turns to 1.
  f.Lay(10, 5);
  for (int cell : {4, 10, 11, 12}) EXPECT_EQ(f.labels[size_t(cell)], 1) << cell;
}

TEST(PipeField, JoinedDryNetworksTakeTheSmallerNumberAndEdgesDoNotWrap) {
  Field f;
  f.Lay(20, 11);
  f.Lay(21, 11);
  f.Lay(23, 11);
  f.Lay(24, 11);
  EXPECT_EQ(f.labels[23], 3);
  // Cell 22 closes the gap between network 2 (20, 21) and network 3 (23, 24).
  f.Lay(22, 11);
  for (int cell = 20; cell <= 24; ++cell) EXPECT_EQ(f.labels[size_t(cell)], 2) << cell;
  f.Lay(5, 11);
  f.Lay(6, 11);  // the right edge of row 1
  f.Lay(7, 11);  // the first cell of row 2
  f.Lay(8, 11);
  EXPECT_NE(f.labels[6], 0);
  EXPECT_NE(f.labels[7], 0);
  EXPECT_NE(f.labels[6], f.labels[7]);
  f.Lay(30, 1);   // opens right and down, toward nothing laid
  f.Lay(31, 12);  // no such piece: opens nowhere
  EXPECT_EQ(f.labels[30], 0);
  EXPECT_EQ(f.labels[31], 0);
}

class FarmerTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    SM_Farmer = std::make_unique<TSM_Farmer>();
  }
  void TearDown() override {
    SM_Farmer.reset();
    PuzzleTest::TearDown();
  }
  // 72/24 with level L's sequence filled with Kind.
  std::string Levels(int32_t Kind) {
    // The payload is all six sequences end to end, each with size times size bytes, so a wrong
    // size would shift every later level.
    std::string s;
    for (int l = 1; l <= 6; ++l) s += std::string(size_t(TSM_Farmer::SizeOf(l) * TSM_Farmer::SizeOf(l)), char(Kind));
    return s;
  }
};

TEST_F(FarmerTest, EveryLevelStartsWithTheWetGatePipe) {
  Receive(72, 24, Levels(11));
  EXPECT_EQ(SM_Farmer->Level, 1);
  EXPECT_EQ(SM_Farmer->Grid[4], 10);
  EXPECT_EQ(SM_Farmer->Labels[4], 1);
  EXPECT_EQ(SM_Farmer->Queues[6][64], 11);
  Receive(72, 25, Bytes({5}));
  EXPECT_TRUE(SM_Farmer->Visible);
  EXPECT_EQ(SM_Farmer->Size(), 8);
  EXPECT_EQ(SM_Farmer->Labels[4], 1);
  EXPECT_TRUE(SM_Farmer->CellButtons[64]->Visible);
  Memo1.Clear();
  // Level 7 is out of range: the message is logged and level 5 stays.
  Receive(72, 25, Bytes({7}));
  EXPECT_EQ(SM_Farmer->Level, 5);
  EXPECT_TRUE(Memo1.Contains("72/25"));
  Receive(72, 24, Bytes({3, 3}));  // short: the rest of the pieces are 0
  EXPECT_EQ(SM_Farmer->Queues[1][2], 3);
  EXPECT_EQ(SM_Farmer->Queues[1][3], 0);
}

TEST_F(FarmerTest, ClicksAskForACellAndTheAnswerLaysTheNextPiece) {
  Receive(72, 24, Levels(11));
  Receive(72, 25, Bytes({1}));
  SM_Farmer->CellClick(5);
  EXPECT_TRUE(Take().empty());  // locked until the start
  Receive(72, 26);
  // Steps past the 50 ms click gap. The refused click on cell 4 does not start a new gap, so cell
  // 5 is still accepted at the same moment.
  clock.Advance(100);
  SM_Farmer->CellClick(4);  // the gate's pipe is there
  SM_Farmer->CellClick(5);
  SM_Farmer->CellClick(6);  // within 50 ms
  EXPECT_EQ(Take(), std::vector<std::string>{"72/11 5"});
  Receive(72, 27);
  EXPECT_EQ(SM_Farmer->Grid[5], 11);
  EXPECT_EQ(SM_Farmer->NextPiece, 3);
  EXPECT_EQ(SM_Farmer->ClickedCell, 0);
  Receive(72, 27);  // nothing pending: only unlocks
  EXPECT_EQ(SM_Farmer->NextPiece, 3);
  // Level 1 has 36 cells, so 37 points past its last piece.
  SM_Farmer->NextPiece = 37;
  SM_Farmer->ClickedCell = 6;
  SM_Farmer->InputLocked = true;
  Receive(72, 27);  // the sequence is spent
  EXPECT_EQ(SM_Farmer->Grid[6], 0);
  EXPECT_FALSE(SM_Farmer->InputLocked);
}

TEST_F(FarmerTest, PerfectOnlyWhenEveryCellIsWet) {
  Receive(72, 24, Levels(11));
  Receive(72, 28, Bytes({50, 0, 0, 0}));
  EXPECT_EQ(SM_Farmer->BigText, 9);
  EXPECT_EQ(SM_Farmer->Score, 50);
  EXPECT_TRUE(SM_Farmer->InputLocked);
  // Makes every cell wet by hand, so the same message now gives the perfect banner.
  SM_Farmer->Labels.fill(1);
  Receive(72, 28, Bytes({60, 0, 0, 0}));
  EXPECT_EQ(SM_Farmer->BigText, 6);
  Receive(72, 30, Bytes({100, 0, 0, 0, 7, 0, 0, 0}));
  EXPECT_EQ(chat, std::vector<std::string>{"10:" + B5("獲得經驗值 100 ,獲得武點 7")});
  EXPECT_EQ(SM_Farmer->Phase, 3);
}

}  // namespace
}  // namespace minigames_test
