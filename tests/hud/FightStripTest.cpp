// The fight status strips: their rows of status icons, the hints, and what a strip without a
// fighter or a field draws.
#include <gtest/gtest.h>

#include <string>

#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/FightHumStatus.h"
#include "runtime/Big5Text.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::Rgb;
using widgets_test::WidgetTest;

// Checks the strips on fighters built by hand, without running a fight. The tests of rows and hint
// texts call static functions and need no field, while the drawing tests create FightField
// themselves, so a test that does not create one covers the case without a field. TearDown drops
// the field and the strip hooks, both global, so that the next test starts without them.
class FightStripTest : public WidgetTest {
 protected:
  void TearDown() override {
    FightField.reset();
    FightStripHooks = TFightStripHooks{};
    WidgetTest::TearDown();
  }
  // Fills a status holder that the fighter has already created; the pointer is used without a
  // check, so it must not be empty.
  static void Hold(std::unique_ptr<TBaseStatus>& holder, uint16_t skill, uint8_t rounds) {
    holder->SkillId = skill;
    holder->RoundsLeft = rounds;
  }
};

TEST_F(FightStripTest, ALowerRowHoldsAtMostSevenIconsInItsOrder) {
  TFightHum f(1);
  Hold(f.Status1, 101, 1);
  Hold(f.Status4, 104, 1);
  Hold(f.Status5, 105, 2);
  Hold(f.Status6, 106, 3);
  f.FaintStatus->SetStrong(200, 1, 1);
  Hold(f.Status2, 102, 1);
  TFightHumStatus::TRow upper, lower;
  TFightHumStatus::CollectRows(f, upper, lower);
  // FaintStatus and Status2 go to the upper row, Status1 and Status4 to Status6 to the lower one.
  // A skill id of 0 marks a place as unused.
  EXPECT_EQ(upper[0].SkillId, 200);
  EXPECT_EQ(upper[1].SkillId, 102);
  EXPECT_EQ(upper[2].SkillId, 0);
  EXPECT_EQ(lower[0].SkillId, 101);
  EXPECT_EQ(lower[3].SkillId, 106);
  EXPECT_EQ(lower[3].Rounds, 3);
}

TEST_F(FightStripTest, TheStatusBytesFollowTheUpperRowsHoldersWithTheirLevelsAndNoRounds) {
  TFightHum f(1);
  Hold(f.Status2, 102, 4);
  f.FightSkills[1] = {301, 5};
  f.FightSkills[2] = {0, 9};  // an empty record takes no place
  f.FightSkills[3] = {303, 2};
  f.FightSkills[10] = {310, 1};
  TFightHumStatus::TRow upper, lower;
  TFightHumStatus::CollectRows(f, upper, lower);
  // Expected ids and levels of the upper row, left to right: the holder first, then the non-empty
  // records in index order without gaps, then an unused place.
  const std::pair<uint16_t, uint8_t> want[] = {{102, 0}, {301, 5}, {303, 2}, {310, 1}, {0, 0}};
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(upper[i].SkillId, want[i].first) << i;
    // Place 0 belongs to Status2, which has 4 rounds left, so the checks for level and no rounds
    // start at place 1.
    if (i > 0) {
      EXPECT_EQ(upper[i].Level, want[i].second) << i;
      EXPECT_EQ(upper[i].Rounds, 0) << i;
    }
  }
  EXPECT_EQ(lower[0].SkillId, 0) << "the status bytes stay off the lower row";
  // Seven at most: the records beyond the row's room are left out.
  for (size_t i = 1; i <= 10; ++i) f.FightSkills[i] = {uint16_t(400 + i), 1};
  TFightHumStatus::CollectRows(f, upper, lower);
  // Status2 still holds place 0, so places 1 to 6 take records 401 to 406, and 407 to 410 find no
  // room.
  EXPECT_EQ(upper[6].SkillId, 406);
}

TEST_F(FightStripTest, HintsWithAndWithoutRoundsLeft) {
  // The icon's values are skill id, level and rounds left. With 0 rounds the hint ends after the
  // level.
  TFightHumStatus::TIcon icon{101, 3, 0};
  EXPECT_EQ(TFightHumStatus::HintText("Fire", icon), "Fire Lv:3");
  icon.Rounds = 2;
  EXPECT_EQ(TFightHumStatus::HintText("Fire", icon), "Fire Lv:3" + B5(" 剩餘回合:") + "2");
}

TEST_F(FightStripTest, NoFighterOrNoFieldDrawsNothingAndHintsNothing) {
  const std::vector<uint16_t> before = pixels;
  TFightHumStatus strip;
  strip.Draw();
  TFightHum f(1);
  f.Name = "Tester";
  f.HP = f.MaxHP = 10;
  Hold(f.Status1, 101, 1);
  strip.Fighter = &f;
  // This strip has a fighter with a status and HP but there is no FightField, so the screen must
  // still equal the copy taken at the start.
  strip.Draw();
  EXPECT_EQ(pixels, before);
  std::string hint;
  EXPECT_FALSE(strip.HintAt(1, 60, hint));
}

TEST_F(FightStripTest, AMissingIconShowsTheFallbackAndItsHintAnswersTheMouse) {
  // Only the fallback picture exists; skill 101 has no icon of its own here.
  Picture("icon_sk12001s", 24, 24, [](int, int) { return Rgb{200, 0, 0}; });
  FightField = std::make_unique<TFightField>(0, 0);
  TFightHum f(1);
  Hold(f.Status1, 101, 0);
  TFightHumStatus strip;
  strip.Fighter = &f;
  strip.Draw();
  // Red 200 becomes 200 / 8 = 25 in the five red bits at the top of a 16-bit pixel.
  EXPECT_EQ(At(5, 60), 25 << 11) << "the fallback icon's cell at the row's first place";
  std::string hint;
  EXPECT_TRUE(strip.HintAt(5, 60, hint));
  // No skill name is found here, so the hint begins with the blank before the level.
  EXPECT_EQ(hint, " Lv:0");
  // The row holds a single 24-wide icon, and x = 30 is already past it.
  EXPECT_FALSE(strip.HintAt(30, 60, hint));
}

TEST_F(FightStripTest, AnotherPlayersSpShowsZero) {
  FightField = std::make_unique<TFightField>(0, 0);
  FightStripHooks.OwnId = [] { return 7; };
  FightStripHooks.OwnSp = [] { return 55; };
  TFightHum other(2);
  other.Kind = 2;
  other.Id = 8;
  other.MaxSP = 100;
  TFightHumStatus strip;
  strip.Fighter = &other;
  strip.Draw();
  // The bar shows 0 because id 8 is not the own id 7. Once the ids match, the value comes from the
  // OwnSp hook.
  EXPECT_EQ(strip.SpBar.Value, 0);
  other.Id = 7;
  strip.Draw();
  EXPECT_EQ(strip.SpBar.Value, 55);
}

}  // namespace
