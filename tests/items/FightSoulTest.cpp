// The fight-soul store, its family-62 messages, the level arithmetic and the bonuses worn souls
// give a general.
#include <gtest/gtest.h>

#include "FightSoulFixture.h"
#include "characters/CharacterSeams.h"
#include "items/FightSoulBonus.h"
#include "tables/Calculator.h"

namespace items_test {
namespace {

using V = std::vector<uint16_t>;

// The list message adds to the store and does not replace it, so the second message leaves the
// first one's souls in place.
TEST_F(FightSoulTest, TheSoulListFillsBagAndWornListsByOwner) {
  AddGeneral(1, 1, 300);
  ui->RevFightSoul(
      SoulList({{1, Soul(11, 1, 3)}, {2, Soul(12, 0, 3)}, {3, Soul(13, 2, 5, 300)}, {4, Soul(14, 3, 1)}}));
  EXPECT_EQ(BagKeys(), (V{1, 4})) << "soul id 0 is read but not stored";
  EXPECT_EQ(WornKeys(), V{3});
  ui->RevFightSoul(SoulList({{3, Soul(13, 2, 5, 0)}}));
  EXPECT_EQ(BagKeys(), (V{1, 4, 3})) << "owner 0 goes to the bag even while the key is worn";
  EXPECT_EQ(WornKeys(), V{3});
  // Key 3 now stands in both lists and counts twice: three in the bag plus one worn.
  EXPECT_EQ(ui->SoulCount(), 4);
  EXPECT_EQ(ui->CountSoulsOf(300), 1);
  // Looks at worn souls only, since the three in the bag all have owner 0.
  EXPECT_EQ(ui->CountSoulsOf(0), 0);
  EXPECT_EQ(ui->FindBagSoulBySerial(14)->Key, 4);
  EXPECT_EQ(ui->FindBagSoulBySerial(0), nullptr);
  // Positions count from 0, so with three souls in the bag 3 is already past the end.
  EXPECT_EQ(ui->BagSoulAt(3), nullptr);
  EXPECT_EQ(ui->BagSoulAt(-1), nullptr);
  ui->ClearAll();
  EXPECT_EQ(ui->SoulCount(), 0);
}

TEST_F(FightSoulTest, ShortEntriesAreSkippedAndTheRestKept) {
  std::string m = SoulList({{1, Soul(11, 1, 3)}, {2, Soul(12, 2, 3)}});
  // The header still announces two records, so the reader has to notice the missing byte by itself
  // and keep the complete first record.
  m.resize(m.size() - 1);  // the second record lacks its last byte
  ui->RevFightSoul(m);
  EXPECT_EQ(BagKeys(), V{1});
  ui->RevFightSoul(std::string(1, char(1)));  // no count at all
  EXPECT_EQ(BagKeys(), V{1});
}

TEST_F(FightSoulTest, ModeTwoNamesEachNewSoulWithTheGameText) {
  // The last argument is the mode. Soul 2's name text, soul2, takes the place of %s in text 4505.
  ui->RevFightSoul(SoulList({{1, Soul(11, 2, 1)}, {2, Soul(12, 99, 1)}}, 2));
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:t4505 soul2"}) << "unknown soul 99 gets no line";
  EXPECT_EQ(BagKeys(), (V{1, 2})) << "a soul the table does not know stays in the store";
}

TEST_F(FightSoulTest, CapacityIsTheBonusPlusHundredAtMostFiveHundred) {
  // 450 + 100 would be 550 and is cut to 500.
  ui->CapacityBonus = 450;
  EXPECT_EQ(ui->SoulCapacity(), 500);
  ui->CapacityBonus = 0;
  EXPECT_EQ(ui->SoulCapacity(), 100);
  for (uint16_t k = 1; k <= 99; ++k) ui->AddSoul(k, Soul(k, 1, 1));
  EXPECT_TRUE(ui->HasRoom());
  // The hundredth soul has an owner and is worn, yet it takes up room like one in the bag.
  ui->AddSoul(100, Soul(100, 1, 1, 7));
  EXPECT_FALSE(ui->HasRoom()) << "no room at exactly the capacity";
}

// In the fixture's table, level L of grade 1 costs 11 * L essence. From level 2 on, the dismantle
// value is half the sum of the costs from level 2 up to the soul's level, without the level-1
// cost.
TEST_F(FightSoulTest, LevelArithmetic) {
  EXPECT_EQ(DismantleValue(1, 1), 11) << "level 1: the level-1 essence cost unhalved";
  EXPECT_EQ(DismantleValue(2, 1), 11) << "level 2: half of 22";
  EXPECT_EQ(DismantleValue(3, 1), 27) << "(22 + 33) / 2 rounded down";
  // A grade 3 level costs 31 * L essence and the levels 2 to 20 add up to 209: 31 * 209 / 2 =
  // 3239, rounded down.
  EXPECT_EQ(DismantleValue(20, 3), 31 * 209 / 2) << "grade 3 at its maximum: levels 2..20";
  EXPECT_EQ(DismantleValue(21, 3), 0) << "above grade 3's maximum";
  EXPECT_EQ(DismantleValue(5, 4), 0);
  EXPECT_EQ(DismantleValue(0, 1), 0);
  // Money is 100 * 2 * 3 = 600 and essence 10 * 2 * 3 + 3 = 63; the level comes first in the
  // arguments, then the grade.
  EXPECT_EQ(LevelMoneyCost(3, 2), 600);
  EXPECT_EQ(LevelEssenceCost(3, 2), 63);
  for (int grade : {0, 4, 252}) {
    EXPECT_EQ(LevelMoneyCost(3, grade), -1) << grade;
    EXPECT_EQ(LevelEssenceCost(3, grade), -1) << grade;
  }
  EXPECT_EQ(LevelMoneyCost(51, 1), -1) << "no such level row";
}

TEST_F(FightSoulTest, RefusalsShowTheirTexts) {
  // Codes 3 and 200 have no text of their own and fall back to the message that shows the number.
  const struct {
    uint8_t code;
    std::string text;
  } cases[] = {{2, "t9387"},
               {5, "t9388"},
               {7, "t9386"},
               {8, "t9389"},
               {9, "t9390"},
               {10, "t9391"},
               {12, "t9392"},
               {11, T("身上金錢不足夠")},
               {3, T("戰魂錯誤碼: 3")},
               {200, T("戰魂錯誤碼: 200")}};
  for (const auto& c : cases) {
    shown.clear();
    ui->RevFightSoul(std::string{char(255), char(c.code)});
    EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + c.text}) << int(c.code);
  }
}

