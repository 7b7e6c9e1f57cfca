/*
 * Checks how the player's learned, bonus and life skills turn into levels, effect values, costs
 * and notices. Small binary tables are built in memory once for the suite and shared by its tests,
 * while the player is filled either by writing skill slots directly or by feeding raw message
 * bytes to its Rev methods. Writing a slot does not recompute effects, so the tests follow it with
 * RecalcBonusAttrs or with the hook that the wiring installs. Message boxes are collected as text,
 * a slash and the milliseconds, so one string comparison covers both.
 */
#include <cstring>

#include "CharacterFixtures.h"
#include "characters/QuestSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/ProtocolWiring.h"
#include "tables/CalcFixture.h"
#include "tables/FItem.h"
#include "tables/FLifeSkill.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "tables/TableRows2.h"

using characters_test::CharacterTest;

namespace {

namespace cs = character_seams;

constexpr uint16_t kPassive = 500, kActive = 501, kCook = 25002, kNpcNo = 7001;

// Starts from the calc fixture's record and overwrites only the kind at bytes 28 and 29 and the
// passive flag at byte 30.
std::string SkillRecord(uint16_t id, uint16_t kind, uint8_t passive, uint8_t maxLevel) {
  std::string r = calc_test::Skill{.id = id, .maxLevel = maxLevel}.Record();
  tables_test::PutU16(r, 28, kind);
  tables_test::PutU8(r, 30, passive);
  return r;
}

// A status-skill effect block: code, percent flag, per-level factor and constant.
void PutBlock(std::string& r, size_t at, uint16_t code, double a, double b) {
  // The block spans 19 bytes from at. Byte at + 2, the percent flag, keeps whatever the record
  // already holds, and memcpy checks no bounds, so the record must reach at least at + 19.
  tables_test::PutU16(r, at, code);
  std::memcpy(r.data() + at + 3, &a, 8);
  std::memcpy(r.data() + at + 11, &b, 8);
}

// A recipe of the cooking life skill making an item.
std::string RecipeRecord(uint16_t recipe, uint16_t product, uint8_t level) {
  std::string r(TFLifeSkill::kRecordSize, '\0');
  tables_test::PutU16(r, 5, product);
  tables_test::PutU16(r, 35, kCook);
  tables_test::PutU16(r, 37, recipe);
  tables_test::PutU8(r, 39, level);
  return r;
}

// The name is stored in Big5, the same conversion the expected recipe notices use, so the two
// compare byte for byte.
std::string Item(uint16_t id, const char* utf8Name) {
  std::string r = tables_test::Record(table_rows::kItem, id);
  tables_test::PutText(r, 0, B5(utf8Name));
  return r;
}

// The local player over a skill table with a passive skill (max level 3, +2 per level on code 27),
// an active one and the cooking life skill, recipes 1, 2 and 9 of cooking, and an NPC whose first
// innate skill is the passive one.
class SkillTest : public CharacterTest {
 protected:
  static void SetUpTestSuite() {
    // FSkill comes first because the status-skill table is constructed with a raw pointer to it.
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSkill,
        {SkillRecord(kPassive, 3, 1, 3), SkillRecord(kActive, 1, 0, 5), SkillRecord(kCook, 20, 0, 10)}));
    std::string status = tables_test::Record(table_rows::kStatusSkill, kPassive);
    // Factor 2 and constant 0 on code 27 make the effect twice the level, so level 3 gives 6.
    PutBlock(status, 55, 27, 2, 0);
    FStatusSkill = std::make_unique<TFStatusSkill>(FSkill.get());
    FStatusSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kStatusSkill, {status}));
    std::string npc = tables_test::Record(table_rows::kNpc, kNpcNo);
    tables_test::PutU16(npc, 87, kPassive);
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));
    FLifeSkill = std::make_unique<TFLifeSkill>();
    // Each recipe is given as number, product and needed level: recipe 2 makes item 802 and needs
    // level 3, the others need level 1.
    FLifeSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kLifeSkill, {RecipeRecord(1, 801, 1), RecipeRecord(2, 802, 3), RecipeRecord(9, 809, 1)}));
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(
        tables_test::WriteFile(table_rows::kItem, {Item(801, "饅頭"), Item(802, "包子"), Item(809, "烤魚")}));
  }
  // Reverse order of creation, so FStatusSkill is gone before the FSkill it was given a pointer
  // to.
  static void TearDownTestSuite() {
    FItem.reset();
    FLifeSkill.reset();
    FNpc.reset();
    FStatusSkill.reset();
    FSkill.reset();
  }
  void SetUp() override {
    CharacterTest::SetUp();
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "/" + std::to_string(ms));
    };
  }
  // Writes the slot without any message, so no notice appears and the effects stay stale until
  // RecalcBonusAttrs runs.
  void Learn(int slot, uint16_t id, uint8_t level) {
    Player->Skills[size_t(slot)].Id = id;
    Player->Skills[size_t(slot)].Level = level;
  }
  // 48/2 for slot 1: the cooking skill at a level.
  void CookLevel(uint8_t level) {
    // The id travels low byte first: 0xAA, 0x61 is 0x61AA, or 25002, which is kCook. The final 50
    // is the proficiency.
    Player->RevLifeSkillLearnt(std::string{0x02, 1, char(0xAA), 0x61, char(level), 50});
  }

  std::vector<std::string> boxes;
};

