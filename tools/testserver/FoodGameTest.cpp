// The test server's food game: what each click leaves and when a round ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FoodGame.h"

namespace testserver {
namespace {

// 76/2 as the client sends it: action, picked case, food / target case / monster.
std::string Click(uint8_t Action, uint8_t Case, uint8_t Value) {
  // Does not check its arguments, so tests can also build clicks that name case 0 or 4.
  return std::string{char(76), 2, char(Action), char(Case), char(Value)};
}

std::string Fill(uint8_t Case, uint8_t Food) {
  return Click(1, Case, Food);
}
std::string Pour(uint8_t From, uint8_t To) {
  return Click(3, From, To);
}
std::string Feed(uint8_t Case, uint8_t Monster) {
  return Click(4, Case, Monster);
}

// The state's bytes after the head: cases (food, amount) x 3, monsters (fed, A, B, C) x 3.
std::vector<int> Bytes(const std::string& State) {
  // Index 0 to 5 are the cases; the fed flags stand at 6, 10 and 14, each followed by that
  // monster's three amounts. The cast keeps bytes above 127 from turning negative.
  std::vector<int> out;
  for (size_t i = 2; i < State.size(); ++i) out.push_back(uint8_t(State[i]));
  return out;
}

// Clicks must not be empty, because the test looks at the answer to the last one. State holds all
// 18 bytes.
struct Case {
  const char* Name;
  std::vector<std::string> Clicks;
  std::vector<int> State;  // after the clicks
};

// Only the state after a row's last click is compared, so a refused click shows as an unchanged
// board. In the pour row, five A in case 1 meet the capacity 3 of case 2, which leaves {1, 2} and
// {1, 3}. In the row with the unneeded food, the B given first stays in the monster's record, so
// the two A that follow no longer match its need.
TEST(FoodGame, EachClickChangesOnlyWhatItMay) {
  const std::vector<Case> cases{
      {"a food click puts one portion in, up to the case's capacity",
       {Fill(2, 1), Fill(2, 1), Fill(2, 1), Fill(2, 1)},
       {0, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"another food in a filled case is refused",
       {Fill(1, 1), Fill(1, 2)},
       {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a pour moves what fits and leaves the rest",
       {Fill(1, 1), Fill(1, 1), Fill(1, 1), Fill(1, 1), Fill(1, 1), Pour(1, 2)},
       {1, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a pour that empties its case clears its food",
       {Fill(2, 3), Pour(2, 3)},
       {0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a pour onto another food or from an empty case does nothing",
       {Fill(1, 1), Fill(2, 2), Pour(1, 2), Pour(3, 1)},
       {1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a meal short of the need leaves the monster hungry",
       {Fill(1, 1), Feed(1, 1)},
       {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"more than the need spoils the meal for the round",
       {Fill(1, 1), Fill(1, 1), Fill(1, 1), Feed(1, 1)},
       {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a food the monster does not need spoils it too",
       {Fill(1, 2), Feed(1, 1), Fill(1, 1), Fill(1, 1), Feed(1, 1)},
       {0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"the exact meal feeds the monster; a fed one takes nothing more",
       {Fill(1, 1), Fill(1, 1), Feed(1, 1), Fill(1, 1), Feed(1, 1)},
       {1, 1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"clicks naming no case, food or monster change nothing",
       {Fill(0, 1), Fill(4, 1), Fill(1, 0), Click(5, 1, 1), Pour(1, 1)},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new game for each row, so no food or spoiled meal carries over from the row before.
    FoodGame game("Puzzler");
    game.Begin();
    std::vector<std::string> last;
    for (const std::string& click : c.Clicks) last = game.Act(click);
    // One message means the round goes on; the meal that ends it would return three. The assertion
    // also guards last[0] below.
    ASSERT_EQ(last.size(), 1u) << c.Name;
    EXPECT_EQ(Bytes(last[0]), c.State) << c.Name;
    EXPECT_TRUE(game.Playing()) << c.Name;
  }
}

// Walks a perfect round to its end and into the next one, checking the exact bytes of each message
// on the way.
TEST(FoodGame, TheLastMealEndsTheRoundPerfect) {
  FoodGame game("Puzzler");
  const std::vector<std::string> begin = game.Begin();
  ASSERT_EQ(begin.size(), 2u);
  // The initializer list gives the string its length, so zero bytes count; a C string would end at
  // the first one.
  EXPECT_EQ(begin[0], std::string({76, 4, 1}));
  EXPECT_EQ(begin[1], std::string({76, 1, 5, 3, 8, 2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Feeds monster 1 and gives monster 2 its B, leaving one C ready in case 3. Monster 2's meal
  // thus comes in two feeds, which add up.
  for (const std::string& click : {Fill(1, 1), Fill(1, 1), Feed(1, 1), Fill(2, 2), Feed(2, 2), Fill(3, 3)})
    game.Act(click);
  // Taken just before the final meal, so the change seen below can only come from the round's end.
  const uint32_t serial = game.Serial();
  const std::vector<std::string> end = game.Act(Feed(3, 2));
  ASSERT_EQ(end.size(), 3u);
  // The score 2 * 20 + 30 = 70 is sent low byte first as 70, 0; the 5 is the pause in seconds.
  EXPECT_EQ(end[0], std::string({76, 3, 70, 0, 5})) << "two fed monsters and the perfect bonus";
  EXPECT_EQ(Bytes(end[1]), std::vector<int>({0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(end[2], std::string({76, 8}));
  EXPECT_FALSE(game.Playing());
  EXPECT_NE(game.Serial(), serial) << "the round's timer must not end it again";
  EXPECT_TRUE(game.Act(Fill(1, 1)).empty()) << "no click counts between rounds";
  EXPECT_TRUE(game.EndRound().empty());

  EXPECT_EQ(game.NextRound(), std::string({76, 4, 2}));
  // Offset 14 skips the head (2), the capacities (3) and the needs (9), leaving the four score
  // bytes.
  EXPECT_EQ(game.SetUp().substr(14), std::string({70, 0, 0, 0})) << "the score goes on";
  EXPECT_EQ(Bytes(game.State()), std::vector<int>(18, 0)) << "a new round starts empty";
}

TEST(FoodGame, TimeOrTheEndButtonEndsARoundWithoutPerfect) {
  FoodGame game("Puzzler");
  game.Begin();
  for (const std::string& click : {Fill(1, 1), Fill(1, 1), Feed(1, 1)}) game.Act(click);
  // Called directly, as it would be when the time runs out. Monster 2 got nothing, so the score is
  // 20 without the bonus and only two messages come back.
  const std::vector<std::string> end = game.EndRound();
  ASSERT_EQ(end.size(), 2u) << "no 76/8";
  EXPECT_EQ(end[0], std::string({76, 3, 20, 0, 5}));
  EXPECT_EQ(Bytes(end[1])[6], 1);
}

// Plays all ten rounds with one fed monster each, 10 * 20 = 200 points, then reads the closing
// messages back.
TEST(FoodGame, AfterTheTenthRoundTheTopTenAndTheAwards) {
  FoodGame game("Puzzler");
  game.Begin();
  for (int round = 1; round <= FoodGame::kRounds; ++round) {
    // Monster 2 stays hungry, so no round ends by itself and EndRound has to do it.
    for (const std::string& click : {Fill(1, 1), Fill(1, 1), Feed(1, 1)}) game.Act(click);
    game.EndRound();
    const std::string next = game.NextRound();
    // After the tenth round there is nothing to set up: NextRound has moved to 11 and the game
    // counts as over.
    if (round < FoodGame::kRounds) game.SetUp();
    if (round == FoodGame::kRounds) {
      EXPECT_EQ(next, std::string({76, 4, 11})) << "the closing notice";
    }
  }
  EXPECT_TRUE(game.Over());
  const std::vector<std::string> close = game.Close();
  ASSERT_EQ(close.size(), 2u);
  std::vector<std::pair<std::string, int>> list;
  // Each entry is a length byte, the name and a two-byte score with the low byte first, so the
  // position moves on by 3 + n.
  for (size_t at = 2; at < close[0].size();) {
    const size_t n = uint8_t(close[0][at]);
    const std::string name = close[0].substr(at + 1, n);
    list.emplace_back(name, uint8_t(close[0][at + 1 + n]) | uint8_t(close[0][at + 2 + n]) << 8);
    at += 3 + n;
  }
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[5], (std::pair<std::string, int>{"Butcher", 260}));
  // 200 falls between Butcher's 260 and Farmer's 170, which is index 6, the seventh place.
  EXPECT_EQ(list[6], (std::pair<std::string, int>{"Puzzler", 200})) << "ten rounds of one fed monster";
  EXPECT_EQ(list[7].first, "Farmer");
  // Two 8-byte numbers, low byte first: 200 * 100 = 20000 = 0x4E20, sent as 20 4E, and 200 / 10 =
  // 20.
  EXPECT_EQ(close[1], std::string({76, 6, char(0x20), 0x4E, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FoodGame, LeavingStopsTheGame) {
  FoodGame game("Puzzler");
  game.Begin();
  const uint32_t serial = game.Serial();
  game.Stop();
  EXPECT_NE(game.Serial(), serial);
  EXPECT_TRUE(game.Act(Fill(1, 1)).empty());
  EXPECT_TRUE(game.EndRound().empty());
  // True although round_ is still 1: Stop sets stopped_, and Over accepts either reason.
  EXPECT_TRUE(game.Over());
}

}  // namespace
}  // namespace testserver
