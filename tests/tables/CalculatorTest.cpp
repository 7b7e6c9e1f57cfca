/*
 * Checks the calculator's arithmetic against numbers worked out by hand. The fixture loads a
 * formula block whose coefficients differ from each other, so a wrong coefficient changes the
 * result, along with small item and skill tables. The tests then run rows of cases through
 * TFormula and TCalculator: single operations, packed effects, experience, upgraded equipment and
 * status blocks. Many rows sit on a limit or a rounding edge, and that is often their whole point.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tables/CalcFixture.h"
#include "tables/Calculator.h"
#include "tables/FormulaFixture.h"

using namespace calc_test;
using namespace formula_test;

namespace {

// Block with DistinctBlock's values: c[328] = 41, c[1304] = 163, c[1312] = 0.5 (the SP cost level
// exponent), c[1696] = 212, c[1704] = 213, c[1712] = 1, c[1720] = 215, upgrade table
// 1000 + 10 t + s + 0.5, level n costs 1000 + n.
class CalculatorTest : public tables_test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    formula.LoadFromBytes(StoredFile(DistinctBlock()));
    // The main value 150 stands for 50. The items differ mainly in required level, which selects
    // the upgrade rule, and in class and subclass, which decide whether they match a weapon effect
    // or count as a shield or blade.
    items = Items({
        {.id = 1001, .cls = 1, .sub = 2, .main = 74, .mainValue = 150},
        {.id = 1002, .cls = 1, .sub = 2, .main = 74, .mainValue = 150, .requiredLevel = 60},
        {.id = 1003, .cls = 1, .sub = 2, .main = 74, .mainValue = 150, .requiredLevel = 70},
        {.id = 1004, .cls = 1, .sub = 7, .main = 74, .mainValue = 150},  // matches code 129
        {.id = 1005, .cls = 1, .sub = 2, .main = 75, .mainValue = 150},
        {.id = 1006, .cls = 2, .sub = 6, .main = 76, .mainValue = 150},  // a shield
        {.id = 1007, .cls = 1, .sub = 2, .main = 74, .mainValue = 150, .requiredLevel = 2},
    });
    // Skill 502 has a value negative enough to push its SP cost below zero, and 501 has no base
    // cost; both take special paths.
    skills = Skills({
        {.id = 500, .baseCost = 5, .value = 2, .factor = 3, .exponent = 1, .constant = 0.25},
        {.id = 501, .baseCost = 0, .value = 2},
        {.id = 15037, .baseCost = 9, .value = 2},
        {.id = 502, .baseCost = 5, .value = -1000},
    });
  }
  // The calculator works on the fixture's own tables, so it must not be used after the fixture is
  // gone. The set table is null, as these tests never add up set bonuses.
  TCalculator Calc() const { return TCalculator({&formula, items.get(), skills.get(), nullptr}); }
  // Builds a 19-byte status block: code in bytes 0 and 1, percent flag in byte 2, then two
  // unaligned doubles at 3 and 11.
  static std::array<uint8_t, 19> Block(uint16_t code, bool percent, double factor, double constant) {
    std::array<uint8_t, 19> b{};
    b[0] = static_cast<uint8_t>(code);
    b[1] = static_cast<uint8_t>(code >> 8);
    b[2] = percent ? 1 : 0;
    std::memcpy(b.data() + 3, &factor, 8);
    std::memcpy(b.data() + 11, &constant, 8);
    return b;
  }

  TFormula formula;
  std::unique_ptr<TFItem> items;
  std::unique_ptr<TFSkill> skills;
};

TEST_F(CalculatorTest, SmallOperations) {
  const TCalculator calc = Calc();
  // A packed effect holds a flat part in the high 16 bits and a percentage in the low 16, both
  // signed, and the flat part goes first: 50 + 20 = 70, plus 10% is 77. 0xFFB0 is -80, held at
  // -50, and 0xFF6A is -150, held at -100. Skill effects are cut, not rounded: 112.75 gives 112. A
  // negative SP cost, here 5 + 326 - 1000, gives 65535, the same answer as for an absent skill.
  const struct {
    const char* what;
    int64_t got, want;
  } cases[] = {
      {"upgrade money", TFormula::UpgradeMoney(2, 3, 100), 5990},
      {"upgrade money never below 0", TFormula::UpgradeMoney(0, 3, 100), 0},
      {"upgrade time", TFormula::UpgradeTime(2, 5), 15000},
      {"army duty of 2", TCalculator::ArmyDutyTotal(2), 49},
      {"army duty of 0", TCalculator::ArmyDutyTotal(0), 0},
      {"loyalty below the player", TCalculator::CalcGeneralLoyalty(30, 40, 80), 50},
      {"loyalty above the player", TCalculator::CalcGeneralLoyalty(50, 40, 20), 20},
      {"loyalty never below 0", TCalculator::CalcGeneralLoyalty(1, 100, 20), 0},
      {"packed flat clamped to -base", TCalculator::ApplyPackedEffect(50, static_cast<int32_t>(0xFFB00000)),
       0},
      {"packed flat then percent", TCalculator::ApplyPackedEffect(50, 20 << 16 | 10), 77},
      {"packed flat clamped to base", TCalculator::ApplyPackedEffect(50, 200 << 16), 100},
      {"packed percent clamped to -100", TCalculator::ApplyPackedEffect(50, 0xFF6A), 0},
      {"packed percent rounds half away", TCalculator::ApplyPackedEffect(3, 50), 5},
      {"skill effect", calc.SkillEffectValue(500, 10, false), 112},  // 10 * 3 + 41 * 2 + 0.25 + 0.5
      {"skill effect at 100", calc.SkillEffectValue(500, 100, false), 382},
      {"skill effect at 100 plus", calc.SkillEffectValue(500, 100, true), 383},
      {"skill effect at 99 plus", calc.SkillEffectValue(500, 99, true), 379},
      {"skill effect of an absent skill", calc.SkillEffectValue(499, 10, true), 0},
      {"SP cost", calc.SkillSPCost(500, 4), 333},  // 5 + 4^0.5 * 163 + 2
      {"SP cost of an absent skill", calc.SkillSPCost(499, 4), 65535},
      {"SP cost of base 0", calc.SkillSPCost(501, 4), 0},
      {"SP cost of skill 15037", calc.SkillSPCost(15037, 4), 0},
      {"negative SP cost", calc.SkillSPCost(502, 4), 65535},
      // step(2, s) = 2 * 212 + 213 s + 215.
      {"spirit exp of 2 steps", calc.TotalSpiritExp(1007, 2), 852 + 1065},
      {"spirit level reached", calc.SpiritLevelFromExp(1007, 0, 1917, 10), 2},
      {"spirit level one short", calc.SpiritLevelFromExp(1007, 0, 1916, 10), 1},
      {"spirit level capped", calc.SpiritLevelFromExp(1007, 0, 1917, 1), 1},
  };
  // The calls were already made while the array was being filled, so a crash inside one would not
  // name its case; only a wrong result does.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Codes 103, 104 and 123 hold two 16-bit numbers in one slot, added separately. For 0x0001FFFF
// plus 0x00020001 the low halves wrap to 0 and the high halves give 3; a plain 32-bit addition
// would carry and give 4, as code 5 shows.
TEST_F(CalculatorTest, AddEffectKeepsPackedHalvesApart) {
  const struct {
    uint8_t code;
    uint32_t slot, value, want;
  } cases[] = {
      {103, 0x0001FFFF, 0x00020001, 0x00030000},  // the low half wraps without carrying
      {104, 0xFFFF0005, 0x00010003, 0x00000008},  // the high half wraps too
      {123, 0x00010002, 0x00010002, 0x00020004},
      {5, 0x0001FFFF, 0x00020001, 0x00040000},  // other codes add whole
      {255, 0xFFFFFFFF, 1, 0},
  };
  for (const auto& c : cases) {
    int32_t slot = static_cast<int32_t>(c.slot);
    TCalculator::AddEffect(c.code, slot, static_cast<int32_t>(c.value));
    EXPECT_EQ(static_cast<uint32_t>(slot), c.want) << int(c.code);
  }
}

// LevelExp(n) is the cost of reaching level n from the one before, so level 1 costs nothing and
// levels outside 2..301 give 0. That is why the total for level 1000 equals the one for 301.
TEST_F(CalculatorTest, ExperienceComesFromTheLevelTable) {
  const TCalculator calc = Calc();
  EXPECT_EQ(calc.LevelExp(1), 0u);
  EXPECT_EQ(calc.LevelExp(2), 1002u);
  EXPECT_EQ(calc.LevelExp(301), 1301u);
  EXPECT_EQ(calc.LevelExp(302), 0u);
  EXPECT_EQ(calc.LevelExp(-5), 0u);
  EXPECT_EQ(calc.TotalLevelExp(1), 0);
  EXPECT_EQ(calc.TotalLevelExp(3), 1002 + 1003);
  EXPECT_EQ(calc.TotalLevelExp(1000), calc.TotalLevelExp(301));
  // Reaching level 2 takes 1002 and level 3 another 1003, so 2005 is just enough for 3. Climbing
  // stops at 300 however much experience is left, but a start of 301 is not lowered.
  const struct {
    int32_t start;
    int64_t exp;
    int32_t want;
  } cases[] = {
      {1, 0, 1},           {1, 1001, 1},  {1, 1002, 2}, {1, 2005, 3}, {300, INT64_MAX, 300},
      {0, INT64_MAX, 300}, {301, 0, 301}, {5, 0, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calc.LevelFromExp(c.start, c.exp), c.want) << c.start << " " << c.exp;
  }
}

// Required level 60 and above uses a computed upgrade, lower items the formula table. For item
// 1001 at weapon level 2 and step 3 the table gives 1000 + 20 + 3 + 0.5, and a half rounds to the
// even number, so 1024; the same rule turns 1000.5 into 1000. Without any upgrade the table's (0,
// 0) entry is added even at level 60. An absent item counts as a stored value of 0, hence -100
// rather than an early exit.
TEST_F(CalculatorTest, EquipBaseValueAddsTheUpgrade) {
  const TCalculator calc = Calc();
  const struct {
    const char* what;
    uint16_t item;
    uint8_t step, weaponLevel;
    int32_t want;
  } cases[] = {
      {"weapon level 5", 1002, 3, 5, 50},
      {"upgrade step 11", 1002, 11, 1, 50},
      {"level 60, weapon 1, step 1", 1002, 1, 1, 51},                    // round(15.5 * 0.12) div 2
      {"level 60, weapon 1, step 2", 1002, 2, 1, 52},                    // round(15.5 * 0.12) = 2
      {"level 70, weapon 4, step 10", 1003, 10, 4, 87},                  // round(34 * 1.08) = 37
      {"below level 60: table, halves to even", 1001, 3, 2, 50 + 1024},  // 1023.5
      {"no upgrade: table (0, 0)", 1002, 0, 0, 50 + 1000},               // 1000.5
      {"absent item", 999, 0, 0, -100 + 1000},
  };
  for (const auto& c : cases) {
    const auto slot = Slot(c.item, 1, c.step, c.weaponLevel);
    EXPECT_EQ(calc.EquipBaseValue(slot.data()), c.want) << c.what;
  }
}

TEST_F(CalculatorTest, EffectValueOfAStatusBlock) {
  const TCalculator calc = Calc();
  FakeCharacter ch;  // level 4, job 1: maximum HP 3810 without flat
  // Position 6 holds the weapon and position 7 the shield, or a second blade for the other
  // character.
  ch.equip[6] = Slot(1004);
  ch.equip[7] = Slot(1006);
  FakeCharacter twoBlades;
  twoBlades.equip[6] = Slot(1001);
  twoBlades.equip[7] = Slot(1001);
  const struct {
    const char* what;
    const FakeCharacter* who;
    std::array<uint8_t, 19> block;
    int level;
    int32_t want;
  } cases[] = {
      {"no effect", &ch, Block(0, false, 1, 1), 10, 0},
      {"flat", &ch, Block(74, false, 1.5, 0.25), 10, 15},
      {"flat at 100", &ch, Block(74, false, 0.5, 0), 100, 51},
      {"negative at 100", &ch, Block(74, false, -0.5, 0), 100, -51},
      {"packed flat", &ch, Block(103, false, 1, 0), 10, 10 << 16},
      {"packed percent", &ch, Block(104, true, 1, 0), 10, 10},
      {"packed negative percent", &ch, Block(123, true, -1, 5), 10, 0xFFFB},
      {"weapon effect that matches", &ch, Block(129, false, 1, 0), 10, 10},
      {"weapon effect that does not", &ch, Block(130, false, 1, 0), 10, 0},
      {"percent of strength 2", &ch, Block(28, true, 5, 0), 10, 1},
      {"percent of maximum HP", &ch, Block(25, true, 1, 0), 10, 381},
      {"percent of the shield", &ch, Block(98, true, 1, 0), 10, 105},  // 10% of 50 + 1000
      {"percent of a base of 0", &ch, Block(99, true, 1, 0), 10, 0},
      {"percent of a weapon that is no blade", &ch, Block(113, true, 1, 0), 10, 0},
      {"percent of two blades", &twoBlades, Block(120, true, 1, 0), 10, 210},  // 10% of 2 * 1050
      {"percent of one blade only", &ch, Block(120, true, 1, 0), 10, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(calc.EffectValue(*c.who, c.block.data(), c.level), c.want) << c.what;
}

}  // namespace
