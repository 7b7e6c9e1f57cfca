/*
 * Tests the generals that follow a player: their bonus totals, skill costs, bind text, walking,
 * visibility, talent light and aura. The fixture builds small skill, status and NPC tables with
 * known numbers, so expected totals can be worked out by hand. Hooks supply what would come from
 * the owner, the scene or the fight. Many tests run a table of cases on the same general, so state
 * from one case has to be overwritten before the next.
 */
#include <cstring>

#include "CharacterFixtures.h"
#include "characters/Light.h"
#include "runtime/Big5Text.h"
#include "shell/GeneralWiring.h"
#include "tables/CalcFixture.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"

using characters_test::CharacterTest;

namespace {

namespace cs = character_seams;

constexpr uint16_t kPassive = 500, kActive = 501, kCosted = 600, kGeneralNpc = 7001;

// A status-skill effect block: code, percent flag, per-level factor and constant.
void PutBlock(std::string& r, size_t at, uint16_t code, double a, double b) {
  // The flag at offset 2 is left as the blank record has it. The two doubles end at 19 bytes,
  // which is why the blocks of one record start at 55 and 74. They sit at odd offsets, so they are
  // copied bytewise.
  tables_test::PutU16(r, at, code);
  std::memcpy(r.data() + at + 3, &a, 8);
  std::memcpy(r.data() + at + 11, &b, 8);
}

std::string SkillRecord(uint16_t id, uint16_t kind, uint8_t subKind, uint8_t maxLevel,
                        uint16_t baseCost = 0) {
  std::string r = calc_test::Skill{.id = id, .baseCost = baseCost, .maxLevel = maxLevel}.Record();
  tables_test::PutU16(r, 28, kind);
  tables_test::PutU8(r, 30, subKind);
  return r;
}

}  // namespace

// The local player with general slot 1 present, over a skill table with one passive skill (max
// level 3: +2 per level on code 27, level + 10 on code 28), one active skill and one with an SP
// cost, and an NPC record whose first innate skill is the passive one.
class FollowNpcTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The skill table has to exist before the status table, which is given a pointer to it.
    // TearDown releases them in the opposite order.
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSkill,
        {SkillRecord(kPassive, 3, 1, 3), SkillRecord(kActive, 1, 1, 3), SkillRecord(kCosted, 1, 0, 10, 10)}));
    std::string status = tables_test::Record(table_rows::kStatusSkill, kPassive);
    PutBlock(status, 55, 27, 2, 0);
    // At level 2 the passive skill gives 2 * 2 + 0 = 4 on code 27 and 1 * 2 + 10 = 12 on code 28.
    PutBlock(status, 74, 28, 1, 10);
    std::string activeStatus = tables_test::Record(table_rows::kStatusSkill, kActive);
    // The factor of 50 is large on purpose: if the active skill were counted by mistake, the total
    // on code 27 would show it clearly.
    PutBlock(activeStatus, 55, 27, 50, 0);
    FStatusSkill = std::make_unique<TFStatusSkill>(FSkill.get());
    FStatusSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kStatusSkill, {status, activeStatus}));
    std::string npc = tables_test::Record(table_rows::kNpc, kGeneralNpc);
    tables_test::PutU16(npc, 78, kPassive);
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));

    Player->Generals[1] = std::make_unique<TFollowNpc>(1901);
    g = Player->Generals[1].get();
    g->Id = kGeneralNpc;
    g->Order = 1;
  }
  void TearDown() override {
    FNpc.reset();
    FStatusSkill.reset();
    FSkill.reset();
    cs::GeneralHooks = {};
    CharacterTest::TearDown();
  }
  // Another player in slot 5 with a general of its own.
  TFollowNpc* OtherGeneral() {
    TPlayers* p = HumManage->ShowPlayer(77);
    const int32_t slot = HumManage->FindHumanSlot(77);
    p->Generals[1] = std::make_unique<TFollowNpc>(-1, slot);
    p->Generals[1]->Order = 1;
    return p->Generals[1].get();
  }
  // Answers whether DrawOnMap draws at least one layer. The Layer hook is set after RecordDrawing
  // so that layer calls end up in drawn, and the list is emptied first so an earlier call cannot
  // count.
  bool DrawsOnMap(TFollowNpc& general) {
    RecordDrawing();
    drawn.clear();
    general.BodySet = 1;
    general.ScreenX = general.ScreenY = general.MapX = general.MapY = 300;
    cs::DrawHooks.Layer = [this](const char*, int32_t, uint8_t, THuman&, uint8_t, int, uint8_t, uint32_t,
                                 int) { drawn.push_back("layer"); };
    general.DrawOnMap();
    return !drawn.empty();
  }

  TFollowNpc* g = nullptr;
};

