/*
 * Checks a single figure: the arithmetic of its steps and jumps, its attributes, its copied look
 * and the drawing of its trail. Attributes arrive through SetAttr, where a numeric code chooses
 * the field and how the value is cut or clamped, and the meaning of the arguments between code and
 * value depends on that code. GetAttr reads by code and index and gives 0 for codes it does not
 * answer. Effects outside the figure, such as notices and portrait refreshes, go through hooks
 * that the tests replace with counters and lists.
 */
#include "CharacterFixtures.h"
#include "characters/FigureSteps.h"
#include "runtime/Big5Text.h"
#include "support/LayerBlit.h"

using characters_test::CharacterTest;

TEST(FigureSteps, RoundsHalvesToEvenAndArcsAJump) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-2.5), -2);
  struct {
    double remaining;
    int32_t lift;
  } cases[] = {{200, 0}, {100, 83}, {0, 0}, {150, 66}};
  for (auto c : cases) EXPECT_EQ(JumpArcHeight(200, c.remaining), c.lift) << c.remaining;
}

TEST(FigureSteps, StepTowardTargetMovesTheLongerAxisBySpeed) {
  int32_t x = 0, y = 0;
  // The step is speed times elapsed time, 0.1 * 100 = 10, taken on the longer axis. The shorter
  // one moves in proportion, 50 * 10 / 100 = 5.
  EXPECT_FALSE(StepTowardTarget(x, y, 100, 50, 0.1, 100));  // d = 10
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);
  x = 0, y = 0;
  EXPECT_FALSE(StepTowardTarget(x, y, 0, -40, 0.1, 100));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, -10);
  x = 95, y = 48;
  // Less than a full step is left, so the position lands on the target instead of passing it, and
  // true reports the arrival.
  EXPECT_TRUE(StepTowardTarget(x, y, 100, 50, 0.1, 100));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST_F(CharacterTest, AttributesStoreCutOrClampByCode) {
  THuman h(5);
  // Code 25 is clamped between 0 and 2100000000, 205 keeps the low 32 bits with their sign, 36
  // holds values wider than 32 bits, and 27 keeps 16 bits, so 70000 reads as 70000 - 65536 = 4464.
  struct {
    uint8_t code;
    int32_t index;
    int64_t value;
    int64_t read;
  } cases[] = {
      {25, 0, -5, 0},
      {25, 0, 3000000000LL, 2100000000},
      {26, 0, 2100000001, 2100000000},
      {205, 0, 3000000000LL, static_cast<int32_t>(3000000000U)},
      {36, 0, 1LL << 40, 1LL << 40},
      {27, 0, 70000, 70000 & 0xFFFF},
      {50, 5, 9, 9},
      {41, 0, 2, 0},  // stored but never read back
      {49, 0, 3, 0},
  };
  for (auto c : cases) {
    h.SetAttr(c.code, c.index, 0, 0, c.value);
    EXPECT_EQ(h.GetAttr(c.code, c.index), c.read) << int(c.code) << " " << c.value;
  }
  // Codes 41 and 49 did reach their fields, although GetAttr answers 0 for them.
  EXPECT_EQ(h.BodySet, 2);
  EXPECT_EQ(h.Profession, 3);
}

TEST_F(CharacterTest, AttributeFiftyOutsideItsSixEntriesIsIgnored) {
  THuman h(5);
  for (int32_t index : {-1, 6, 1000000}) {
    h.SetAttr(50, index, 0, 0, 7);
    EXPECT_EQ(h.GetAttr(50, index), 0);
  }
  EXPECT_EQ(h.Attr50, (std::array<uint16_t, 6>{}));
}

TEST_F(CharacterTest, BodySetKeepsOnlyOneOrTwoButTheGameMasterBodyAlwaysApplies) {
  character_seams::ShellHooks.GmKindOf = [](int32_t id) -> uint8_t { return id == 77 ? 3 : 0; };
  int refreshed = 0;
  character_seams::HudHooks.RefreshOwnPortraits = [&] { ++refreshed; };
  THuman h(5);
  h.BodySet = 1;
  h.BodyId = 12;
  h.SetAttr(41, 0, 0, 0, 3);
  EXPECT_EQ(h.BodySet, 1);
  EXPECT_EQ(h.BodyId, 12);
  // For an id with a game master kind the value 3 is not passed over: the body set becomes 0 and
  // the body is fixed at 569.
  h.Id = 77;
  h.SetAttr(41, 0, 0, 0, 3);
  EXPECT_EQ(h.BodySet, 0);
  EXPECT_EQ(h.BodyId, 569);
  // The portraits are refreshed by both calls, also by the one whose value was ignored.
  EXPECT_EQ(refreshed, 2);
}

