// A percent effect of a passive skill is taken of the character's own value, which its birthplace
// and element enter; the player and a general each give the calculator theirs.
#include <cstring>

#include "CharacterFixtures.h"
#include "characters/FollowNpc.h"
#include "tables/CalcFixture.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "tables/Formula.h"
#include "tables/FormulaFixture.h"

using characters_test::CharacterTest;

namespace {

constexpr uint16_t kPassive = 600;

// A passive skill whose first block is a percent of physical damage (code 74): level × 0 + Percent.
void LoadSkill(double Percent) {
  std::string skill = calc_test::Skill{.id = kPassive, .maxLevel = 10}.Record();
  tables_test::PutU16(skill, 28, 3);
  tables_test::PutU8(skill, 30, 1);
  FSkill = std::make_unique<TFSkill>();
  FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, {skill}));
  std::string status = tables_test::Record(table_rows::kStatusSkill, kPassive);
  tables_test::PutU16(status, 55, 74);
  tables_test::PutU8(status, 57, 1);
  std::memcpy(status.data() + 66, &Percent, 8);
  FStatusSkill = std::make_unique<TFStatusSkill>(FSkill.get());
  FStatusSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kStatusSkill, {status}));
}

class PercentBaseTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // Physical damage: strength × c[8], + strength × c[32] from birthplace 3, + level × c[56] from
    // element 3 (fire); every other coefficient 0.
    formula_test::PlainBlock block;
    block.Double(8, 1);
    block.Double(32, 1);
    block.Double(56, 1);
    Formula = std::make_unique<TFormula>();
    Formula->LoadFromBytes(formula_test::StoredFile(block));
  }
  void TearDown() override {
    FStatusSkill.reset();
    FSkill.reset();
    Formula.reset();
    CharacterTest::TearDown();
  }
};

TEST_F(PercentBaseTest, BirthplaceAndElementEnterTheBase) {
  const struct {
    uint8_t birthplace, element;
    double percent;
    int32_t expected;
  } cases[] = {
      {3, 0, 10, 2},                     // base 10 + 10 + 1 = 21
      {0, 0, 10, 1},                     // base 11
      {0, 3, 100, 12},                   // base 10 + 1 (level 1) + 1
      {3, 3, 100, 22}, {1, 2, 100, 11},  // another birthplace and element add nothing here
  };
  for (const auto& c : cases) {
    LoadSkill(c.percent);
    Player->Level = 1;
    Player->SixAttrs[1] = 10;  // strength
    Player->Attr48 = c.birthplace;
    Player->Attr24 = c.element;
    Player->Skills[1] = {kPassive, 1, 0};
    Player->RecalcBonusAttrs();
    EXPECT_EQ(Player->SkillEffects[74], c.expected)
        << "player " << int(c.birthplace) << "/" << int(c.element);

    TFollowNpc general(1901);
    general.Level = 1;
    general.SixAttrs[1] = 10;
    general.Attr48 = c.birthplace;
    general.Attr24 = c.element;
    general.GeneralBonusSkills[1] = {kPassive, 1, 0};
    general.RecalcGeneralBonusAttrs();
    EXPECT_EQ(general.BonusBlock()[74], c.expected)
        << "general " << int(c.birthplace) << "/" << int(c.element);
  }
}

}  // namespace
