/*
 * Runs RecalcHumanStats on a fully equipped character and checks what it stores. Dressed() gives
 * the common starting point; each case changes one thing about it, such as durability, upgrade
 * step, mount or aura, and states the totals or granted skills that should follow. Zeroed formula
 * coefficients keep the item values simple enough to add up by hand. SetUp also installs a
 * process-wide hook that adds to the totals, and TearDown must remove it again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "tables/CalcFixture.h"
#include "tables/Calculator.h"
#include "tables/Formula.h"

using namespace calc_test;

namespace {

// With every coefficient 0, an item's main value is its stored value - 100.
class EffectTotals : public tables_test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Items 10, 11 and 12 form set 1, and costumes 15 and 16 form set 2. Items 14 and 17 differ
    // only in subclass, which is what makes one of them a charm.
    items = Items({
        {.id = 10,
         .cls = 1,
         .sub = 2,
         .main = 74,
         .mainValue = 150,
         .code2 = 27,
         .value2 = 105,
         .set = 1,
         .upCodes = {28, 29, 30},
         .upValues = {110, 120, 130},
         .skill = 601,
         .skillLevel = 7},
        {.id = 11, .cls = 2, .sub = 1, .main = 76, .mainValue = 130, .set = 1},
        {.id = 12, .cls = 2, .sub = 2, .main = 76, .mainValue = 120, .set = 1},
        {.id = 13, .cls = 40, .code2 = 31, .code3 = 32, .value2 = 102, .value3 = 103},  // a gem
        {.id = 14, .cls = 38, .sub = 19, .main = 80, .mainValue = 110},                 // the charm
        {.id = 15, .cls = 5, .main = 25, .mainValue = 150, .set = 2, .skill = 602, .skillLevel = 3},
        {.id = 16, .cls = 5, .main = 26, .mainValue = 140, .set = 2},
        {.id = 17, .cls = 38, .sub = 20, .main = 80, .mainValue = 110},  // not a charm
    });
    skills = Skills(
        {{.id = 601, .requiredLevel = 10, .maxLevel = 5}, {.id = 602, .requiredLevel = 1, .maxLevel = 9}});
    // Some entries must have no effect: a bonus for 0 pieces, a charm bonus on code 0, and one
    // whose stored 100 means zero. The stored 90 on code 113 checks that a penalty comes through
    // as -10.
    sets = Sets({
        {.pieces = {{{2, 101, 105}, {3, 102, 110}, {0, 103, 200}}},
         .charm = 14,
         .charmPieces = 3,
         .charmBonuses = {{{111, 120}, {0, 150}, {112, 100}, {113, 90}}}},
        {.pieces = {{{2, 26, 111}}}, .charm = 14, .charmPieces = 2, .charmBonuses = {{{114, 105}}}},
    });
    // Adds 1 to code 28, so the expected totals show that the hook ran exactly once per
    // recalculation.
    calc_seams::RoleCountAttrBonuses = [](const TCalcCharacter&, TEffectTable& t) { t[28] += 1; };
  }
  void TearDown() override {
    // The hook is global; left in place, it would add to the totals of later tests in the same
    // program.
    calc_seams::RoleCountAttrBonuses = nullptr;
    TablesTest::TearDown();
  }
  // A player of level 20 wearing the weapon (step 10, one gem), the armour and the helmet, riding
  // with the charm, in two costumes of set 2.
  static FakeCharacter Dressed() {
    FakeCharacter ch;
    ch.level = 20;
    // Step 10 turns on the three upgrade bonuses and the granted skill, so lowering it in a case
    // removes them one after another.
    ch.equip[6] = Slot(10, 100, 10, 0, {13, 0, 0});
    ch.equip[3] = Slot(11);
    ch.equip[1] = Slot(12);
    ch.riding = true;
    ch.mount = Slot(14);
    ch.costumes[1] = Slot(15);
    ch.costumes[2] = Slot(16);
    // Comes on top of the weapon's 5 on the same code, giving the 1005 expected below.
    ch.bonus[27] = 1000;
    return ch;
  }

  TFormula zero;
  std::unique_ptr<TFItem> items;
  std::unique_ptr<TFSkill> skills;
  std::unique_ptr<TFSuit> sets;
};

TEST_F(EffectTotals, SumEquipmentSetsCharmsCostumesAndBonuses) {
  using Totals = std::map<int, int32_t>;
  // Every code the dressed player gets something on.
  const Totals dressed{{74, 50}, {27, 1005}, {28, 11},  {29, 20},   {30, 30}, {31, 2},  {32, 3},  {76, 50},
                       {101, 5}, {102, 10},  {111, 20}, {113, -10}, {80, 10}, {25, 50}, {26, 51}, {114, 5}};
  // Overrides single codes of the dressed totals. A 0 stands for a code that should be gone,
  // because zeros are dropped from both sides before the comparison.
  auto with = [&](Totals changes) {
    Totals t = dressed;
    for (const auto& [code, value] : changes) t[code] = value;
    return t;
  };
  // Losing the armour takes its 30 off code 76 and leaves two pieces of set 1, so the two-piece
  // bonus on 101 stays while the three-piece bonus and that set's charm bonuses go. Set 2 keeps
  // its own charm bonus on 114. At step 4 code 28 still shows 1, from the hook. Aura 13 adds 3 to
  // codes 27..32 and aura 15 adds 8; both add 10 to 101, 102 and 111.
  const struct {
    const char* what;
    std::function<void(FakeCharacter&)> change;
    Totals want;
  } cases[] = {
      {"dressed", [](FakeCharacter&) {}, dressed},
      {"armour worn out: two pieces, no charm bonus", [](FakeCharacter& c) { c.equip[3] = Slot(11, 0); },
       with({{76, 20}, {102, 0}, {111, 0}, {113, 0}})},
      {"armour broken", [](FakeCharacter& c) { c.equip[3] = Slot(11, 100, 0, 0, {}, true); },
       with({{76, 20}, {102, 0}, {111, 0}, {113, 0}})},
      {"weapon at step 4", [](FakeCharacter& c) { c.equip[6][12] = 4; }, with({{28, 1}, {29, 0}, {30, 0}})},
      {"weapon at step 5", [](FakeCharacter& c) { c.equip[6][12] = 5; }, with({{29, 0}, {30, 0}})},
      {"weapon at step 8", [](FakeCharacter& c) { c.equip[6][12] = 8; }, with({{30, 0}})},
      {"weapon empty under status 127 in a fight", [](FakeCharacter& c) { c.inFight = c.status127 = true; },
       with(
           {{74, 0}, {27, 1000}, {28, 1}, {29, 0}, {30, 0}, {31, 0}, {32, 0}, {102, 0}, {111, 0}, {113, 0}})},
      {"status 127 outside a fight", [](FakeCharacter& c) { c.status127 = true; }, dressed},
      {"not riding: no charm", [](FakeCharacter& c) { c.riding = false; },
       with({{80, 0}, {111, 0}, {113, 0}, {114, 0}})},
      {"charm broken", [](FakeCharacter& c) { c.mount[26] = 1; },
       with({{80, 0}, {111, 0}, {113, 0}, {114, 0}})},
      {"mount carries no charm", [](FakeCharacter& c) { c.mount = Slot(17); },
       with({{80, 0}, {111, 0}, {113, 0}, {114, 0}})},
      {"general: no costumes, no charm", [](FakeCharacter& c) { c.kind = 4; },
       with({{80, 0}, {111, 0}, {113, 0}, {25, 0}, {26, 0}, {114, 0}})},
      {"aura 13", [](FakeCharacter& c) { c.aura = 13; },
       with({{27, 1008}, {28, 14}, {29, 23}, {30, 33}, {31, 5}, {32, 6}, {101, 15}, {102, 20}, {111, 30}})},
      {"aura 15", [](FakeCharacter& c) { c.aura = 15; },
       with({{27, 1013}, {28, 19}, {29, 28}, {30, 38}, {31, 10}, {32, 11}, {101, 15}, {102, 20}, {111, 30}})},
      {"aura 12 adds nothing", [](FakeCharacter& c) { c.aura = 12; }, dressed},
  };
  // The skill table is null here, so this test covers the totals only; granted skills have their
  // own test below.
  const TCalculator calc({&zero, items.get(), nullptr, sets.get()});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh character per case, since the change alters it and refreshed would otherwise keep
    // counting.
    FakeCharacter ch = Dressed();
    c.change(ch);
    calc.RecalcHumanStats(ch);
    EXPECT_EQ(ch.refreshed, 1);
    Totals got;
    for (int code = 0; code < 256; ++code)
      if (ch.totals[code] != 0) got[code] = ch.totals[code];
    Totals want;
    for (const auto& [code, value] : c.want)
      if (value != 0) want[code] = value;
    EXPECT_EQ(got, want);
  }
}

// Kind 2 must cause neither stored totals nor a refresh; the table stays as it was constructed.
TEST_F(EffectTotals, OtherFiguresAreLeftAlone) {
  const TCalculator calc({&zero, items.get(), skills.get(), sets.get()});
  FakeCharacter ch = Dressed();
  ch.kind = 2;
  calc.RecalcHumanStats(ch);
  EXPECT_EQ(ch.refreshed, 0);
  EXPECT_EQ(ch.totals, TEffectTable{});
}

TEST_F(EffectTotals, EquipmentGrantsSkills) {
  const TCalculator calc({&zero, items.get(), skills.get(), sets.get()});
  // Entries are numbered from 1, so the loop runs up to and including Count.
  auto list = [](const FakeCharacter& ch) {
    std::vector<std::array<int, 3>> v;
    for (int i = 1; i <= ch.skills.Count; ++i)
      v.push_back({ch.skills.Entries[i].SkillId, ch.skills.Entries[i].Level, ch.skills.Entries[i].Position});
    return v;
  };
  // A grant needs the wearer to reach the skill's required level. A weapon must also be at step 10
  // and have durability left, whereas a costume needs neither but must not be broken. Costume
  // slots are listed after the equipment, as position 13 plus the slot number.
  const struct {
    const char* what;
    std::function<void(FakeCharacter&)> change;
    std::vector<std::array<int, 3>> want;
  } cases[] = {
      // The weapon's level 7 is capped at the skill's 5; costume slot 1 (position 14) gives its own.
      {"dressed", [](FakeCharacter&) {}, {{601, 5, 6}, {602, 3, 14}}},
      {"weapon below step 10", [](FakeCharacter& c) { c.equip[6][12] = 9; }, {{602, 3, 14}}},
      {"weapon worn out", [](FakeCharacter& c) { c.equip[6][5] = c.equip[6][6] = 0; }, {{602, 3, 14}}},
      {"level below the skill's", [](FakeCharacter& c) { c.level = 9; }, {{602, 3, 14}}},
      {"broken costume", [](FakeCharacter& c) { c.costumes[1][26] = 1; }, {{601, 5, 6}}},
      {"costume without durability still counts",
       [](FakeCharacter& c) { c.costumes[1][5] = 0; },
       {{601, 5, 6}, {602, 3, 14}}},
      {"weapon empty under status 127",
       [](FakeCharacter& c) { c.inFight = c.status127 = true; },
       {{602, 3, 14}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCharacter ch = Dressed();
    c.change(ch);
    calc.RecalcHumanStats(ch);
    EXPECT_EQ(list(ch), c.want);
  }
}

TEST_F(EffectTotals, SkillListKeepsTheHigherLevelAndHoldsFourteen) {
  // Twenty items, each granting skill 700 + n at level n; items 1 and 2 both grant skill 700.
  std::vector<Item> all;
  std::vector<Skill> granted;
  for (uint16_t n = 1; n <= 20; ++n) {
    // Item 2 is redirected to skill 701, which item 1 already grants, so skill 702 is in the table
    // but nothing grants it.
    const uint16_t skill = n == 2 ? 701 : static_cast<uint16_t>(700 + n);
    all.push_back({.id = static_cast<uint16_t>(100 + n),
                   .cls = 2,
                   .skill = skill,
                   .skillLevel = static_cast<uint8_t>(n)});
    granted.push_back({.id = static_cast<uint16_t>(700 + n), .requiredLevel = 1, .maxLevel = 99});
  }
  auto manyItems = Items(all);
  auto manySkills = Skills(granted);
  const TCalculator calc({&zero, manyItems.get(), manySkills.get(), nullptr});
  FakeCharacter ch;
  ch.level = 50;
  // Thirteen pieces at step 10 grant twelve different skills, and the seven costumes offer seven
  // more. That makes 19 for a list of 14, so five are dropped.
  for (int p = 1; p <= 13; ++p) ch.equip[p] = Slot(static_cast<uint16_t>(100 + p), 100, 10);
  // The costumes are left at step 0, which does not stop them from granting skills.
  for (int s = 1; s <= 7; ++s) ch.costumes[s] = Slot(static_cast<uint16_t>(113 + s));
  calc.RecalcHumanStats(ch);
  ASSERT_EQ(ch.skills.Count, 14);
  EXPECT_EQ(ch.skills.Entries[1].SkillId, 701);
  EXPECT_EQ(ch.skills.Entries[1].Level, 2);  // the higher of levels 1 and 2
  // The level was raised by the item in position 2, but the entry keeps the position of the item
  // that first granted the skill.
  EXPECT_EQ(ch.skills.Entries[1].Position, 1);
  EXPECT_EQ(ch.skills.Entries[12].SkillId, 713);
  // Entry 13 is the first costume (item 114), entry 14 the second; the rest do not fit.
  EXPECT_EQ(ch.skills.Entries[13].SkillId, 714);
  EXPECT_EQ(ch.skills.Entries[13].Position, 14);
  EXPECT_EQ(ch.skills.Entries[14].SkillId, 715);
}

}  // namespace
