// Item use and equipping: the client's refusals in their order, the questions and the requests.
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "tables/Calculator.h"
#include "tables/FormulaFixture.h"

namespace items_test {
namespace {

using F = item_seams::TUseFact;

// Fixture for ThingManage->UseItem. Tests put the answers a check asks for into `facts`, so limits
// can be set without building the player state behind them.
class UseTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Each entry is shaped to reach one check. Items 4 and 5 differ by a single VIP day, to fall
    // on either side of the 90-day limit; item 6 names effect 7 and adds 10 hours.
    LoadItems({
        {.Id = 1, .Class = 20},
        {.Id = 24023, .Class = 38},
        {.Id = 2, .Class = 38, .Level = 30},
        {.Id = 3, .Class = 38, .UseType = 33, .UseValue = 10},
        {.Id = 4, .Class = 38, .UseType = 70, .UseValue = 30},
        {.Id = 5, .Class = 38, .UseType = 70, .UseValue = 31},
        {.Id = 6, .Class = 38, .UseType = 4, .Longs = {{43, 1}}, .Words = {{33, 7}, {35, 10}}},
        {.Id = 7, .Class = 38, .UseType = 51, .UseValue = 1, .Longs = {{43, 99}}},
        {.Id = 8, .Class = 17, .SubClass = 2},
        {.Id = 9, .Class = 38, .UseType = 22},
        {.Id = 10, .Class = 38, .UseType = 56, .UseValue = 12},
        {.Id = 11, .Class = 38},
    });
    // Slot numbers equal item ids except for slot 2, which holds 24023. The level-30 item with id
    // 2 therefore goes into slot 12.
    for (int i = 1; i <= 11; ++i) Carry(i, Item(uint16_t(i == 2 ? 24023 : i), 5));
    Carry(12, Item(2, 5));
    item_seams::OwnerHooks.MarkName = [](uint32_t mark) { return "m" + std::to_string(mark); };
  }
};

TEST_F(UseTest, RefusalsComeThroughTheirChannelAndSendNothing) {
  TFollowNpc& g = AddGeneral(1, 29);
  TFollowNpc& retired = AddGeneral(2, 40);
  retired.Retired = 1;
  // UseItem names its target by the general's Order, not by the number given to AddGeneral; 0
  // means the player himself.
  const int order1 = g.Order, order2 = retired.Order;
  // The numbers sit just past each limit: 4971 + 3 x 10 = 5001, and 60 + 31 = 91 VIP days. For
  // fortune hours 90 + 10 = 100 is already refused. General food used on the player stops without
  // any text.
  const struct {
    const char* name;
    int slot, count, team;
    std::map<F, int64_t> facts;
    std::string expected;  // "" for nothing shown
  } cases[] = {
      {"a class that is not used", 1, 1, 0, {}, "notice:" + T("此物品無法食用")},
      {"the retired generals' item on the player", 2, 1, 0, {}, "box1200:" + T("下野武將專用道具")},
      {"another item on a retired general", 11, 1, order2, {}, "box1200:" + T("武將已下野")},
      {"a level-30 item on a level-29 general", 12, 1, order1, {}, "notice:" + T("等級不足,無法使用")},
      {"counter 4971 and 3 x 10", 3, 3, 0, {{F::UseCounter1, 4971}}, "notice:" + T("已超過使用上限")},
      {"31 VIP days onto 60",
       5,
       1,
       0,
       {{F::VipDays, 60}},
       "notice:" + T("使用後你的VIP特權天數會超過90天，暫時無法使用")},
      {"10 fortune hours onto 90",
       6,
       1,
       0,
       {{F::FortuneEffect, 7}, {F::FortuneHoursLeft, 90}},
       "notice:" + B5("福神剩餘時間超過最大值(100小時)")},
      {"unbinding an unbound general", 7, 1, order1, {}, "box1200:" + T("該武將未被綁定")},
      {"general food on the player", 8, 1, 0, {}, ""},
  };
  for (const auto& c : cases) {
    facts = c.facts;
    shown.clear();
    ThingManage->UseItem(c.slot, c.count, c.team, 0);
    EXPECT_TRUE(sent.empty()) << c.name;
    EXPECT_EQ(shown, c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected})
        << c.name;
  }
}