TEST_F(FollowNpcTest, TheBonusBlockTakesInnatePassivesBonusSkillsAndTheBind) {
  struct Case {
    const char* name;
    uint8_t innateFlag;
    uint16_t bonusSkill;
    uint8_t bonusLevel;
    uint8_t bind;
    int32_t attr27, attr28, attr30;
  };
  const Case cases[] = {
      {"nothing", 0, 0, 0, 0, 0, 0, 0},
      {"innate passive at level 1 when its flag is set", 1, 0, 0, 0, 2, 11, 0},
      {"bonus skill at its level", 0, kPassive, 2, 0, 4, 12, 0},
      {"a level above the maximum counts as 1", 0, kPassive, 9, 0, 2, 11, 0},
      {"an active skill adds nothing", 0, kActive, 2, 0, 0, 0, 0},
      {"bound: +3 on the six attributes", 0, 0, 0, 1, 3, 3, 3},
      {"bound with profit share", 0, 0, 0, 4, 3, 3, 3},
      {"locked: nothing", 0, 0, 0, 2, 0, 0, 0},
      {"innate, bonus and bind together", 1, kPassive, 3, 1, 2 + 6 + 3, 11 + 13 + 3, 3},
  };
  // In the last case code 27 gets 2 from the innate skill at level 1, 6 from the bonus skill at
  // level 3 and 3 from the bind, 11 together. Code 28 gets 11 + 13 + 3 = 27 in the same way.
  for (const Case& c : cases) {
    g->SkillSlotFlags[1] = c.innateFlag;
    g->GeneralBonusSkills = {};
    g->GeneralBonusSkills[1] = {c.bonusSkill, c.bonusLevel, 0};
    g->BindState = c.bind;
    g->BonusBlock()[27] = 99;  // rebuilt from nothing
    g->RecalcGeneralBonusAttrs();
    EXPECT_EQ(g->BonusBlock()[27], c.attr27) << c.name;
    EXPECT_EQ(g->BonusBlock()[28], c.attr28) << c.name;
    EXPECT_EQ(g->BonusBlock()[30], c.attr30) << c.name;
  }
}

