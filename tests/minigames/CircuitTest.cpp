#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "minigames/MS_Circuit.h"
#include "runtime/MemoLines.h"

namespace minigames_test {
namespace {

TEST(CircuitTiles, TurnsFollowTheirGroups) {
  const struct {
    std::vector<int> Clockwise;
  } groups[] = {{{1, 3, 9, 7, 1}}, {{14, 12, 15, 13, 14}}, {{2, 6, 8, 4, 2}}, {{10, 11, 10}}, {{5, 5}}, {{0, 0}}};
  for (const auto& g : groups)
    for (size_t i = 0; i + 1 < g.Clockwise.size(); ++i) {
      EXPECT_EQ(circuit::Turned(g.Clockwise[i], true), g.Clockwise[i + 1]) << g.Clockwise[i];
      EXPECT_EQ(circuit::Turned(g.Clockwise[i + 1], false), g.Clockwise[i]) << g.Clockwise[i + 1];
    }
}

// A board whose every cell holds Kind.
circuit::TBoard Filled(int32_t Kind) {
  circuit::TBoard b;
  for (int i = 1; i <= circuit::kCells; ++i) b.Tiles[size_t(i)] = Kind;
  return b;
}

TEST(CircuitTiles, TheCurrentStopsAtEdgesAndVisitsNoCellTwice) {
  circuit::TBoard b = Filled(11);  // straight rows: the current runs along row 1 only
  b.Tiles[9] = 15;  // a lamp at the right edge, open to the left
  b.Tiles[10] = 14;  // the next row's first cell opens right, never toward cell 9
  circuit::Flood(b, 1);
  EXPECT_TRUE(b.Lit[9]);
  EXPECT_FALSE(b.Lit[10]);
  EXPECT_EQ(b.LitEnds, 1);
  circuit::TBoard crosses = Filled(5);  // every cell a cross: loops everywhere
  circuit::Flood(crosses, 41);
  EXPECT_LE(crosses.Depth, circuit::kMaxDepth + 1);
  int lit = 0;
  for (int i = 1; i <= circuit::kCells; ++i) lit += crosses.Lit[size_t(i)];
  EXPECT_EQ(lit, crosses.Depth);  // each lit cell was entered once
  EXPECT_TRUE(circuit::Solved(crosses, 0));
  crosses.Lit[81] = false;
  EXPECT_FALSE(circuit::Solved(crosses, 0));
}

class CircuitTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    MS_Circuit = std::make_unique<TMS_Circuit>();
    windows.push_back(MS_Circuit.get());
    registry().AddWindow(MS_Circuit.get());
  }
  void TearDown() override {
    registry().RemoveWindow(MS_Circuit.get());
    windows.pop_back();
    MS_Circuit.reset();
    PuzzleTest::TearDown();
  }
  // 72/51: the stage, 81 tiles, the source.
  static std::string Stage(int stage, int32_t Kind, int source) {
    return std::string(1, char(stage)) + std::string(81, char(Kind)) + std::string(1, char(source));
  }
};

TEST_F(CircuitTest, TurnsSendOnlyWhilePlayingAndPlayStartsAfterTheIntro) {
  Receive(72, 51, Stage(1, 11, 1));
  EXPECT_TRUE(MS_Circuit->Visible);
  EXPECT_EQ(MS_Circuit->Phase, 4);
  MS_Circuit->TurnRight(5);
  EXPECT_TRUE(Take().empty());
  Receive(72, 52);
  MS_Circuit->TurnRight(5);
  EXPECT_TRUE(Take().empty());  // the intro count still runs
  for (int s = 0; s < 6; ++s) {
    clock.Advance(1000);
    Frame();
  }
  EXPECT_TRUE(MS_Circuit->Playing);
  EXPECT_EQ(MS_Circuit->Phase, 1);
  MS_Circuit->TurnRight(5);
  MS_Circuit->TurnLeft(6);
  EXPECT_EQ(Take(), (std::vector<std::string>{"72/20 5 1", "72/20 6 2"}));
  EXPECT_EQ(MS_Circuit->Current.Tiles[5], 10);
  EXPECT_FALSE(MS_Circuit->Current.Lit[6]);  // row 1 is cut at cell 5
  Receive(72, 55);
  EXPECT_EQ(MS_Circuit->Current.Tiles[5], 11);
  Receive(72, 53, Bytes({10, 0, 0}));
  EXPECT_EQ(MS_Circuit->BigText, 5);
  MS_Circuit->TurnRight(5);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CircuitTest, AFullyLitBoardIsSolvedAtOnce) {
  std::string stage = Stage(2, 5, 41);
  stage[1] = char(1);  // cell 1 a corner: turning it keeps every cell lit
  Receive(72, 51, stage);
  MS_Circuit->Phase = 1;
  MS_Circuit->Playing = true;
  MS_Circuit->TurnRight(1);
  EXPECT_EQ(MS_Circuit->Current.Tiles[1], 3);
  EXPECT_EQ(MS_Circuit->BigText, 6);
  EXPECT_FALSE(MS_Circuit->Playing);
}

TEST_F(CircuitTest, StagesOutsideTheBoardAreDropped) {
  for (const std::string& bad : {Stage(0, 5, 1), Stage(9, 5, 1), Stage(1, 5, 82)}) {
    Memo1.Clear();
    Receive(72, 51, bad);
    EXPECT_FALSE(MS_Circuit->Visible);
    EXPECT_TRUE(Memo1.Contains("72/51"));
  }
  Receive(72, 51, Stage(1, 16, 0));  // unknown kinds are empty; no source lights nothing
  EXPECT_EQ(MS_Circuit->Dealt.Tiles[1], 0);
  EXPECT_FALSE(MS_Circuit->Current.Lit[1]);
}

}  // namespace
}  // namespace minigames_test