TEST_F(SkillTest, LearnedAndBonusSkillsRebuildTheEffects) {
  // Levels 2 and 3 give 2 * 2 = 4 and 2 * 3 = 6. Level 5 is above the skill's maximum of 3 and has
  // to count as level 1, giving 2. The active skill and id 10000, which the skill table lacks, add
  // nothing.
  const struct {
    uint16_t id;
    uint8_t level;
    int32_t code27;
  } cases[] = {{kPassive, 0, 0}, {kPassive, 2, 4}, {kPassive, 3, 6},
               {kPassive, 5, 2}, {kActive, 2, 0},  {10000, 2, 0}};
  for (const auto& c : cases) {
    Player->Skills = {};
    Learn(7, c.id, c.level);
    Player->RecalcBonusAttrs();
    EXPECT_EQ(Player->SkillEffects[27], c.code27) << c.id << " level " << int(c.level);
  }
  Player->Skills = {};
  // The walk over bonus skills ends at the first empty entry. Only entry 1 counts, giving 2 * 1 =
  // 2; entry 3 would have added another 6 if the walk had gone on.
  Player->BonusSkills[1] = {kPassive, 1, 0};
  Player->BonusSkills[3] = {kPassive, 3, 0};  // after the empty entry 2
  Player->RecalcBonusAttrs();
  EXPECT_EQ(Player->SkillEffects[27], 2);
  EXPECT_EQ(Player->FindBonusSkill(kPassive), 1);
  EXPECT_EQ(Player->SkillLevel(kPassive), 1);
  Learn(2, kPassive, 2);
  EXPECT_EQ(Player->SkillLevel(kPassive), 2) << "the higher of learned and bonus";
  // Only learned slots are counted, so the single entry in slot 2 gives 1 and the bonus entries
  // add nothing.
  Player->CountLearnedSkills();
  EXPECT_EQ(Player->SkillCount, 1);
}

// The 5/3 rebuild reaches the player through the record hook the start-up wires.
TEST_F(SkillTest, TheStatsRecordRebuildsTheEffects) {
  TFConnect connect;
  WireProtocol(connect);
  Learn(1, kPassive, 3);
  // An assertion rather than an expectation, so the test stops here instead of calling a hook that
  // was not installed.
  ASSERT_TRUE(cs::RecordHooks.RecalcBonusAttrs);
  cs::RecordHooks.RecalcBonusAttrs();
  EXPECT_EQ(Player->SkillEffects[27], 6);
  // Family 15 with sub-code 10 sets the carry limit, and family 28 with sub-code 4 the skill
  // limit.
  connect.Routes().Dispatch(15, std::string("\x0A\x02", 2));
  EXPECT_EQ(Player->GeneralCarryLimit, 2);
  connect.Routes().Dispatch(28, std::string("\x04\x09", 2));
  EXPECT_EQ(Player->SkillLimit, 9);
}