TEST_F(FollowNpcTest, TheBonusListEndsAtItsFirstEmptyEntryAndWeaponSkillsFeedCode74) {
  g->GeneralBonusSkills[1] = {kPassive, 1, 0};
  g->GeneralBonusSkills[3] = {kPassive, 1, 0};  // after the gap: never read
  g->RecalcGeneralBonusAttrs();
  // One level of the passive skill gives 2. Reading on past the empty entry 2 would give 4.
  EXPECT_EQ(g->BonusBlock()[27], 2);
  EXPECT_EQ(g->FindBonusSkillSlot(kPassive), 1);
  g->GeneralBonusSkills[1] = {};
  // Slots count from 1, so 0 is free to mean that the skill was not found.
  EXPECT_EQ(g->FindBonusSkillSlot(kPassive), 0);

  g->OwnerSlot = 0;
  g->BonusNoExtras = 0;
  // The owner's buffs reach a general while its id is the one stored here; the end of the test
  // changes the id and loses them.
  Player->FightingGeneralId = kGeneralNpc;
  TEffectTable buffs{};
  // Codes 129 and 130 are added together into code 74, 4 + 5 = 9, while code 27 is carried over
  // under its own number.
  buffs[129] = 4;
  buffs[130] = 5;
  buffs[27] = 7;
  cs::GeneralHooks.Owner = [&] {
    cs::General::OwnerFacts f;
    f.CollectionsOn = true;
    f.BuffBlock = &buffs;
    return f;
  };
  g->RecalcGeneralBonusAttrs();
  EXPECT_EQ(g->BonusBlock()[27], 7);
  EXPECT_EQ(g->BonusBlock()[74], 9);
  g->BonusNoExtras = 1;  // the owner's sources are skipped
  g->RecalcGeneralBonusAttrs();
  EXPECT_EQ(g->BonusBlock()[27], 0);
  g->BonusNoExtras = 0;
  // Leaving the fighting place rebuilds without them and keeps the general's own flag.
  WireGenerals();
  // The second argument leaves out the owner's sources for this one rebuild. BonusNoExtras must
  // come back as 0, or the next ordinary rebuild would still lack them.
  cs::PlayerHooks.RecalcGeneralBonus(*g, true);
  EXPECT_EQ(g->BonusBlock()[27], 0);
  EXPECT_EQ(g->BonusNoExtras, 0);
  cs::PlayerHooks.RecalcGeneralBonus(*g, false);
  EXPECT_EQ(g->BonusBlock()[27], 7);
  g->Id = kGeneralNpc + 1;  // not the fighting general
  g->RecalcGeneralBonusAttrs();
  EXPECT_EQ(g->BonusBlock()[27], 0);
}

