// The test server's dice table: the side the player bet on decides the round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableGameSteps.h"
#include "net/PayloadCodec.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr uint8_t kBig = 1, kSmall = 2;

// Bets on both sides in eight rounds, which goes through the four throws twice. Each bet has a
// fresh state with DiceRounds preset, so no bet depends on an earlier one.
TEST(DiceTable, TheBetsSideDecidesTheRoundSoEachSideWinsAndLoses) {
  bool won[3] = {}, lost[3] = {};
  for (size_t round = 0; round < 8; ++round) {
    for (const uint8_t side : {kBig, kSmall}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", side " + std::to_string(side));
      TableGameState state;
      state.DiceRounds = round;
      const std::vector<std::string> answer =
          TableGameAnswer(std::string{char(58), char(side)} + C::WriteI32(300), state);
      ASSERT_EQ(answer.size(), 1u);
      const std::string& m = answer[0];
      // Family, sub-code, three dice, the win flag at 5 and the four-byte stake from 6.
      ASSERT_EQ(m.size(), 10u);
      EXPECT_EQ(m.substr(0, 2), std::string({char(58), char(1)}));
      const int total = uint8_t(m[2]) + uint8_t(m[3]) + uint8_t(m[4]);
      for (size_t die = 2; die <= 4; ++die) EXPECT_TRUE(uint8_t(m[die]) >= 1 && uint8_t(m[die]) <= 6);
      const bool big = total > 10;
      // The winner is worked out from the dice received: at a total of 9, side 2 must win and side
      // 1 must lose.
      EXPECT_EQ(m[5] != 0, big == (side == kBig)) << "total " << total;
      EXPECT_EQ(C::I32At(m, 6), 300);
      EXPECT_EQ(state.DiceRounds, round + 1);
      (m[5] != 0 ? won : lost)[side] = true;
    }
  }
  for (const uint8_t side : {kBig, kSmall}) EXPECT_TRUE(won[side] && lost[side]) << int(side);
}

}  // namespace
}  // namespace testserver
