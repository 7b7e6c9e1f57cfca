/*
 * Checks by table how a five-piece chess hand wins and what the win is worth. Each hand is loaded
 * into a player, EvaluateHand writes three win codes into that player, and CountPoints and
 * CountPayers turn such codes into the points and the number of payers. The byte sort is checked
 * by itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "minigames/RE_ZMChessPlayer.h"

namespace skills_test {
namespace {

using Codes = std::array<uint8_t, 3>;

struct HandCase {
  const char* name;
  std::vector<uint8_t> hand;  // Count pieces
  uint8_t action;
  uint8_t discards, seat, wall, dealer, turn, last;
  Codes codes;
};

TEST(ChessHand, HandsWinWithTheirCodes) {
  const HandCase cases[] = {
      {"general meld and a pair, one colour", {11, 12, 13, 15, 15}, 5, 3, 1, 10, 2, 1, 0, {6, 1, 0}},
      {"the same unsorted", {11, 12, 15, 15, 13}, 5, 3, 1, 10, 2, 1, 0, {6, 1, 0}},
      {"a lone advisor", {12, 13, 14, 15, 16}, 5, 3, 1, 10, 2, 1, 0, {0, 0, 0}},
      {"both generals and a chariot meld", {11, 21, 14, 15, 16}, 5, 3, 1, 10, 2, 1, 0, {6, 1, 0}},
      {"five soldiers self-drawn", {17, 17, 17, 17, 17}, 3, 3, 1, 10, 2, 1, 0, {5, 2, 0}},
      {"five soldiers on a discard", {17, 17, 17, 17, 17}, 1, 3, 1, 10, 2, 1, 0, {6, 2, 0}},
      {"four and a discard of the other colour", {11, 12, 13, 15}, 1, 4, 1, 10, 2, 2, 25, {0, 0, 0}},
      {"four and a discard that pairs", {11, 12, 13, 15}, 1, 4, 1, 10, 2, 2, 15, {6, 1, 0}},
      {"an empty slot", {11, 0, 13, 15, 15}, 3, 3, 1, 10, 2, 1, 0, {0, 0, 0}},
      {"two colours, self-drawn", {11, 12, 13, 25, 25}, 3, 3, 1, 10, 2, 1, 0, {5, 0, 0}},
      {"the dealer's first draw", {21, 22, 23, 27, 27}, 3, 0, 2, 15, 2, 2, 0, {5, 4, 1}},
      {"the last piece of the wall", {14, 15, 16, 22, 22}, 3, 15, 3, 0, 1, 3, 0, {5, 3, 0}},
      {"sixteen discards", {14, 15, 16, 22, 22}, 1, 16, 3, 0, 1, 1, 22, {6, 3, 0}},
      {"three equal and a pair", {26, 26, 26, 13, 13}, 3, 3, 1, 10, 2, 1, 0, {5, 0, 0}},
      {"four equal", {26, 26, 26, 26, 13}, 3, 3, 1, 10, 2, 1, 0, {0, 0, 0}},
  };
  for (const HandCase& c : cases) {
    TRE_ZMChessPlayer p;
    p.Count = uint8_t(c.hand.size());
    // Pieces are stored from index 1, so the hand shifts by one here. A piece's tens digit is its
    // colour: a held 15 pairs with a discarded 15 but not with a 25.
    for (size_t i = 0; i < c.hand.size(); ++i) p.Hand[i + 1] = c.hand[i];
    p.Action = c.action;
    EvaluateHand(p, c.discards, c.seat, c.wall, c.dealer, c.turn, c.last);
    EXPECT_EQ(p.WinCodes, c.codes) << c.name;
  }
}

// Four pieces with no discard yet leave the codes as they were, so {6, 1, 0} survives the call. A
// count of 9 clears them to zeros instead.
TEST(ChessHand, FourPiecesBeforeAnyDiscardKeepTheCodes) {
  TRE_ZMChessPlayer p;
  p.Count = 4;
  p.WinCodes = {6, 1, 0};
  EvaluateHand(p, 0, 1, 10, 2, 1, 15);
  EXPECT_EQ(p.WinCodes, (Codes{6, 1, 0}));
  p.Count = 9;  // no hand of that size
  EvaluateHand(p, 2, 1, 10, 2, 1, 15);
  EXPECT_EQ(p.WinCodes, (Codes{0, 0, 0}));
}

// The first code picks the payers: 5 gives three, 6 gives one, 0 gives none. It also adds to the
// points: {6, 2, 0} is worth 5 and {5, 2, 0} is worth 6.
TEST(ChessHand, PointsAndPayersFollowTheCodes) {
  const struct {
    Codes codes;
    int32_t points, payers;
  } cases[] = {{{5, 2, 0}, 6, 3}, {{6, 2, 0}, 5, 1}, {{5, 4, 0}, 5, 3}, {{6, 1, 0}, 2, 1}, {{6, 3, 0}, 3, 1},
               {{5, 0, 0}, 2, 3}, {{5, 4, 1}, 6, 3}, {{6, 7, 1}, 0, 1}, {{0, 1, 1}, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CountPoints(c.codes), c.points) << int(c.codes[0]) << "," << int(c.codes[1]);
    EXPECT_EQ(CountPayers(c.codes), c.payers) << int(c.codes[0]);
  }
}

// The numbers are the first and last index, both included: sorting 1 to 4 leaves the 9 in front
// and the 7 at the end untouched.
TEST(ChessHand, SortBytesSortsOnlyItsRangeEitherWay) {
  uint8_t data[] = {9, 5, 3, 8, 1, 7};
  SortBytes(data, 1, true, 4);
  EXPECT_EQ(std::vector<uint8_t>(data, data + 6), (std::vector<uint8_t>{9, 1, 3, 5, 8, 7}));
  SortBytes(data, 0, false, 5);
  EXPECT_EQ(std::vector<uint8_t>(data, data + 6), (std::vector<uint8_t>{9, 8, 7, 5, 3, 1}));
}

}  // namespace
}  // namespace skills_test
