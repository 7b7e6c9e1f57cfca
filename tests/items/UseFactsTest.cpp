// The program's own answers to the use and drop checks: each player value set where its owner keeps
// it, and the use or drop through the wired managers that then goes on or stops with its text.
#include <gtest/gtest.h>

#include <functional>

#include "army/CityManage.h"
#include "characters/GarNpc.h"
#include "items/ItemFixture.h"
#include "shell/CityWiring.h"
#include "shell/FuncsManage.h"
#include "shell/WalkWiring.h"
#include "tables/CityInfo.h"
#include "tables/FBlissBag.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "widgets/WidgetHooks.h"

namespace items_test {
namespace {

using F = item_seams::TUseFact;

constexpr uint16_t kFatigue = 101, kVoucher = 102, kTeamRoom = 103, kLicence = 104, kSkillCap = 105,
                   kTimedEffect = 106, kTransform = 107, kBean = 108, kFood = 109, kInsight = 110,
                   kAutoCard = 111, kLuckyBag = 112, kMount = 113, kBuff = 114, kSiegeTool = 120,
                   kEngine = 121, kAttackerEngine = 21962;
constexpr uint16_t kCityMap = 5001, kMountScene = 1001, kRidingSkill = 5001;
constexpr int32_t kGeneralNpc = 9001;  // the general AddGeneral(1, ...) makes

class UseFactsTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({
        {.Id = kFatigue, .Class = 38, .UseType = 5},
        {.Id = kVoucher, .Class = 38, .UseType = 6},
        {.Id = kTeamRoom, .Class = 38, .SubClass = 9, .UseType = 2},
        {.Id = kLicence, .Class = 38, .UseType = 16, .UseValue = 1},
        {.Id = kSkillCap, .Class = 38, .UseType = 40},
        {.Id = kTimedEffect, .Class = 38, .UseType = 46, .Words = {{33, kBuff}, {35, 100}}},
        {.Id = kTransform, .Class = 48},
        {.Id = kBean, .Class = 38, .UseType = 91},
        {.Id = kFood, .Class = 17, .SubClass = 2},
        {.Id = kInsight, .Class = 38, .UseType = 69},
        {.Id = kAutoCard, .Class = 38, .UseType = 71},
        {.Id = kLuckyBag, .Class = 38, .UseType = 19},
        {.Id = kMount, .Class = 38, .UseType = 18, .Longs = {{43, kRidingSkill}}, .Words = {{35, 1}}},
        {.Id = kBuff, .Class = 46, .Words = {{33, 28}}},
        {.Id = kSiegeTool, .Class = 53, .SubClass = 2},
        {.Id = kEngine, .Class = 53, .SubClass = 1},
        {.Id = kAttackerEngine, .Class = 53, .SubClass = 1},
    });
    WireItemManagers(*FConnect);  // the program's answers in place of the fixture's table
    WireCities(*FConnect);
    WireWalkTargets(*FConnect);
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      shown.push_back("box" + std::to_string(ms) + ":" + text);
    };
    CityManage = std::make_unique<TCityManage>();
    CityScenes[1].Places[1].Scene = kCityMap;  // city 1 (west lines) has this main map
    FuncsManage = std::make_unique<TFuncsManage>();
    FuncsManage->Flags[2] = 1;  // the auto-play card switch
    FSceneSet = std::make_unique<TFSceneSet>();
    std::string scene = tables_test::Record(table_rows::kSceneSet, kMountScene);
    tables_test::PutU16(scene, 34, kMountScene);
    scene[44] = 8;  // no mounts here
    FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, {scene}));
    FNpc = std::make_unique<TFNpc>();
    std::string npc = tables_test::Record(table_rows::kNpc, kGeneralNpc);
    tables_test::PutU16(npc, 78, 501);  // an innate passive and an innate skill on offer
    tables_test::PutU16(npc, 87, 502);
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));
    FBlissBag = std::make_unique<TFBlissBag>();
    FBlissBag->Count = 1;
    FBlissBag->Records.SetWord(1, 0, kLuckyBag);
  }
  void TearDown() override {
    FBlissBag.reset();
    FNpc.reset();
    FSceneSet.reset();
    FuncsManage.reset();
    CityScenes = {};
    CityManage.reset();
    character_seams::CityHooks = {};
    WidgetHooks = TWidgetHooks{};
    ItemTest::TearDown();
  }
  // A fresh player carrying every item once, in slots numbered as the items are listed here.
  void FreshPlayer() {
    Player = std::make_unique<TPlayer>();
    Player->Level = 30;
    Player->BodySet = 1;
    Player->GeneralCarryLimit = 2;
    const uint16_t carried[] = {kFatigue,   kVoucher, kTeamRoom,  kLicence, kSkillCap,      kTimedEffect,
                                kTransform, kBean,    kFood,      kInsight, kAutoCard,      kLuckyBag,
                                kMount,     kBuff,    kSiegeTool, kEngine,  kAttackerEngine};
    for (size_t i = 0; i < std::size(carried); ++i) Carry(int(i) + 1, Item(carried[i], 1));
    HumManage = std::make_unique<THumManage>();
  }
  static int SlotOf(uint16_t id) {
    const uint16_t order[] = {kFatigue,   kVoucher, kTeamRoom,  kLicence, kSkillCap,      kTimedEffect,
                              kTransform, kBean,    kFood,      kInsight, kAutoCard,      kLuckyBag,
                              kMount,     kBuff,    kSiegeTool, kEngine,  kAttackerEngine};
    for (size_t i = 0; i < std::size(order); ++i)
      if (order[i] == id) return int(i) + 1;
    return 0;
  }
  // The player's use on himself (general 0) or on the general of that number.
  static void Use(uint16_t id, int general = 0) {
    const int team = general ? Player->General(general)->Order : 0;
    ThingManage->UseItem(SlotOf(id), 1, team, 0);
  }
  static void Drop(uint16_t id) { ThingManage->DropItem(SlotOf(id), 1); }
  // Stands the player on the city's main map at a point, on a side (1 defender, 2 attacker).
  static void AtWar(int32_t x, int32_t y, int side) {
    Player->MapNo = kCityMap;
    Player->MapX = x;
    Player->MapY = y;
    Player->ArmyId = side == 2 ? 77 : 0;
  }
  static void Slot1(uint8_t kind, uint16_t id, uint32_t minutes) {
    Player->BuffSlots[1] = {kind, id, uint8_t(minutes), uint16_t(minutes >> 8), uint8_t(minutes >> 24)};
  }
};