// Walks one store through the result messages in turn, so each step starts from the lists the step
// before left.
TEST_F(FightSoulTest, ResultsMoveLevelLockAndRemoveSouls) {
  AddGeneral(2, 1, 300);
  ui->RevFightSoul(SoulList({{1, Soul(11, 1, 3)}, {2, Soul(12, 2, 4)}, {3, Soul(13, 3, 5)}}));
  // After the sub-code come the general's id, the soul's key and a flag, 1 to put on and 0 to take
  // off. The flag is appended as a char, so a zero byte is kept in the string.
  ui->RevFightSoul("\x02" + W(300) + W(2) + '\x01');
  EXPECT_EQ(BagKeys(), (V{1, 3}));
  EXPECT_EQ(WornKeys(), V{2});
  EXPECT_EQ(ui->FindEquippedSoul(2)->Record.Owner, 300);
  ui->RevFightSoul("\x02" + W(300) + W(2) + '\x00');
  EXPECT_EQ(BagKeys(), (V{1, 3, 2})) << "taken off: to the end of the bag";
  EXPECT_TRUE(WornKeys().empty());
  EXPECT_EQ(ui->FindBagSoul(2)->Record.Owner, 0);
  ui->RevFightSoul("\x02" + W(300) + W(9) + '\x01');  // unknown key: nothing moves
  EXPECT_EQ(BagKeys(), (V{1, 3, 2}));

  // Sub-code 3 carries a whole new record for the key, 4 sets the lock and 5 removes the soul.
  ui->RevFightSoul("\x03" + W(1) + Soul(11, 1, 9).Bytes());
  EXPECT_EQ(ui->FindBagSoul(1)->Record.Level, 9);
  ui->RevFightSoul("\x04" + W(3) + '\x01');
  EXPECT_EQ(ui->FindBagSoul(3)->Record.Locked, 1);
  ui->RevFightSoul("\x05" + W(1));
  EXPECT_EQ(BagKeys(), (V{3, 2}));
  // With flag 0 the message shows nothing; with flag 1 it shows text 9393 and the window is in
  // dismantle mode.
  ui->RevFightSoul("\x06" + W(0) + '\x00');
  EXPECT_TRUE(shown.empty());
  ui->RevFightSoul("\x06" + W(0) + '\x01');
  EXPECT_EQ(shown, std::vector<std::string>{Box(9393)});
  EXPECT_EQ(ui->Mode, TFightSoulUI::kDismantle);
}