TEST_F(FollowNpcTest, SkillLevelsCostsAndCounts) {
  g->GeneralSkills[2] = {kCosted, 2, 0};
  g->GeneralBonusSkills[1] = {kCosted, 5, 0};
  EXPECT_EQ(g->FindGeneralSkillSlot(kCosted), 2);
  // The skill is both learned at 2 and granted as a bonus at 5. The higher level counts, not the
  // sum, so lowering the bonus to 1 brings back the learned 2.
  EXPECT_EQ(g->GeneralSkillLevel(kCosted), 5);
  g->GeneralBonusSkills[1] = {kCosted, 1, 0};
  EXPECT_EQ(g->GeneralSkillLevel(kCosted), 2);

  struct Case {
    const char* name;
    uint16_t skill;
    int32_t cost;
  };
  // 65535 is the answer for a skill that cannot be used, higher than a general could be expected
  // to pay. Id 10003 costs nothing even though it is not learned.
  const Case cases[] = {
      {"a free id, not learned", 10003, 0},
      {"not learned", kActive, 65535},
      {"unknown to the table", 4321, 65535},
      {"base cost", kCosted, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(g->GeneralSkillSpCost(c.skill), c.cost) << c.name;
  // Flat +2 from the totals, then -50 % from the bonus block: (10 + 2) / 2.
  g->EffectBlocks[1][123] = 2 << 16;
  // The flat amount sits in the upper 16 bits and the percentage in the lower 16 as a signed
  // number, so 0xFFCE reads as -50.
  g->BonusBlock()[123] = 0xFFCE;
  EXPECT_EQ(g->GeneralSkillSpCost(kCosted), 6);
  g->SP = 5;
  EXPECT_FALSE(g->CanPaySkill(kCosted));
  // The price is 6 here, so 5 SP is one short and exactly 6 is enough.
  g->SP = 6;
  EXPECT_TRUE(g->CanPaySkill(kCosted));

  g->GeneralSkills[4] = {kActive, 1, 0};
  g->SkillSlotFlags = {0, 1, 0, 1};
  EXPECT_EQ(g->CountSkills(false), 3);
  EXPECT_EQ(g->CountSkills(true), 4);
}

TEST_F(FollowNpcTest, TheBindShowsItsTextIconAndCountdown) {
  cs::PictureHooks.Find = [](const std::string& name) {
    return name == "Icon_BLock" ? 11 : name == "Icon_RLock" ? 12 : -1;
  };
  struct Case {
    uint8_t bind;
    const char* text;
    int32_t icon;
  };
  // Values 1 and 4 are the two bound states with the +3 bonus. Both 2 and 7 give the locked text
  // and icon, so a number outside the known states also shows as locked.
  const Case cases[] = {{0, "", -1},
                        {1, "已綁定 : 全屬性+3", 11},
                        {4, "巳綁定(分紅): 全屬性+3", 11},
                        {2, "已鎖定 : 異常武將，請聯絡客服人員處理", 12},
                        {7, "已鎖定 : 異常武將，請聯絡客服人員處理", 12}};
  std::string text;
  for (const Case& c : cases) {
    g->BindState = c.bind;
    g->BindStateText(text);
    EXPECT_EQ(text, B5(c.text)) << int(c.bind);
    EXPECT_EQ(g->BindIconPicture(), c.icon) << int(c.bind);
  }
  g->BindState = 1;
  // The sum is 26 hours, 3 minutes and 4 seconds in milliseconds, which the text splits into 1 day
  // and 2:03:04.
  g->UnbindAt = ticks + ((26.0 * 60 + 3) * 60 + 4) * 1000;
  g->BindStateText(text);
  EXPECT_EQ(text, B5("已綁定 : 全屬性+3") + "\r" + B5("解除綁定倒數:") + B5("1天") + " 2:03:04");
  g->UnbindAt = ticks + 59000;
  g->BindStateText(text);
  // Under a day the day part is left out. Hours are not padded, minutes and seconds are.
  EXPECT_EQ(text, B5("已綁定 : 全屬性+3") + "\r" + B5("解除綁定倒數:") + "0:00:59");
  g->UnbindAt = ticks;  // ended
  g->BindStateText(text);
  EXPECT_EQ(text, B5("已綁定 : 全屬性+3"));
}

TEST_F(FollowNpcTest, AGeneralWalksToItsTrailPointAndStandsThere) {
  Player->MapX = 400;
  Player->MapY = 400;
  // The entry has the same index as the general's order, 1, and is the point he walks to, not the
  // owner's own position.
  Player->FollowTrail[1] = {300, 380};
  g->MapX = 200;
  g->MapY = 380;
  g->Speed = 0.2;
  Player->LeadGenerals();
  for (int t = 0; t < 100; ++t) {
    ticks += 50;
    g->Tick();
  }
  EXPECT_EQ(std::make_pair(g->MapX, g->MapY), std::make_pair(300, 380));
  EXPECT_EQ(g->RouteIndex, 2);

  Player->FollowTrail[1] = {320, 360};
  Player->Speed = 0.3;
  Player->PartyRole = 1;
  // Unlike the walk above, this puts the general on his point at once, without a tick, and gives
  // him the owner's speed.
  g->PlaceOnTrail();
  EXPECT_EQ(std::make_pair(g->MapX, g->MapY), std::make_pair(320, 360));
  EXPECT_EQ(g->Speed, 0.3);
  // From (320, 360) the owner at (400, 400) lies to the right and below, which is row 5.
  EXPECT_EQ(g->SpriteRow, 5);  // toward the owner, down-right
  EXPECT_EQ(g->ShowName, 0);   // a party member's general is not shown
}

TEST_F(FollowNpcTest, VisibilityRules) {
  TFollowNpc* other = OtherGeneral();
  // The hooks read these variables by reference, so a case changes the world just by assigning to
  // them.
  bool othersShown = true, fighting = false;
  uint8_t activity = 0;
  cs::GeneralHooks.OtherPlayersShown = [&] { return othersShown; };
  cs::PlayerHooks.ActivityType = [&] { return activity; };
  figure_services::ReadWorld = [&](figure_services::WorldState& w) { w.InFight = fighting; };
  struct Case {
    const char* name;
    std::function<void()> set;
    bool own, others;
  };
  const Case cases[] = {
      {"everything shown", [] {}, true, true},
      {"the display switch hides others' generals", [&] { othersShown = false; }, true, false},
      {"during a fight the switch is not asked", [&] { othersShown = false, fighting = true; }, true, true},
      {"activity 2 hides all", [&] { activity = 2; }, false, false},
      {"the arena scenes hide all", [&] { Player->SceneNumber = 48450; }, false, false},
      {"an owner in a fight", [&] { Player->FightState = 1; }, false, true},
      {"a city-war guest owner", [&] { Player->CityWarOut = 1; }, false, true},
      {"second-level ground", [&] { g->CellAttr = 2, other->CellAttr = 2; }, false, false},
      {"the shown flag cleared", [&] { g->ShowName = 0; }, false, true},
  };
  for (const Case& c : cases) {
    // The general and the player are shared by the cases, so what the last case changed is put
    // back before set() runs.
    othersShown = true, fighting = false, activity = 0;
    Player->SceneNumber = 100;
    Player->FightState = 0;
    Player->CityWarOut = 0;
    g->CellAttr = other->CellAttr = 0;
    g->ShowName = other->ShowName = 1;
    c.set();
    EXPECT_EQ(DrawsOnMap(*g), c.own) << c.name;
    EXPECT_EQ(DrawsOnMap(*other), c.others) << c.name;
  }
  // The hook refers to locals of this test and must be gone before they are.
  figure_services::ReadWorld = nullptr;
}

TEST_F(FollowNpcTest, TheArmyFilterShowsOnlyGeneralsOfTheOwnArmy) {
  TFollowNpc* other = OtherGeneral();
  uint8_t filter = 6;
  cs::SceneHooks.FilterA = [&] { return filter; };
  TPlayers* owner = HumManage->Players[size_t(other->OwnerSlot)].get();
  struct Case {
    uint8_t filter;
    int32_t mine, theirs;
    bool visible;
  };
  // Filter 6 asks for the same army on both sides, and army 0 means none, so 0 and 0 do not match.
  // Filter 1 does not compare armies.
  const Case cases[] = {{6, 5, 5, true}, {6, 5, 6, false}, {6, 0, 0, false}, {1, 0, 9, true}};
  for (const Case& c : cases) {
    filter = c.filter;
    Player->ArmyId = c.mine;
    owner->ArmyId = c.theirs;
    EXPECT_EQ(other->VisibleByNameMode(), c.visible) << int(c.filter) << " " << c.mine << "/" << c.theirs;
  }
}

TEST_F(FollowNpcTest, TheTalentLightFollowsTheTalentAndSitsLeftOfTheName) {
  g->Talent = 0;
  g->UpdateTalentLight();
  EXPECT_EQ(g->TalentLight, nullptr);
  g->Talent = 2;
  g->UpdateTalentLight();
  ASSERT_NE(g->TalentLight, nullptr);
  EXPECT_EQ(g->TalentLight->PictureName, "LSilver");
  EXPECT_TRUE(g->TalentLight->Loop);
  g->Talent = 4;
  g->UpdateTalentLight();
  EXPECT_EQ(g->TalentLight->PictureName, "LBlueFire");
  // 9 has no light of its own in this test; the picture stays the one that talent 4 brought.
  g->Talent = 9;
  g->UpdateTalentLight();
  EXPECT_EQ(g->TalentLight->PictureName, "LBlueFire");

  g->Name = "ABCD";
  g->ScreenX = 300;
  g->ScreenY = 400;
  g->FigureHeight = 90;
  Player->MapKind = 1;
  g->Talent = 1;
  g->DrawTalentLight();
  // For the four-letter name X comes to 272. Y is 308, two above the figure's height of 90, and
  // map kind 0 moves it down by 55 to 363.
  EXPECT_EQ(g->TalentLight->X, 300 - 12 - 16);
  EXPECT_EQ(g->TalentLight->Y, 400 - 92);
  Player->MapKind = 0;
  g->DrawTalentLight();
  EXPECT_EQ(g->TalentLight->Y, 400 - 92 + 55);
}

TEST_F(FollowNpcTest, LookCopiesCarryTheGeneralsDataButNotItsPlace) {
  TFollowNpc source(-1, 7);
  source.Talent = 3;
  source.BindState = 1;
  source.Vitality = 40;
  source.GeneralSkills[3] = {kActive, 2, 0};
  source.SkillSlotFlags[2] = 1;
  source.EffectBlocks[0][27] = 12;
  // Order, owner slot and stall flag are set to values that differ from those of the receiving
  // general, so a copy that took them along would be noticed.
  source.Order = 2;
  source.OnStall = 1;
  g->AssignLook(source);
  EXPECT_EQ(g->Talent, 3);
  EXPECT_EQ(g->BindState, 1);
  EXPECT_EQ(g->Vitality, 40);
  EXPECT_EQ(g->FindGeneralSkillSlot(kActive), 3);
  EXPECT_EQ(g->SkillSlotFlags[2], 1);
  EXPECT_EQ(g->EffectBlocks[0][27], 12);
  EXPECT_EQ(g->OwnerSlot, 0);
  EXPECT_EQ(g->Order, 1);
  EXPECT_EQ(g->OnStall, 0);
}

TEST_F(FollowNpcTest, StallMarksLockThePresentEquipment) {
  // A non-zero item id is what makes a slot count as worn, so slots 2 and 13 get the lock and the
  // empty slot 3 does not.
  g->Equip[2].Record[0] = 5;
  g->Equip[13].Record[0] = 6;
  g->MarkOnStall();
  EXPECT_EQ(g->OnStall, 1);
  EXPECT_EQ(g->Equip[2].LockedMark, 1);
  EXPECT_EQ(g->Equip[13].LockedMark, 1);
  EXPECT_EQ(g->Equip[3].LockedMark, 0);
  g->UnmarkOnStall();
  EXPECT_EQ(g->OnStall, 0);
  EXPECT_EQ(g->Equip[2].LockedMark, 0);
}

TEST_F(FollowNpcTest, TheAuraComesFromWornLevelsAndStars) {
  struct Item {
    int slot;
    uint8_t level, second, flags;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    uint8_t stars;
    uint8_t aura;
  };
  // Four stars add 20 to a level of 10, and 30 gives aura 3. In the last case 200 + 60 = 260 wraps
  // to 4 in a byte, which is below the 12 needed for aura 1.
  const std::vector<Case> cases = {
      {"nothing worn", {}, 0, 0},
      {"just short of 12", {{1, 11, 0, 0}}, 0, 0},
      {"12 reaches 1", {{1, 10, 4, 0}}, 0, 1},
      {"stars count five each", {{2, 10, 0, 0}}, 4, 3},
      {"a flagged item counts nothing", {{3, 50, 0, 1}}, 0, 0},
      {"slot 8 is not counted", {{8, 50, 0, 0}}, 0, 0},
      {"134 and more is 15", {{1, 100, 0, 0}, {2, 34, 0, 0}}, 0, 15},
      {"the sum wraps as a byte", {{1, 200, 0, 0}, {2, 60, 0, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    // Items of the last case would add to the sum, so the slots are cleared before the new ones
    // are worn.
    for (auto& e : g->Equip) e.Clear();
    for (const Item& i : c.items) {
      TEquip& e = g->Equip[size_t(i.slot)];
      e.Record[0] = 1;
      e.Record[12] = i.level;
      e.Record[13] = i.second;
      e.Record[26] = i.flags;
    }
    g->UpgradeStar = c.stars;
    g->SetAuraFromEquipment();
    EXPECT_EQ(g->AuraIndex, c.aura) << c.name;
  }
}
