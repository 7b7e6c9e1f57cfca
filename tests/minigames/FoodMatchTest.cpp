/*
 * Plays the feeding game through its messages: 76/1 sets capacities and needs, 76/2 carries the
 * state, and 76/3 to 76/6 cover the round's end, the round number, the ranking and the reward.
 * Clicks change only the selection and send requests; amounts change when a state message comes
 * back. The fixture opens the window and applies one setup, so each test starts in the same round
 * with nothing picked.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "widgets/Se_Editor.h"

namespace minigames_test {
namespace {

// 76/1: capacities 5, 3, 8; monster 1 needs 2 A, monster 2 needs 1 B and 1 C; score 0x12345.
const std::string kSetup = std::string{5, 3, 8, 2, 0, 0, 0, 1, 1, 0, 0, 0} + std::string{0x45, 0x23, 0x01, 0};

class FoodMatchTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    LH_BadoMash->Open(false);
    Receive(76, 1, kSetup);
    // Discards what opening the window sent, so that each test sees only its own requests.
    Take();
  }
  // 76/2: case foods and amounts, then per monster fed and the given A, B, C.
  void State(std::initializer_list<int> cases, std::initializer_list<int> monsters = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) {
    std::string s;
    for (int v : cases) s += char(uint8_t(v));
    for (int v : monsters) s += char(uint8_t(v));
    Receive(76, 2, s);
  }
  bool FoodsEnabled(bool a, bool b, bool c) const {
    return LH_BadoMash->Foods[1]->Enabled == a && LH_BadoMash->Foods[2]->Enabled == b &&
           LH_BadoMash->Foods[3]->Enabled == c;
  }
};

TEST_F(FoodMatchTest, TheSetupShowsCapacitiesNeedsAndTheLowSixteenBitsOfTheScore) {
  EXPECT_EQ(LH_BadoMash->Score, 0x2345);
  EXPECT_EQ(LH_BadoMash->GamePhase, 2);
  EXPECT_EQ(LH_BadoMash->Cases[3]->CountText, "0/8");
  EXPECT_EQ(LH_BadoMash->Monsters[1]->Lines[0], B5("A的食材 0/2"));
  EXPECT_EQ(LH_BadoMash->Monsters[2]->Lines[2], B5("C的食材 0/1"));
  EXPECT_EQ(LH_BadoMash->Monsters[2]->Lines[0], "");
}

TEST_F(FoodMatchTest, PickingAndPuttingDownCases) {
  // The first click picks the case up, and a second click on the same case puts it down.
  LH_BadoMash->CaseClick(1);
  EXPECT_EQ(LH_BadoMash->SelectedCase, 1);
  EXPECT_TRUE(FoodsEnabled(true, true, true));  // an empty case takes any food
  LH_BadoMash->CaseClick(1);
  EXPECT_EQ(LH_BadoMash->SelectedCase, 0);
  EXPECT_TRUE(FoodsEnabled(false, false, false));
  LH_BadoMash->CaseClick(2);
  LH_BadoMash->CaseClick(3);  // a pour, even from an empty case
  // The leading 3 asks for a pour from case 2 into case 3; the source stays selected afterwards.
  EXPECT_EQ(Take(), std::vector<std::string>{"76/2 3 2 3"});
  EXPECT_EQ(LH_BadoMash->SelectedCase, 2);
}

TEST_F(FoodMatchTest, FoodClicksFillOrTopUpOnlyTheirOwnFood) {
  LH_BadoMash->FoodClick(1);
  EXPECT_TRUE(Take().empty());  // no case picked
  LH_BadoMash->CaseClick(1);
  LH_BadoMash->FoodClick(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"76/2 1 1 1"});
  // Case 1 now holds two A out of five. The selection survives the state message, so only food A
  // stays enabled and the next clicks still act on case 1.
  State({1, 2, 0, 0, 0, 0});
  EXPECT_EQ(LH_BadoMash->Cases[1]->Letter, "A");
  EXPECT_EQ(LH_BadoMash->Cases[1]->CountText, "2/5");
  EXPECT_TRUE(FoodsEnabled(true, false, false));
  EXPECT_TRUE(LH_BadoMash->Monsters[1]->Enabled);
  // Food B sends nothing because the case holds A. Food A now goes out as 2, a top-up, instead of
  // the 1 used for the empty case. The monster click goes out as 4 even though monster 2 needs no
  // A.
  LH_BadoMash->FoodClick(2);
  LH_BadoMash->FoodClick(1);
  LH_BadoMash->MonsterClick(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"76/2 2 1 1", "76/2 4 1 2"}));
}

TEST_F(FoodMatchTest, StateLinesTurnGreenWhenANeedIsMetAndUnknownFoodsAreEmpty) {
  // Food 7 is unknown, so case 1 reads as empty despite its amount of 3. Monster 2 has its one B
  // but no C, which gives one met line and one unmet line.
  State({7, 3, 2, 1, 0, 0}, {1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  EXPECT_EQ(LH_BadoMash->CaseFood[1], 0);
  EXPECT_EQ(LH_BadoMash->Cases[1]->Letter, "");
  EXPECT_EQ(LH_BadoMash->Monsters[1]->Lines[0], B5("A的食材 2/2"));
  EXPECT_EQ(LH_BadoMash->Monsters[1]->LineColors[0], 3276666u);
  EXPECT_EQ(LH_BadoMash->Monsters[2]->LineColors[1], 3276666u);
  EXPECT_EQ(LH_BadoMash->Monsters[2]->LineColors[2], 9562356u);
  EXPECT_TRUE(LH_BadoMash->MonsterFed[1]);
}

TEST_F(FoodMatchTest, ALateStateAfterTheRoundShowsPerfectOrGameOver) {
  Receive(76, 3, std::string{10, 0, 5});
  EXPECT_EQ(LH_BadoMash->GamePhase, 3);
  EXPECT_EQ(LH_BadoMash->Countdown, 5);
  // Monsters 1 and 2 are fed and monster 3 is not, which is enough at level 1.
  State({0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0});
  EXPECT_EQ(LH_BadoMash->BigText, "PERFECT");  // level 1: monsters 1 and 2
  EXPECT_TRUE(FoodsEnabled(false, false, false));
  // The start click takes level 3 from the editor. The phase is then put back to 3 by hand so that
  // the same state is judged as a late one; with monster 3 unfed it is no longer perfect.
  LH_BadoMash->LevelEditor->SetText("3");
  LH_BadoMash->GameStartClick();
  LH_BadoMash->GamePhase = 3;
  State({0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0});
  EXPECT_EQ(LH_BadoMash->BigText, "GAMEOVER");
}

TEST_F(FoodMatchTest, TheWaitingAndRoundTexts) {
  const struct {
    int Seconds;
    // Seconds are padded to two digits: 245 gives 4:05 and 250 gives 4:10. Zero leaves the text
    // empty.
    const char* Text;
  } waits[] = {{4 * 60 + 5, "等待回合開始: 4:05"}, {4 * 60 + 10, "等待回合開始: 4:10"}, {0, ""}};
  int32_t w = 0;
  for (const auto& c : waits) {
    LH_BadoMash->Open(true);
    LH_BadoMash->StartWaiting(c.Seconds);
    EXPECT_EQ(LH_BadoMash->StatusText(w), B5(c.Text)) << c.Seconds;
  }
  Receive(76, 4, std::string{3});
  EXPECT_EQ(LH_BadoMash->BigText, "START");
  EXPECT_EQ(LH_BadoMash->StatusText(w), B5("第 3 回合"));
  // Removes the START left by round 3, which would otherwise hide whether round 10 sets it again.
  LH_BadoMash->BigText.clear();
  Receive(76, 4, std::string{10});
  EXPECT_EQ(LH_BadoMash->BigText, "");  // the last round has its banner but no START
  EXPECT_EQ(LH_BadoMash->StatusText(w), B5("第 10 回合"));
  // Number 11 comes after the last round and starts a countdown of 10. The width still holds the
  // value from the previous call, 8 pixels for each Big5 byte (10 bytes give 80), until StatusText
  // runs again and returns the fixed 392.
  Receive(76, 4, std::string{11});
  EXPECT_EQ(LH_BadoMash->Countdown, 10);
  EXPECT_EQ(w, 8 * int32_t(B5("第 10 回合").size()));
  LH_BadoMash->StatusText(w);
  EXPECT_EQ(w, 392);
}

TEST_F(FoodMatchTest, TheTopTenFillsTheMissingEntriesWithEmptyNames) {
  LH_BadoMash->Top10->Entries[5] = {0, "old", 9};
  // Each entry is a name length, the name and a two-byte score, low byte first. The fourth entry
  // promises five letters but holds one, so it is dropped, and the stale "old" entry is cleared
  // with the rest.
  Receive(76, 5, std::string{1, 'a', 10, 0, 1, 'b', 9, 0, 2, 'c', 'c', 8, 0, 5, 'x'});
  EXPECT_EQ(LH_BadoMash->Top10->Entries[2].Name, "cc");
  EXPECT_EQ(LH_BadoMash->Top10->Entries[2].Score, 8);
  for (size_t i = 3; i < 10; ++i) EXPECT_EQ(LH_BadoMash->Top10->Entries[i].Name, "") << i;
  LH_BadoMash->Top10->NextPage();
  EXPECT_EQ(LH_BadoMash->Top10->Shown[0].Name, "a");
  // Entries without a name still keep their rank.
  EXPECT_EQ(LH_BadoMash->Top10->Shown[4].Rank, 5);
}

TEST_F(FoodMatchTest, ClosingLeavesTheGameAndTheActivity) {
  LH_BadoMash->GameEndClick();
  EXPECT_EQ(Take(), std::vector<std::string>{"76/3"});
  LH_BadoMash->CloseClick();
  EXPECT_EQ(Take(), (std::vector<std::string>{"74/2", "80/2"}));
  // The two amounts start at bytes 0 and 8.
  Receive(76, 6, std::string{7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(chat, std::vector<std::string>{"10:" + B5("獲得經驗值 7 ,獲得武點 1")});
}

}  // namespace
}  // namespace minigames_test