TEST_F(CharacterTest, SkillUpdatesKeepTheCountOfLearnedSkills) {
  // The skill window shows this count against the limit, and learning checks it.
  const struct {
    int32_t skill, slot;
    int64_t level;
    uint8_t count;
  } steps[] = {{500, 7, 2, 1}, {501, 8, 1, 2}, {501, 8, 3, 2},
               {500, 7, 0, 1}, {502, 0, 1, 1}, {501, 8, 0, 0}};
  for (const auto& s : steps) {
    Player->SetAttr(110, s.skill, 0, s.slot, s.level);
    EXPECT_EQ(Player->SkillCount, s.count) << "skill " << s.skill << " level " << s.level;
  }
}

TEST_F(CharacterTest, SkillUpdatesAnnounceLearningAndForgettingOnly) {
  std::vector<std::string> shown;
  character_seams::HudHooks.MessageBox = [&](const std::string& t, uint32_t) { shown.push_back(t); };
  character_seams::OtherHooks.SkillName = [](int32_t) { return std::string("S"); };
  Player->SetAttr(110, 500, 3, 7, 0);  // Value 0 on an empty slot
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Player->Skills[7].Id, 0);
  Player->SetAttr(110, 500, 3, 7, 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], B5("你學會了 ") + "S ");
  EXPECT_EQ(Player->Skills[7].Id, 500);
  EXPECT_EQ(Player->Skills[7].Experience, 3);
  Player->SetAttr(110, 500, 0, 7, 0);
  EXPECT_EQ(shown.back(), B5("你遺忘了 ") + "S ");
  EXPECT_EQ(Player->Skills[7].Id, 0);
  // Both slots lie outside the usable ones, so nothing is learned and no notice is added to the
  // two above.
  for (int32_t slot : {0, 151}) Player->SetAttr(110, 500, 0, slot, 1);
  EXPECT_EQ(shown.size(), 2u);
  // A skill the tables do not name is learned and forgotten without a blank notice.
  character_seams::OtherHooks.SkillName = [](int32_t) { return std::string(); };
  Player->SetAttr(110, 600, 0, 6, 1);
  EXPECT_EQ(Player->Skills[6].Id, 600);
  Player->SetAttr(110, 600, 0, 6, 0);
  EXPECT_EQ(Player->Skills[6].Id, 0);
  EXPECT_EQ(shown.size(), 2u);
  character_seams::OtherHooks.SkillName = [](int32_t) { return std::string("S"); };

  int lit = 0;
  character_seams::HudHooks.TradingSkillLearned = [&] { ++lit; };
  Player->SetAttr(110, 500, 0, 8, 1);    // another skill
  Player->SetAttr(110, 11006, 0, 9, 0);  // the trading skill forgotten
  EXPECT_EQ(lit, 0);
  Player->SetAttr(110, 11006, 0, 9, 1);
  EXPECT_EQ(lit, 1) << "learning the trading skill lights the money hub";

  TFollowNpc general(1901);
  // For a general the third argument is the slot and the fourth the experience, the reverse of the
  // local player's order above.
  general.SetAttr(110, 600, 4, 9, 3);
  ASSERT_NE(general.SkillSlot(4), nullptr);
  EXPECT_EQ(general.SkillSlot(4)->Id, 600);
  EXPECT_EQ(general.SkillSlot(4)->Experience, 9);
  EXPECT_EQ(general.SkillSlot(5), nullptr);
}

