/*
 * Checks how a fighter's fight skills and running statuses are folded into Player->FightEffects,
 * and how a disarm hides the weapon. Two small tables are built in memory once and shared by the
 * whole suite. Each test starts a fight, writes skills or statuses straight into a fighter and
 * calls the fighter_ops functions by hand. The sums are read from the player, since the block
 * lives there and not in the fighter.
 */
#include <cstring>

#include "FightFixture.h"
#include "fight/FighterOps.h"
#include "tables/CalcFixture.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"

namespace fight_test {
namespace {

// Two skills raising intelligence (code 27) by 10 and by 3 per level, and a disarm (status kind 127).
constexpr uint16_t kTen = 600, kThree = 601, kDisarm = 602;

// Offsets are bytes in the record: the kind at 2, the effect code at 55, then two doubles at 58
// and 66, copied bytewise because they are not aligned. The first double is multiplied by the
// level, so 3 at level 2 gives 6.
std::string StatusRecord(uint16_t id, double perLevel, uint8_t kind) {
  std::string r = tables_test::Record(table_rows::kStatusSkill, id);
  tables_test::PutU8(r, 2, kind);
  tables_test::PutU16(r, 55, 27);
  const double none = 0;
  std::memcpy(r.data() + 55 + 3, &perLevel, 8);
  std::memcpy(r.data() + 55 + 11, &none, 8);
  return r;
}

class FightEffectsTest : public FightTest {
 protected:
  static void SetUpTestSuite() {
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill,
                                                 {calc_test::Skill{.id = kTen, .maxLevel = 10}.Record(),
                                                  calc_test::Skill{.id = kThree, .maxLevel = 10}.Record(),
                                                  calc_test::Skill{.id = kDisarm, .maxLevel = 10}.Record()}));
    FStatusSkill = std::make_unique<TFStatusSkill>(FSkill.get());
    FStatusSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kStatusSkill,
        {StatusRecord(kTen, 10, 1), StatusRecord(kThree, 3, 1), StatusRecord(kDisarm, 0, 127)}));
  }
  static void TearDownTestSuite() {
    // FStatusSkill was built with a bare pointer to FSkill, so it has to go first.
    FStatusSkill.reset();
    FSkill.reset();
  }
  TFightHum& Own() {
    Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}}));
    return FightField->Fighter(0);
  }
};

TEST_F(FightEffectsTest, FightSkillsTakeTheMaximumAndStatusesAddOnTop) {
  TFightHum& f = Own();
  f.FightSkills[1] = {kTen, 2};    // 20
  f.FightSkills[4] = {kThree, 5};  // 15
  f.Status1->SkillId = kThree;     // +6
  f.Status1->Level = 2;
  f.Status1->RoundsLeft = 1;
  f.Status4->SkillId = kTen;  // no rounds left: nothing
  f.Status4->Level = 9;
  // The skills give max(10 * 2, 3 * 5) = 20 and Status1 adds 3 * 2 = 6, hence 26. Status4 would
  // add another 90 if its zero rounds did not rule it out.
  fighter_ops::RecalcFightEffects(f);
  EXPECT_EQ(Player->FightEffects[27], 26);
  // The stat calculator takes the block in.
  EXPECT_EQ(Player->EquipEffects[27], 26);

  // 11/1 for the player's place clears the fight skills and statuses, and so the block.
  Send(std::string(1, char(1)) + char(3) + char(2));
  EXPECT_EQ(Player->FightEffects[27], 0);
}

TEST_F(FightEffectsTest, ADisarmHidesTheWeaponUntilTheFightEnds) {
  TFightHum& f = Own();
  f.FaintStatus->SetFaint(kDisarm, 1, 2);
  fighter_ops::RecalcFightEffects(f);
  EXPECT_EQ(f.ShowWeapon, 0);
  EXPECT_EQ(Player->FightStatus127, 1);
  // The entry keeps its skill id; zero rounds alone are enough for the weapon to show again.
  f.FaintStatus->Faint[0].RoundsLeft = 0;
  fighter_ops::UpdateFaintFlag(f);
  EXPECT_EQ(f.ShowWeapon, 1);
  FightManage->FinishFight();
  EXPECT_EQ(Player->FightStatus127, 0);
}

TEST_F(FightEffectsTest, OtherFightersLeaveThePlayersStatsAlone) {
  Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}, {1, 6, 3001, 0, 0, 0, 2}}));
  TFightHum& enemy = FightField->Fighter(FightField->FighterAt(0, 2));
  enemy.FightSkills[1] = {kTen, 2};
  fighter_ops::RecalcFightEffects(enemy);
  EXPECT_EQ(Player->FightEffects[27], 0);
  EXPECT_EQ(fighter_ops::FighterSkillSpCost(enemy, kTen), 0xFFFF);
}

}  // namespace
}  // namespace fight_test