TEST_F(UseFactsTest, UsesAndDropsAskTheOwners) {
  const std::string used = "23/15 ";
  const struct {
    const char* what;
    std::function<void()> state;
    std::function<void()> act;
    std::string expected;  // what is shown, or the use request sent ("23/15 slot count general extra")
  } cases[] = {
      // Fatigue: attribute 39.
      {"no fatigue", [] {}, [] { Use(kFatigue); }, "notice:" + T("疲勞度已經完全消除了")},
      {"fatigue 12", [] { Player->Attr39 = 12; }, [] { Use(kFatigue); }, used + "1 1 0 0"},
      // The marching tent of 23/41.
      {"in the marching tent", [] { Player->HeadMarkOn = 1; }, [] { Use(kFatigue); },
       "box3000:" + T("正在使用行軍帳中")},
      // The experience coupon of 23/77.
      {"a coupon runs", [] { Player->ExpCoupon[8] = 1; }, [] { Use(kVoucher); },
       "box1200:" + T("你目前已經在使用經驗值獎勵券了")},
      {"no coupon", [] {}, [] { Use(kVoucher); }, used + "2 1 0 0"},
      // The party window answers for its capacity item.
      {"four generals' room already", [] { Player->GeneralCarryLimit = 4; }, [] { Use(kTeamRoom); },
       "box1500:" + T("可以攜帶武將數量到達上限！")},
      {"room for a fourth general", [] {}, [] { Use(kTeamRoom); }, used + "3 1 0 0"},
      // The stall licence of 23/79.
      {"licence 200 days ahead", [] { Player->StallLicenceUntil = 46200.0; }, [] { Use(kLicence); },
       "notice:" + T("許可證有效時間達到上限")},
      {"licence 100 days ahead", [] { Player->StallLicenceUntil = 46100.0; }, [] { Use(kLicence); },
       used + "4 1 0 0"},
      // More than 150 days refuses: exactly 150 do not, a quarter day over does.
      {"licence exactly 150 days ahead", [] { Player->StallLicenceUntil = 46150.0; }, [] { Use(kLicence); },
       used + "4 1 0 0"},
      {"licence 150 days and a quarter ahead", [] { Player->StallLicenceUntil = 46150.25; },
       [] { Use(kLicence); }, "notice:" + T("許可證有效時間達到上限")},
      // The skill limit of 5/3 and 28/4.
      {"skill limit 100", [] { Player->SkillLimit = 100; }, [] { Use(kSkillCap); },
       "box1500:" + T("己達可學技能上限")},
      {"skill limit 99", [] { Player->SkillLimit = 99; }, [] { Use(kSkillCap); }, used + "5 1 0 0"},
      // The kind-1 effect slot keeps the buff item the effect number names; its minutes plus the
      // item's 100 pass 10080.
      {"9981 minutes left", [] { Slot1(1, kBuff, 9981); }, [] { Use(kTimedEffect); },
       "box1200:" + T("已達上限時間")},
      {"9980 minutes left", [] { Slot1(1, kBuff, 9980); }, [] { Use(kTimedEffect); }, used + "6 1 0 0"},
      {"every slot taken by other effects",
       [] {
         for (size_t i = 1; i <= 5; ++i) Player->BuffSlots[i] = {201, uint16_t(i), 0, 0, 0};
       },
       [] { Use(kTimedEffect); }, "box1200:" + T("己達最大上限")},
      // Riding (15/5 mounts, 15/6 dismounts); which slot holds the mount is not known.
      {"transforming while riding", [] { Player->Riding = 1; }, [] { Use(kTransform); },
       "notice:" + T("騎乘時不可使用!")},
      {"transforming on foot", [] {}, [] { Use(kTransform); }, used + "7 1 0 0"},
      {"a magic bean while riding", [] { Player->Riding = 1; }, [] { Use(kBean); },
       "notice:" + T("此狀態不可使用魔豆")},
      {"a mount while riding one",
       [] {
         Player->Riding = 1;
         Player->Skills[1] = {kRidingSkill, 1, 0};
       },
       [] { Use(kMount); }, used + "13 1 0 0"},
      // The scene's rule byte 8.
      {"a mount where mounts are barred",
       [] {
         Player->Skills[1] = {kRidingSkill, 1, 0};
         Player->SceneNumber = kMountScene;
       },
       [] { Use(kMount); }, "notice:" + T("該物禁止在此使用")},
      // The general's next feeding time of 23/116.
      {"feeding too soon", [] { Player->General(1)->GeneralTimerEnd = 5000; }, [] { Use(kFood, 1); },
       "notice:" + T("該武將的進食時間未到")},
      {"feeding time come", [] { Player->General(1)->GeneralTimerEnd = 1000; }, [] { Use(kFood, 1); },
       used + "9 1 1 0"},
      // The general's learned skills against what its NPC entry offers (with the fourth).
      {"every offered skill learned",
       [] {
         Player->General(1)->SkillSlotFlags[1] = 1;
         Player->General(1)->GeneralSkills[1].Id = 502;
       },
       [] { Use(kInsight, 1); }, "box1200:" + T("巳沒有技能可以領悟")},
      {"one offered skill left", [] { Player->General(1)->SkillSlotFlags[1] = 1; }, [] { Use(kInsight, 1); },
       used + "10 1 1 0"},
      // Mission 10268.
      {"the box mission not done", [] {}, [] { Use(kAutoCard); },
       "notice:" + T("請您先去完成製作rur任務再使用本卡")},
      {"the box mission done", [] { Player->SetQuestDone(10268, 1); }, [] { Use(kAutoCard); },
       used + "11 1 0 0"},
      // The lucky-bag table's empty-slot need; 17 items leave 8 slots free.
      {"a bag that needs 9 slots", [] { FBlissBag->Records.Record(1)[3] = 9; }, [] { Use(kLuckyBag); },
       "notice:" + T("請先清出空間,才可換取禮物")},
      {"a bag that needs 8 slots", [] { FBlissBag->Records.Record(1)[3] = 8; }, [] { Use(kLuckyBag); },
       used + "12 1 0 0"},
      // Siege engines: the scene is a siege scene while it is a city's main map.
      {"an engine outside a city", [] {}, [] { Drop(kEngine); }, "box1500:" + T("非攻城場景不得使用器械")},
      {"a siege tool in a city", [] { AtWar(1000, 1000, 1); }, [] { Drop(kSiegeTool); },
       "box1500:" + T("該物品無法丟棄")},
      {"a defender inside the line", [] { AtWar(1000, 1000, 1); }, [] { Drop(kEngine); },
       "ask:" + T("i121丟棄後將掉落在地面上,確定丟棄?")},
      {"a defender past line 2", [] { AtWar(1000, 3000, 1); }, [] { Drop(kEngine); },
       "box1500:" + T("不可以在此放置器械")},
      {"an attacker short of line 1", [] { AtWar(1000, 1000, 2); }, [] { Drop(kEngine); },
       "box1500:" + T("在陣地內才能派出器械")},
      {"an attacker past line 1", [] { AtWar(1000, 4000, 2); }, [] { Drop(kEngine); },
       "ask:" + T("i121丟棄後將掉落在地面上,確定丟棄?")},
      {"an attacking engine short of line 3", [] { AtWar(3000, 500, 1); }, [] { Drop(kAttackerEngine); },
       "box1500:" + T("該器械不能擺放在這裡")},
      {"an attacking engine past line 3", [] { AtWar(1000, 1000, 1); }, [] { Drop(kAttackerEngine); },
       "ask:" + T("i21962丟棄後將掉落在地面上,確定丟棄?")},
      {"49 px beside the first gate post",
       [] {
         AtWar(1000, 1000, 1);
         auto post = std::make_unique<TGarNpc>(-1);
         post->MapX = 1049;
         post->MapY = 1199;
         HumManage->Engines[1] = std::move(post);
       },
       [] { Drop(kEngine); }, "box1500:" + T("該器械太靠近城門，無法擺設")},
      {"50 px beside the first gate post",
       [] {
         AtWar(1000, 1000, 1);
         auto post = std::make_unique<TGarNpc>(-1);
         post->MapX = 1050;
         post->MapY = 1000;
         HumManage->Engines[1] = std::move(post);
       },
       [] { Drop(kEngine); }, "ask:" + T("i121丟棄後將掉落在地面上,確定丟棄?")},
      {"229 px from the second gate post",
       [] {
         AtWar(1000, 1000, 1);
         auto post = std::make_unique<TGarNpc>(-1);
         post->MapX = 771;
         post->MapY = 1229;
         HumManage->Engines[2] = std::move(post);
       },
       [] { Drop(kEngine); }, "box1500:" + T("該器械太靠近城門，無法擺設")},
      {"on a river",
       [] {
         AtWar(1000, 1000, 1);
         Player->CellAttr = 2;
       },
       [] { Drop(kEngine); }, "box1500:" + T("無法在河流上放置器械")},
  };
  for (const auto& c : cases) {
    FreshPlayer();
    AddGeneral(1, 1);
    ticks = 2000;
    shown.clear();
    sent.clear();
    c.state();
    c.act();
    if (c.expected.rfind(used, 0) == 0) {
      EXPECT_EQ(shown, std::vector<std::string>{}) << c.what;
      EXPECT_EQ(sent, std::vector<std::string>{c.expected}) << c.what;
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{c.expected}) << c.what;
      EXPECT_EQ(sent, std::vector<std::string>{}) << c.what;
    }
  }
}

// What nothing carries answers so that nothing is refused; the rest follow their owners.
TEST_F(UseFactsTest, UnknownValuesRefuseNothing) {
  FreshPlayer();
  Player->Riding = 1;
  Player->BuffEffects[28] = 5;
  const struct {
    F fact;
    int64_t a, expected;
  } cases[] = {
      {F::MarkDigPlace, 12, 1},
      {F::LicenceLevel, 0, 0},
      {F::UseCounter1, 0, 0},
      {F::UseCounter2, 0, 0},
      {F::UseCounter3, 0, 0},
      {F::FortuneEffect, 0, 0},
      {F::FortuneHoursLeft, 0, 0},
      {F::RiddenSlot, 0, 0},
      {F::Riding, 0, 1},
      {F::EffectSlotKind1, kTimedEffect, -1},
      {F::EffectGroupActive, kBuff, 1},
      {F::EffectGroupActive, kTimedEffect, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(item_seams::Fact(c.fact, c.a), c.expected) << int(c.fact) << " " << c.a;
}

}  // namespace
}  // namespace items_test