TEST_F(CharacterTest, OnlyAGeneralAnswersItsVitalityAndItsMaximum) {
  TFollowNpc general(1901);
  general.SetAttr(23, 0, 0, 0, 40);  // a general's vitality is stored by its code
  general.MaxVitality = 90;
  THuman npc(5);
  npc.Kind = kKindGeneral;  // the kind byte alone makes no general
  const struct {
    const THuman* figure;
    uint8_t code;
    int64_t read;
  } cases[] = {
      {&general, 23, 40}, {&general, 207, 90}, {&npc, 23, 0}, {&npc, 207, 0}, {Player.get(), 207, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.figure->GetAttr(c.code, 0), c.read) << int(c.code);
}

TEST_F(CharacterTest, AssignLookCopiesTheLookAndClearLookEmptiesIt) {
  TFollowNpc source(1901);
  source.Present = 1;
  source.Id = 42;
  source.Name = "gen";
  source.BodySet = 2;
  source.BodyId = 300;
  source.Equip[3].Record[0] = 9;
  source.Equip[0].Record[0] = 8;
  source.UpgradeStar = 3;
  source.HP = 50;
  THuman copy(-3);
  copy.AssignLook(source);
  EXPECT_EQ(copy.Id, 42);
  EXPECT_EQ(copy.Name, "gen");
  EXPECT_EQ(copy.BodyId, 300);
  EXPECT_EQ(copy.Kind, kKindGeneral);
  EXPECT_EQ(copy.Equip[3].ItemId(), 9);
  EXPECT_EQ(copy.Equip[0].ItemId(), 0);  // slot 0 is not worn
  EXPECT_EQ(copy.UpgradeStar, 3);
  EXPECT_EQ(copy.HP, 50);
  copy.ClearLook();
  EXPECT_EQ(copy.Present, 0);
  EXPECT_EQ(copy.Id, 0);
  // An emptied figure has a maximum of 1 and not 0, so a share of HP over MaxHP can still be
  // worked out.
  EXPECT_EQ(copy.MaxHP, 1);
  EXPECT_EQ(copy.Equip[3].ItemId(), 0);
}

TEST_F(CharacterTest, AfterimageCopiesStandAtTheirPointsAndTellTheDrawerTheirKind) {
  using Copy = TLayerBlit;
  std::vector<Copy> copies;
  character_seams::DrawHooks.Layer = [&copies](const char*, int32_t, uint8_t, THuman& f, uint8_t, int mode,
                                               uint8_t level, uint32_t, int) {
    // One copy may call the hook for several layers, so repeated calls with the same place and
    // blend are stored as one.
    if (copies.empty() || !(copies.back() == Copy{f.ScreenX, f.ScreenY, mode, level}))
      copies.push_back({f.ScreenX, f.ScreenY, mode, level});
  };
  struct Case {
    uint8_t kind, count, phase;
    std::vector<Copy> copies;
  };
  // The phase picks the point of the split: phase 0 draws at TrailPoints[1] and phase 1 at
  // TrailPoints[2], both with level 128. Kind 4 uses point 1 with the full level 255.
  const Case cases[] = {
      {5, 0, 1, {{300, 220, 3, 128}}},  // the split's second half
      {5, 3, 0, {{310, 210, 3, 128}}},  // the first half
      {4, 20, 0, {{310, 210, 1, 255}}},  // the soul stands apart, as solid as the body
  };
  for (const Case& c : cases) {
    THuman h(5);
    h.ScreenX = h.MapX = 320;
    h.ScreenY = h.MapY = 200;
    h.TrailKind = c.kind;
    h.TrailCount = c.count;
    h.TrailPhase = c.phase;
    h.TrailPoints[0] = {320, 200};
    h.TrailPoints[1] = {310, 210};
    h.TrailPoints[2] = {300, 220};
    copies.clear();
    h.DrawPhase(true);
    EXPECT_EQ(copies, c.copies) << int(c.kind);
    // The sprite drawer reads these to leave out the own frame of the kinds that draw it themselves.
    EXPECT_EQ(h.AppearanceState, c.kind);
    EXPECT_EQ(h.AppearanceCounter, c.count);
    EXPECT_FALSE(h.AppearanceForced);
    EXPECT_EQ(h.ScreenX, 320) << "the figure's own frame stands on its point 0";
    h.DrawingTrail = 1;
    h.DrawPhase(true);
    EXPECT_TRUE(h.AppearanceForced) << "a copy draws its frame";
  }
  // The hook holds a reference to the local copies, so it must not outlive this test.
  character_seams::DrawHooks = {};
}
