/*
 * Tests learning life-skill recipes, listing them and making items from them, with small skill and
 * recipe tables built in memory. A test first writes its recipes into the table, then opens a
 * window through message 48, because the lists and limits are worked out from the table, the
 * known-recipe bits, the skill level and the bag together. Clicks are called directly, and the
 * results are read from the window, from the sent messages and from the message boxes shown.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "map/EventManage.h"
#include "shell/NpcServiceWiring.h"
#include "tables/FLifeSkill.h"
#include "tables/FSkill.h"
#include "tables/TableRows2.h"
#include "trade/LH_LifeItemImage.h"
#include "trade/LH_LifeSkillMakeForm.h"
#include "trade/LH_LifeSkillStudyForm.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Editor.h"

namespace {

using trade_test::TradeTest;
using namespace tables_test;

constexpr uint16_t kSkill = 25001;
constexpr uint8_t kMaxLevel = 10;

struct RecipeSpec {
  uint16_t number;
  uint16_t product;
  uint8_t level = 1;
  std::vector<std::pair<uint16_t, uint8_t>> materials = {};
  int32_t price = 100;
  uint8_t noStudy = 0;
};

// Packs one 40-byte recipe record. Each material takes three bytes from offset 11, a two-byte item
// number and a one-byte count, so eight fit (11 + 8 * 3 = 35) before the skill number at 35; a
// ninth would be overwritten by it.
std::string Recipe(const RecipeSpec& s) {
  std::string r(40, '\0');
  PutU8(r, 0, s.noStudy);
  PutU32(r, 1, uint32_t(s.price));
  PutU16(r, 5, s.product);
  PutU8(r, 7, 1);
  for (size_t k = 0; k < s.materials.size(); ++k) {
    PutU16(r, 11 + 3 * k, s.materials[k].first);
    PutU8(r, 13 + 3 * k, s.materials[k].second);
  }
  PutU16(r, 35, kSkill);
  PutU16(r, 37, s.number);
  PutU8(r, 39, s.level);
  return r;
}

// Life skill 25001 (maximum level 10) with the recipes of each test; items 801..809; the player at
// level 5 with experience 95 and recipes 1 and 2 known.
class LifeSkillTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    std::vector<Spec> specs;
    for (uint16_t id = 801; id <= 809; ++id) specs.push_back({id});
    LoadItems(specs);
    FSkill = std::make_unique<TFSkill>();
    // Two different names meet here: table_rows::kSkill selects the table and the plain kSkill is
    // the record number 25001.
    std::string skill = Record(table_rows::kSkill, kSkill);
    PutText(skill, 0, "Cook");
    PutU8(skill, 99, kMaxLevel);
    FSkill->LoadFromBytes(WriteFile(table_rows::kSkill, {skill}));
    WireNpcServices(*FConnect);
    LH_LifeSkillStudyForm = std::make_unique<TLH_LifeSkillStudyForm>();
    LH_LifeSkillMakeForm = std::make_unique<TLH_LifeSkillMakeForm>();
    LH_LifeSkillForm = std::make_unique<TLH_LifeSkillForm>();
    EventManage = std::make_unique<TEventManage>();
    // The bits 0x03 mark recipes 1 and 2 as known, since recipe n uses bit n - 1.
    Know(5, 95, 0x03);
  }
  void TearDown() override {
    EventManage.reset();
    FreeNpcServiceForms();
    FLifeSkill.reset();
    FSkill.reset();
    TradeTest::TearDown();
  }
  void Recipes(const std::vector<RecipeSpec>& specs) {
    std::vector<std::string> records;
    for (const RecipeSpec& s : specs) records.push_back(Recipe(s));
    FLifeSkill = std::make_unique<TFLifeSkill>();
    FLifeSkill->LoadFromBytes(WriteFile(table_rows::kLifeSkill, records));
  }
  // 48/1: slot 1 holds the life skill at Level with Exp and one recipe byte.
  void Know(uint8_t level, uint8_t exp, uint8_t recipes) {
    // The skill number goes low byte first: 25001 is 0x61A9, so 0xA9 precedes 0x61.
    Player->RevLifeSkills(std::string{char(1), char(1), char(1), char(kSkill & 0xFF), char(kSkill >> 8),
                                      char(level), char(exp), char(1), char(1), char(recipes)});
  }
  // Reads the recipe number stored behind each line, so a test can check both the content and the
  // order of a list without comparing texts.
  static std::vector<int32_t> Tags(const TLH_SelectText& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.LineCount(); ++i) out.push_back(list.ItemTag(i));
    return out;
  }
  TLH_LifeSkillMakeForm& Bench() { return *LH_LifeSkillMakeForm; }
  void OpenBench(const std::vector<RecipeSpec>& specs) {
    // The recipes must be in the table before the message arrives, because the window builds its
    // list when it opens.
    Recipes(specs);
    FConnect->RevMsg(48, std::string{char(12), 1, 0});
    ASSERT_TRUE(Bench().Visible);
  }
};

TEST_F(LifeSkillTest, TheStudyListFollowsItsTwoCheckBoxes) {
  // Recipes 1 and 2 are known already and 5 is marked as not for study, which leaves 3 and 4. The
  // player's level 5 reaches recipe 3 (level 4) but not recipe 4 (level 9).
  Recipes({{1, 801}, {2, 802}, {3, 803, 4}, {4, 804, 9}, {5, 805, 1, {}, 100, 1}});
  FConnect->RevMsg(48, std::string{char(5), 1, 0});
  TLH_LifeSkillStudyForm& study = *LH_LifeSkillStudyForm;
  ASSERT_TRUE(study.Visible);
  EXPECT_EQ(Tags(*study.RecipeList), (std::vector<int32_t>{3, 4})) << "unknown, offered, in table order";
  EXPECT_EQ(study.RecipeList->ItemTextColor(1), 0x2C1BFFu);
  // Only the learnable recipe 3 left unshown: the list is empty but something is left to learn.
  study.UnlearnableBox->Checked = false;
  study.LearnableBox->Checked = false;
  study.FillList();
  EXPECT_EQ(study.RecipeList->LineCount(), 0);
  EXPECT_EQ(study.LearnableCount, 1);
  // Only recipe 4, above the level, left and its box unchecked: nothing left counts.
  Know(5, 95, 0x07);
  study.LearnableBox->Checked = true;
  study.FillList();
  EXPECT_EQ(study.RecipeList->LineCount(), 0);
  EXPECT_EQ(study.LearnableCount + study.UnlearnableCount, 0);
}

TEST_F(LifeSkillTest, StudyingChecksLevelAndGold) {
  Recipes({{3, 803, 4, {}, 300}, {4, 804, 9, {}, 800}});
  FConnect->RevMsg(48, std::string{char(5), 1, 0});
  TLH_LifeSkillStudyForm& study = *LH_LifeSkillStudyForm;
  // One gold below the price of 300 is refused; exactly 300 is accepted.
  Player->Gold = 299;
  study.StudyClick();
  EXPECT_EQ(shown, std::vector<std::string>{"box5000:" + T("學習物品金錢不足")});
  Player->Gold = 300;
  study.StudyClick();
  // The last two bytes are the recipe number 3, low byte first.
  EXPECT_EQ(sent, std::vector<std::string>{"48/1 1 3 0"});
  study.SelectRecipe(1);
  shown.clear();
  study.StudyClick();
  EXPECT_EQ(shown, std::vector<std::string>{"box5000:" + T("Cook等級尚未到達，尚無法學習")});
  study.Hide();
  EXPECT_TRUE(EventManage->EndRequest);
}

TEST_F(LifeSkillTest, TheRecipeWindowListsKnownRecipesNewestFirst) {
  // Recipe 3 is in the table but its bit is not set, so it must be missing from the list.
  Recipes({{1, 801}, {3, 803}, {2, 802}});
  LH_LifeSkillForm->OpenKind(2);
  EXPECT_FALSE(LH_LifeSkillForm->Visible) << "a life skill the player lacks";
  LH_LifeSkillForm->OpenKind(1);
  ASSERT_TRUE(LH_LifeSkillForm->Visible);
  EXPECT_EQ(Tags(*LH_LifeSkillForm->RecipeList), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(LH_LifeSkillForm->Recipe.RecipeNo, 2);
}

TEST_F(LifeSkillTest, MakingAllTakesWhatTheMaterialsAllow) {
  OpenBench({{1, 801, 1, {{805, 2}, {806, 3}}}});
  Carry(1, Item(805, 14));
  Carry(2, Item(806, 22));
  // 14 / 2 = 7 and 22 / 3 = 7 with one left over; the smallest result decides, rounded down.
  EXPECT_EQ(Bench().MaxMakeCount(), 7);
  Bench().MakeAllClick();
  // The recipe number 1 takes two bytes and the count 7 takes four, low byte first.
  EXPECT_EQ(sent, std::vector<std::string>{"48/11 1 1 0 7 0 0 0"});
  EXPECT_TRUE(Bench().Making);
  Bench().MakeAllClick();
  EXPECT_EQ(sent.size(), 1u) << "ignored while making";
  Bench().CancelClick();
  EXPECT_EQ(sent.back(), "48/12");
  EXPECT_EQ(Bench().MakeCount, 1);

  sent.clear();
  // With material 805 gone nothing can be made, yet the count stays at 1 instead of falling to 0,
  // and no request is sent.
  Player->BagItems[1].Clear();
  Bench().MakeAllClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Bench().MakeCount, 1);
  EXPECT_EQ(Bench().CountEdit->GetText(), "1");
  EXPECT_EQ(shown.back(), "box5000:" + T("材料不足"));
}

TEST_F(LifeSkillTest, TheCountStaysBetweenOneAndWhatTheMaterialsAllow) {
  OpenBench({{1, 801, 1, {{805, 2}, {806, 0}}}});
  Carry(1, Item(805, 5));
  // 5 / 2 = 2. The second material has a need of 0 and has to be left out of the division.
  EXPECT_EQ(Bench().MaxMakeCount(), 2) << "a material needed 0 times limits nothing";
  Bench().CountUp();
  Bench().CountUp();
  Bench().CountUp();
  EXPECT_EQ(Bench().MakeCount, 2);
  for (int i = 0; i < 3; ++i) Bench().CountDown();
  EXPECT_EQ(Bench().MakeCount, 1);
}

TEST_F(LifeSkillTest, EachPieceAddsExperienceAndCountsDown) {
  // At the maximum level 95 + 10 stops at 99. Below it 105 passes 100 and leaves 5, and 40 + 10
  // simply gives 50.
  struct Case {
    uint8_t level, exp, gain, after;
  } cases[] = {{kMaxLevel, 95, 10, 99}, {5, 95, 10, 5}, {5, 40, 10, 50}};
  for (const Case& c : cases) {
    Know(c.level, c.exp, 0x01);
    OpenBench({{1, 801, 1, {{805, 1}}}});
    Carry(1, Item(805, 9));
    Bench().MakeAllClick();
    ASSERT_EQ(Bench().MakeCount, 9);
    // Each such reply reports one finished piece and its experience, so the remaining count falls
    // from 9 to 8 and the series goes on.
    FConnect->RevMsg(48, std::string{char(11), 1, char(c.gain)});
    EXPECT_EQ(Bench().Exp, c.after) << int(c.level) << "/" << int(c.exp);
    EXPECT_EQ(Bench().MakeCount, 8);
    EXPECT_TRUE(Bench().Making);
    Bench().Hide();
  }
  EXPECT_EQ(sent.back(), "48/12") << "closing always stops the making";
  EXPECT_TRUE(EventManage->EndRequest);
}

TEST_F(LifeSkillTest, AFullBagRefusesAndStopsASeries) {
  OpenBench({{1, 801, 1, {{805, 1}}}});
  for (int slot = 1; slot <= 25; ++slot) Carry(slot, Item(805, 1));
  Bench().MakeClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "box5000:" + T("物品欄已滿，請清出空間再製作物品"));
  // One free slot is enough to start, which shows that the refusal came from the full bag alone.
  Player->BagItems[25].Clear();
  Bench().MakeClick();
  EXPECT_TRUE(Bench().Making);
  shown.clear();
  // Result 3 is the server's report of a full bag. It ends the running series and shows the same
  // text as the check made before starting.
  FConnect->RevMsg(48, std::string{char(11), 3});
  EXPECT_FALSE(Bench().Making);
  EXPECT_EQ(shown, std::vector<std::string>{"box5000:" + T("物品欄已滿，請清出空間再製作物品")});
}

TEST_F(LifeSkillTest, MaterialNamesBreakAfterEightBytesBetweenCharacters) {
  EXPECT_EQ(SplitName("abcdefghij", 8), (std::pair<std::string, std::string>{"abcdefgh", "ij"}));
  EXPECT_EQ(SplitName("abcdefgh", 8), (std::pair<std::string, std::string>{"abcdefgh", ""}));
  // Seven letters and a two-byte character make nine bytes. Cutting at 8 would split the
  // character, so the first part ends after 7 and the character moves whole to the second.
  const std::string name = "abcdefg" + T("藥") + "x";  // the character takes bytes 8 and 9
  EXPECT_EQ(SplitName(name, 8), (std::pair<std::string, std::string>{"abcdefg", T("藥") + "x"}));
}

}  // namespace