TEST_F(FightSoulTest, RequestsCarryTheirFieldsAndLeaveTheBufferEmpty) {
  // Words go out low byte first: 300 becomes 44 1 and key 0x0102 becomes 2 1. The dismantle
  // request puts the number of keys, 2 0, ahead of the keys.
  ui->SendEquip(0x0102, 300, true);
  ui->SendLevelUp(5, 3);
  ui->SendLock(5, false);
  ui->SendDismantle({5, 0x0106});
  EXPECT_EQ(sent,
            (std::vector<std::string>{"62/2 44 1 2 1 1", "62/3 5 0 3 0", "62/4 5 0 0", "62/5 2 0 5 0 6 1"}));
  // The requests share this buffer, so bytes left in it would end up in the next one.
  EXPECT_TRUE(FightSoulArgs.empty());
}

class FightSoulBonusTest : public FightSoulTest {
 protected:
  void SetUp() override {
    FightSoulTest::SetUp();
    Calculator = std::make_unique<TCalculator>();
  }
  void TearDown() override {
    Calculator.reset();
    // One test installs this hook; clearing it keeps later tests from computing bonuses through
    // it.
    character_seams::GeneralHooks.FightSoul = nullptr;
    FightSoulTest::TearDown();
  }
  // Starts from an all-zero block, so what a test reads was put there by this one calculation.
  TFightSoulBlock Block(const THuman& g) {
    TFightSoulBlock b{};
    CalcFightSoulBlock(g, b);
    return b;
  }
};

TEST_F(FightSoulBonusTest, EffectsCountFromTheirLevelsOn) {
  TFollowNpc& g = AddGeneral(1, 1, 300);
  // Each effect is a code, a value and a percent flag; the code is also the index in the block
  // where the value lands. Level 14 gives none of them and level 15 the first, so that bound is
  // inclusive.
  const TSoulEffects three = {{{70, 5, 0}, {71, 6, 0}, {72, 7, 0}}};
  const struct {
    uint8_t level;
    int32_t e70, e71, e72;
  } cases[] = {{14, 0, 0, 0}, {15, 5, 0, 0}, {30, 5, 6, 0}, {50, 5, 6, 7}};
  for (const auto& c : cases) {
    // Key 1 is used again in every case, so the previous soul has to go first.
    ui->ClearAll();
    ui->AddSoul(1, Soul(11, 1, c.level, 300, 0, three));
    const TFightSoulBlock b = Block(g);
    EXPECT_EQ(b[28], c.level) << "strength of level " << int(c.level);
    EXPECT_EQ(b[27], 2 * c.level);
    EXPECT_EQ(b[31], 3 * c.level);
    EXPECT_EQ(b[32], 4 * c.level);
    EXPECT_EQ(b[205], 10 * c.level);
    EXPECT_EQ(b[70], c.e70) << int(c.level);
    EXPECT_EQ(b[71], c.e71) << int(c.level);
    EXPECT_EQ(b[72], c.e72) << int(c.level);
  }
}