TEST_F(UseTest, AllowedUsesSendSlotCountGeneralAndExtra) {
  // The same checks one step lower: 4970 + 3 x 10 = 5000 and 89 + 10 = 99 hours both pass.
  facts = {{F::UseCounter1, 4970}};
  ThingManage->UseItem(3, 3, 0, 1);
  facts = {{F::FortuneEffect, 7}, {F::FortuneHoursLeft, 89}};
  ThingManage->UseItem(6, 1, 0, 0);
  EXPECT_EQ(sent, (std::vector<std::string>{"23/15 3 3 0 1", "23/15 6 1 0 0"}));
  EXPECT_TRUE(shown.empty());
}

TEST_F(UseTest, QuestionsSendWhatIsStagedWhenOkIsPressed) {
  // Each use here must stop at a question. The VIP case adds 30 days to 60, which reaches 90
  // exactly and is still allowed.
  const struct {
    int slot;
    std::map<F, int64_t> facts;
    std::string question;
  } cases[] = {
      {9, {}, T("確定使用此物品?")},
      {4, {{F::VipDays, 60}}, "VIP"},
      {10, {{F::MarkKnown, 1}, {F::LogHasRoom, 1}}, B5("您確定要觸發 ") + "m12" + B5(" 任務？")},
  };
  for (const auto& c : cases) {
    facts = c.facts;
    shown.clear();
    // Cleared on each pass, so a callback left from the previous question cannot satisfy the check
    // below.
    okay = nullptr;
    ThingManage->UseItem(c.slot, 1, 0, 0);
    ASSERT_EQ(shown.size(), 1u) << c.slot;
    if (c.question == "VIP")
      EXPECT_NE(shown[0].find(B5("使用後可成為30天VIP特權用戶")), std::string::npos);
    else
      EXPECT_EQ(shown[0], "ask:" + c.question);
    ASSERT_TRUE(okay);
  }
  EXPECT_TRUE(sent.empty());
  // `okay` still belongs to the question for slot 10. Slot 3 needs no question and is sent at
  // once, but it overwrites the shared staged request, so pressing OK now sends slot 3 again.
  ThingManage->UseItem(3, 1, 0, 0);  // a later request replaces the staged one
  sent.clear();
  okay();
  EXPECT_EQ(sent, std::vector<std::string>{"23/15 3 1 0 0"});
}

// Fixture for equipping, with items that differ in wearing position, required level and the two
// job fields, byte 119 and word 135.
class EquipTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({
        {.Id = 20, .Class = 1, .Position = 6, .Stack = 1, .Bytes = {{119, 3}}},
        {.Id = 21, .Class = 1, .Position = 6, .Stack = 1, .Bytes = {{119, 1}}},
        {.Id = 22, .Class = 1, .Position = 6, .Stack = 1, .Words = {{135, 5}}, .Bytes = {{119, 1}}},
        {.Id = 23, .Class = 2, .Position = 1, .Stack = 1, .Level = 99, .Bytes = {{119, 9}}},
        {.Id = 24, .Class = 2, .Position = 5, .Stack = 1, .Bytes = {{119, 1}}},
    });
  }
};