TEST_F(SkillTest, AttributeAndBagQueries) {
  // Results are one-based positions, and a tie for the extreme gives position 0 while the value is
  // still reported. In the first row two tens tie for highest, so 0 and 10 come back, while the
  // lone 1 sits at position 5.
  const struct {
    std::array<uint16_t, 5> values;
    int highest, highValue, lowest, lowValue;
  } cases[] = {
      {{10, 10, 7, 3, 1}, 0, 10, 5, 1}, {{10, 9, 10, 2, 2}, 0, 10, 0, 2}, {{3, 9, 1, 2, 4}, 2, 9, 3, 1}};
  for (const auto& c : cases) {
    // Entry 0 of Attr50 is left out, which keeps the array index equal to the position returned.
    std::copy(c.values.begin(), c.values.end(), Player->Attr50.begin() + 1);
    int32_t value = -1;
    EXPECT_EQ(Player->HighestAttr50(value), c.highest);
    EXPECT_EQ(value, c.highValue);
    EXPECT_EQ(Player->LowestAttr50(value), c.lowest);
    EXPECT_EQ(value, c.lowValue);
  }
  Player->BagItems[1].Record = {0x21, 0x03, 4};  // item 801, four of them
  EXPECT_EQ(Player->CountBagItemsByEffect(27, 0, 1), 0);
  EXPECT_EQ(Player->CountBagItemsByEffect(25, 0, 7), 0);

  // One more point in an attribute must not outweigh the other five together.
  const struct {
    // Code 27 stands for the first of the six and 32 for the last. With 5 against five ones, 5 + 1
    // = 6 exceeds 5 and the answer is true; with 4, 4 + 1 = 5 does not. The all-zero row is the
    // exception: 0 + 1 is more than 0, yet the answer must be false.
    std::array<uint16_t, 6> six;
    uint8_t code;
    bool exceeds;
  } raise[] = {{{0, 0, 0, 0, 0, 0}, 27, false}, {{5, 1, 1, 1, 1, 1}, 27, true},
               {{4, 1, 1, 1, 1, 1}, 27, false}, {{1, 1, 1, 1, 1, 4}, 32, false},
               {{1, 1, 1, 1, 1, 5}, 32, true},  {{0, 0, 0, 0, 0, 1}, 27, false}};
  for (const auto& c : raise) {
    Player->SixAttrs = c.six;
    EXPECT_EQ(Player->AttrExceedsOthers(c.code), c.exceeds) << int(c.code) << " " << c.six[0] << c.six[5];
  }
  // The sum is 393210, far beyond 16 bits, so the addition has to be done in a wider type than the
  // attributes.
  Player->SixAttrs = {65535, 65535, 65535, 65535, 65535, 65535};
  EXPECT_EQ(Player->SixAttrSum(), 6u * 65535u);
}

TEST_F(SkillTest, RecipeBitsFollowTheServer) {
  // Puts cooking in slot 1, the slot that the recipe messages below name in their second byte.
  CookLevel(1);
  // Recipe n lives in byte (n - 1) / 8 + 1 at bit (n - 1) % 8, both from the lowest. Recipe 9
  // gives byte 2, bit 0, and recipe 400 gives byte 50, bit 7, the last one there is.
  const struct {
    uint16_t recipe;
    uint8_t index, value;
  } cases[] = {{1, 1, 0x01}, {8, 1, 0x80}, {9, 2, 0x01}, {400, 50, 0x80}};
  for (const auto& c : cases) {
    Player->RevRecipeByte(std::string{0x03, 1, char(c.index), char(c.value)});
    EXPECT_TRUE(Player->LifeSkillRecipeKnown(kCook, c.recipe)) << c.recipe;
    // Probes the neighbour within the same byte: the recipe below for bit 7, the one above for bit
    // 0.
    EXPECT_FALSE(Player->LifeSkillRecipeKnown(kCook, uint16_t(c.recipe + (c.value == 0x80 ? -1 : 1))))
        << c.recipe;
    Player->RevRecipeByte(std::string{0x03, 1, char(c.index), 0});
  }
  boxes.clear();
  // A notice is due for each bit that is set now and was not before. From 0 to 0x03 gives two,
  // 0x03 to 0x01 none, and 0x01 to 0x02 one for recipe 2, three in all.
  Player->RevRecipeByte(std::string{0x03, 1, 1, 0x03});   // recipes 1 and 2 at once
  Player->RevRecipeByte(std::string{0x03, 1, 1, 0x01});   // lowered: stored silently
  Player->RevRecipeByte(std::string{0x03, 1, 1, 0x02});   // one cleared as another is set
  Player->RevRecipeByte(std::string{0x03, 3, 1, 0x0F});   // no such slot
  Player->RevRecipeByte(std::string{0x03, 1, 51, 0x0F});  // no such byte
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("你學會了 饅頭 的製作方法") + "/2000",
                                             B5("你學會了 包子 的製作方法") + "/2000",
                                             B5("你學會了 包子 的製作方法") + "/2000"}));
  EXPECT_EQ(Player->RecipeByte(1, 1), 0x02);
  EXPECT_EQ(Player->RecipeByte(2, 1), 0);
}

