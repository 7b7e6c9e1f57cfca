// During a city war the first side's fighters of a few bodies are drawn in their second look group.
#include "FightFixture.h"

namespace fight_test {
namespace {

class WarTintTest : public FightTest {};

// The listed bodies are 24, 159, 161 and 164; 160 and 165 lie next to them and must keep their
// look. The last two cases keep body 159, which changes otherwise, and drop one condition each.
TEST_F(WarTintTest, OnlyListedBodiesOfTheFirstSideChangeLookAndOnlyDuringACityWar) {
  const struct {
    const char* what;
    uint16_t body;
    uint8_t side, city;
    bool tinted;
  } cases[] = {
      {"body 24", 24, 1, 3, true},       {"body 159", 159, 1, 3, true},     {"body 161", 161, 1, 3, true},
      {"body 164", 164, 1, 3, true},     {"body 160", 160, 1, 3, false},    {"body 165", 165, 1, 3, false},
      {"second side", 159, 2, 3, false}, {"no city war", 159, 1, 0, false},
  };
  Send(StartMessage(101, {{1, 6, 3001, 0, 0, 1, 2}}));
  ASSERT_TRUE(FightField);
  TFightHum& f = FightField->Fighter(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Draw writes the new look into the fighter's own digits, so a tinted case would leak into the
    // next without this refill.
    std::fill(std::begin(f.DyeDigits), std::end(f.DyeDigits), uint8_t{4});
    f.BodyId = c.body;
    f.WarSide = c.side;
    Player->WarCityNo = c.city;
    f.Draw();
    const std::array<uint8_t, 3> look{f.DyeDigits[0], f.DyeDigits[1], f.DyeDigits[2]};
    EXPECT_EQ(look, (c.tinted ? std::array<uint8_t, 3>{9, 1, 0} : std::array<uint8_t, 3>{4, 4, 4}));
  }
}

}  // namespace
}  // namespace fight_test