TEST_F(EquipTest, JobKindsAndMasksDecideWhoMayWear) {
  // Byte 119 set to 3 bars job 1 and admits job 2, while 1 leaves the job open. Word 135 is a bit
  // mask with job 1 in the lowest bit: 5 is binary 101, so jobs 1 and 3 may wear item 22 and job 2
  // may not.
  const struct {
    uint16_t item;
    uint8_t job;
    bool allowed;
  } cases[] = {
      {20, 1, false}, {20, 2, true}, {21, 0, true}, {21, 4, true},
      {22, 2, false}, {22, 3, true}, {22, 1, true},
  };
  for (const auto& c : cases) {
    Player->Profession = c.job;
    EXPECT_EQ(EquipManage->CanEquip(c.item, 0), c.allowed) << c.item << " job " << int(c.job);
  }
  EXPECT_EQ(shown.front(), "box1500:" + T("職業不符無法裝備"));
  TFollowNpc& g = AddGeneral(1, 1);
  // Item 23 asks for level 99 and the general has level 1, so without this state the level alone
  // would refuse it.
  g.GeneralState = 2;
  EXPECT_TRUE(EquipManage->CanEquip(23, g.Order)) << "a general in state 2 skips level and job";
}

TEST_F(EquipTest, RequestsGoOutOnlyWhenTheyMay) {
  Player->Profession = 1;
  Carry(3, Item(21, 1));
  EquipManage->EquipItem(3, 1, 0);
  EXPECT_EQ(sent, std::vector<std::string>{"23/11 3 1"});
  Player->Equip[6].Record = Item(21, 1);
  Carry(4, Item(100, 1));
  sent.clear();
  shown.clear();
  // Slot 4 is occupied, so the request is dropped silently. The same call with the free slot 5
  // goes out, with the last argument written first.
  EquipManage->UnequipItem(6, 4, 1);
  EXPECT_TRUE(sent.empty() && shown.empty()) << "into an occupied slot";
  EquipManage->UnequipItem(6, 5, 1);
  EXPECT_EQ(sent, std::vector<std::string>{"23/12 1 6 5"});
  sent.clear();
  // In a fight, equipping has to take the turn first; when the hook answers false, nothing is
  // sent.
  facts[F::FightState] = 1;
  item_seams::OwnerHooks.TakeFightTurn = [](int) { return false; };  // already chosen
  EquipManage->EquipItem(3, 1, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(EquipTest, EquipmentMessagesFillTheSetsAndSpiritLevels) {
  // The message does not name positions for its items: each lands at the Position from its table
  // entry, 6 for item 21 and 1 for item 23.
  Receive(S({11, 0}) + Wire(21, 1) + Wire(23, 1));
  EXPECT_EQ(Player->Equipment[6].ItemId(), 21);
  EXPECT_EQ(Player->Equipment[1].ItemId(), 23);
  EXPECT_EQ(Player->Equip[6].ItemId(), 0) << "worn count 0 fills only the second set";
  Carry(2, Item(22, 1));
  Receive(S({17, 2, 2}));
  EXPECT_EQ(Player->Equipment[6].ItemId(), 22);
  EXPECT_EQ(Slot(2), "21x1") << "the item it replaced comes back to the slot";
}

// With the fixture formula a spirit step of an item without a required level costs 213 s + 215:
// totals 428, 1069 and 1923 for levels 1 to 3.
TEST_F(EquipTest, SpiritExperienceRaisesTheLevelUpToTheItemsCap) {
  Formula = std::make_unique<TFormula>();
  Formula->LoadFromBytes(formula_test::StoredFile(formula_test::DistinctBlock()));
  Calculator = std::make_unique<TCalculator>();
  // 1923 would reach level 3 but stops at a cap of 2, and at 0 with a cap of 0. 1068 is one short
  // of level 2's 1069, and 427 one short of level 1's 428.
  const struct {
    uint32_t exp;
    uint8_t cap, level;
  } cases[] = {{1923, 2, 2}, {1923, 3, 3}, {1068, 3, 1}, {427, 3, 0}, {1923, 0, 0}};
  for (const auto& c : cases) {
    // A new record for each case keeps the level reached in the previous one from carrying over.
    Player->Equip[6].Record = Item(21, 1);
    Player->Equip[6].Record[thing_data::kSpiritLevelCap] = c.cap;
    Receive(S({74, 0, 6}) + U32(c.exp));
    EXPECT_EQ(Player->Equip[6].Record[thing_data::kSpiritLevel], c.level) << c.exp << " cap " << int(c.cap);
  }
  Calculator.reset();
  Formula.reset();
}

TEST_F(EquipTest, GeneralsGetTheStatMessageAndShoesOffGiveBackTheKeptLook) {
  TFollowNpc& g = AddGeneral(1, 1);
  g.Equip[6].Record = Item(21, 1);
  Receive(S({21, 1, 6}));
  Carry(2, Item(22, 1));
  Receive(S({23, 1, 2}));
  EXPECT_EQ(shown, (std::vector<std::string>{"box3000:[  ] " + T("已卸下"), "box3000:[  ] " + T("已裝備")}));
  EXPECT_EQ(g.Equip[6].ItemId(), 22);

  Player->BodySet = 1;
  Player->Equip[5].Record = Item(24, 1);
  // Digits 27 to 29 are the look in use and 42 to 44 the kept one. Taking off the item at position
  // 5 copies the kept 1, 2, 3 over the 7s.
  for (size_t i = 0; i < 3; ++i) {
    Player->DyeDigits[27 + i] = 7;
    Player->DyeDigits[42 + i] = uint8_t(i + 1);
  }
  Receive(S({12, 1, 5}));
  EXPECT_EQ(Player->Equip[5].ItemId(), 0);
  EXPECT_EQ((std::vector<int>{Player->DyeDigits[27], Player->DyeDigits[28], Player->DyeDigits[29]}),
            (std::vector<int>{1, 2, 3}));
}

// The program's own answers to the use checks, read from the player object and the tables.
TEST_F(ItemTest, WiredFactsReadThePlayer) {
  // Replaces the fixture's `facts` table with the program's answers, so the values set below on
  // the player are what Fact returns.
  WireItemManagers(*FConnect);
  Player->BodySet = 2;
  Player->PartyRole = 2;
  Player->Navigating = 1;
  Player->LovePoints = 200;
  Player->MarriedState = 2;
  Player->WuzhuCoins = 77;
  Player->GeneralCarryLimit = 1;
  // A part day counts as a whole VIP day, so 2.5 days ahead reads as 3. A bank rent that ended a
  // day ago reads as 0, not as a negative number.
  Player->ExpiryDate = now + 2.5;
  Player->BankRentUntil = now - 1;
  Player->RoleCountValues[5] = 9;
  // City visits and missions are both read from the quest marks: 10012 is set and answers 1, 10013
  // is not and answers 0.
  Player->SetQuestDone(10012, 1);
  const struct {
    F fact;
    int64_t a, expected;
  } cases[] = {
      {F::SexValue, 0, 2},        {F::TeamMember, 0, 1},      {F::Navigating, 0, 1},
      {F::Intimacy, 0, 200},      {F::CoupleState, 0, 2},     {F::FiveCoins, 0, 77},
      {F::GeneralRoom, 0, 1},     {F::VipDays, 0, 3},         {F::BankDaysLeft, 0, 0},
      {F::RoleCounter, 5, 9},     {F::RoleCounter, 4001, 0},  {F::RoleCountValid, 0, 0},
      {F::CityVisited, 10012, 1}, {F::MissionDone, 10013, 0}, {F::NotBusy, 0, 1},
      {F::MagicBeanInUse, 0, 0},  {F::EffectSlotFree, 0, 1},  {F::Fatigue, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(item_seams::Fact(c.fact, c.a), c.expected) << int(c.fact) << " " << c.a;
  // With a carry limit of 1, the first general uses up the room that the table above still
  // reported.
  AddGeneral(1, 1);
  EXPECT_EQ(item_seams::Fact(F::GeneralRoom), 0) << "as many generals as he may carry";
}

}  // namespace
}  // namespace items_test