TEST_F(SkillTest, LifeSkillsLevelsAndCosts) {
  std::vector<std::string> sounds;
  cs::PlayerHooks.PlaySound = [&](const std::string& s) { sounds.push_back(s); };
  CookLevel(1);
  EXPECT_EQ(Player->EffectOffset1X, -5) << "the learning effect over the figure";
  EXPECT_EQ(Player->EffectOffset1Y, -140);
  // Zeroed so that a second learning effect would be visible; raising the level from 1 to 2 must
  // leave the offsets alone.
  Player->EffectOffset1X = Player->EffectOffset1Y = 0;
  CookLevel(2);
  EXPECT_EQ(Player->EffectOffset1Y, 0);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WA0196.ogg"}) << "only the first level plays";
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Player->SkillLevel(kCook), 2);
  EXPECT_EQ(Player->LifeSkillProficiency(kCook), 50);
  EXPECT_EQ(Player->FreeLifeSkillSlot(), 2);

  boxes.clear();
  // Recipe 2 asks for level 3 and cooking stands at 2.
  EXPECT_FALSE(Player->CanLearnRecipeScroll(kCook, 2)) << "needs level 3";
  Player->RevRecipeByte(std::string{0x03, 1, 1, 0x01});
  EXPECT_FALSE(Player->CanLearnRecipeScroll(kCook, 1)) << "known";
  EXPECT_TRUE(Player->CanLearnRecipeScroll(kCook, 9));
  EXPECT_FALSE(Player->CanLearnRecipeScroll(25001, 1)) << "not learned";
  EXPECT_EQ(boxes.size(), 4u);  // three refusals, one recipe notice

  // While a transform is active, levels come from that NPC's innate skills instead of the player's
  // own slots, so the unlearned passive skill reads 3, its table maximum.
  Player->TransformId = kNpcNo;
  EXPECT_EQ(Player->SkillLevel(kCook), 0) << "the NPC has no cooking";
  EXPECT_EQ(Player->SkillLevel(kPassive), 3) << "its innate skill at the maximum";
  Player->TransformId = 0;

  EXPECT_EQ(Player->SkillSpCost(kActive), 65535) << "not learned";
  // An unlearned skill costs 65535, and that figure is compared like any other cost: 65534 SP
  // falls short and 65535 is enough.
  Player->SP = 65534;
  EXPECT_FALSE(Player->HasSpFor(kActive));
  Player->SP = 65535;
  EXPECT_TRUE(Player->HasSpFor(kActive));
  // Skill 10003 is not learned either, yet it costs nothing instead of 65535.
  EXPECT_EQ(Player->SkillSpCost(10003), 0);
  boxes.clear();
  Player->SP = 0;
  EXPECT_FALSE(Player->CanPaySkillCost(kActive));
  EXPECT_EQ(boxes, std::vector<std::string>{B5("SP不足") + "/1200"});

  Player->RevLifeSkillForgotten(std::string{0x04, 1});
  EXPECT_EQ(Player->LifeSkillLevel(kCook), 0);
  EXPECT_EQ(sounds.back(), "sound\\WA0165.ogg");
}

TEST_F(SkillTest, AllLifeSkillsReplaceTheBlock) {
  // Cooking is placed in slot 1, which the message below does not mention, to show that the whole
  // block is emptied before the records are stored.
  CookLevel(4);
  // Two records: slot 2 with one recipe pair, slot 7 (dropped), then a short third record.
  const std::string m = {0x01, 3, 2, char(0xA9), 0x61, 3, 10, 1, 2, 0x40, 7, char(0xA9), 0x61, 1, 1, 0, 1};
  // The count says three. The first record puts skill 0x61A9, or 25001, in slot 2 at level 3 with
  // one pair: byte 2, value 0x40. Bit 6 of byte 2 is recipe 8 + 6 + 1 = 15. The third record ends
  // after its slot byte and must not be read further.
  Player->RevLifeSkills(m);
  EXPECT_EQ(Player->LifeSkillLevel(kCook), 0) << "cleared first";
  EXPECT_EQ(Player->LifeSkillLevel(25001), 3);
  EXPECT_TRUE(Player->LifeSkillRecipeKnown(25001, 15));
}

}  // namespace