TEST_F(FightSoulBonusTest, PercentEffectsTakeTheGeneralsStat) {
  TFollowNpc& g = AddGeneral(1, 1, 300);
  // Ten percent of 57 is 5.7, which rounds to 6 and is added to the 15 strength of a level 15
  // soul.
  g.SixAttrs[1] = 57;  // strength
  ui->AddSoul(1, Soul(11, 1, 15, 300, 0, {{{28, 10, 1}, {68, 10, 1}, {0, 0, 0}}}));
  const TFightSoulBlock b = Block(g);
  EXPECT_EQ(b[28], 15 + 6) << "level bonus plus RoundHalfAway(5.7)";
  EXPECT_EQ(b[68], 0) << "code 68 has no base";
  EXPECT_EQ(FightSoulPercentValue(28, 10, g), 6);
  g.SixAttrs[1] = 55;
  EXPECT_EQ(FightSoulPercentValue(28, 10, g), 6) << "5.5 rounds away from zero";
  // A negative percentage rounds away from zero too: -5.5 becomes -6.
  EXPECT_EQ(FightSoulPercentValue(28, -10, g), -6);
}

TEST_F(FightSoulBonusTest, GeneralsWithoutIdOrSoulsGetNothing) {
  TFollowNpc& g = AddGeneral(1, 1, 300);
  ui->AddSoul(1, Soul(11, 1, 20, 300));
  ui->AddSoul(2, Soul(12, 99, 20, 300));  // unknown soul
  ui->AddSoul(3, Soul(13, 2, 0, 300));    // level 0
  // All three souls belong to the general, but the 20 comes from soul 1 alone.
  EXPECT_EQ(Block(g)[28], 20);
  g.Id = 0;
  EXPECT_EQ(Block(g), TFightSoulBlock{}) << "id 0: all zero";
}

TEST_F(FightSoulBonusTest, EachSetGivesOneSkillForItsSize) {
  TFightSoulSkills skills{};
  // The fixture gives soul n the skills 10n + 1 to 10n + 3, one for each set size. Two souls of
  // set 1 therefore give soul 1's second skill, 12, and not two single skills.
  ui->AddSoul(1, Soul(11, 1, 5, 300));
  ui->AddSoul(2, Soul(12, 2, 5, 300));  // the same set as soul 1
  CalcFightSoulSkills(300, skills);
  EXPECT_EQ(skills, (TFightSoulSkills{{{0, 0}, {12, 1}, {0, 0}, {0, 0}}})) << "soul 1's two-soul skill";
  ui->ClearAll();
  // Three souls of three different sets give the first skill of each: 31, 41 and 71. Entry 0 stays
  // empty.
  for (uint16_t id : {3, 4, 7}) ui->AddSoul(id, Soul(id, id, 5, 301));
  CalcFightSoulSkills(301, skills);
  EXPECT_EQ(skills, (TFightSoulSkills{{{0, 0}, {31, 1}, {41, 1}, {71, 1}}}));
  // skills still holds the previous result, so this also proves that id 0 clears the output.
  CalcFightSoulSkills(0, skills);
  EXPECT_EQ(skills, TFightSoulSkills{});
}

TEST_F(FightSoulBonusTest, ASoulListRecomputesTheWearersBonuses) {
  TFollowNpc& g = AddGeneral(3, 1, 300);
  // Installed before the message arrives, because handling the message is what has to call it.
  character_seams::GeneralHooks.FightSoul = [](const THuman& h, TFightSoulBlock& b, TFightSoulSkills& s) {
    CalcFightSoulBlock(h, b);
    CalcFightSoulSkills(uint16_t(h.Id), s);
  };
  // Soul 3 at level 12 gives strength 12, and as the only one of its set its first skill, 31.
  ui->RevFightSoul(SoulList({{1, Soul(11, 3, 12, 300)}}));
  EXPECT_EQ(g.FightSoulBlock[28], 12);
  EXPECT_EQ(g.FightSoulSkills[1].Id, 31);
  ui->RevFightSoul("\x02" + W(300) + W(1) + '\x00');
  EXPECT_EQ(g.FightSoulBlock[28], 0) << "taking it off recomputes too";
}

}  // namespace
}  // namespace items_test
