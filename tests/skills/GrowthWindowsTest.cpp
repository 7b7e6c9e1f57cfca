/*
 * Runs the windows in which generals and the player gain skills, levels, elements and shapes,
 * calling their methods as clicks and server replies would. A shared fixture adds the needed
 * skills, items and NPCs to the global tables and gives the player generals and bag items.
 * Requests collect in sent as raw bytes, and a question goes on only when the test presses OK
 * through DialogBox. For skill replies the test first writes the new value to the general and
 * refreshes the window, then calls the reply's handler.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "skills/CC_NpcLearnSklForm.h"
#include "skills/CC_NpcUpgradeSklForm.h"
#include "skills/FChangeBody.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "skills/LH_TransformElementForm.h"
#include "skills/LN_ChgBodyForm.h"
#include "skills/NpcStrengthenFile.h"
#include "skills/SM_SkillPanel.h"
#include "skills/Se_NPCUpgradeForm.h"
#include "skills/SkillFixture.h"
#include "skills/SkillSeams.h"
#include "tables/TableRows3.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

namespace skills_test {
namespace {

enum : uint16_t {
  kDeep = 2200,       // max level 20
  kBook = 60,         // skill book of kFire
  kBoundBook = 61,    // skill book of kFire for NPC 999 only
  kUpgradeBook = 22188,
  kSummonA = 62, kSummonB = 63,  // summon items of kGeneralNpc
  kToken = 64,        // rebirth token of general 701 into kTransformNpc
  kStrongNpc = 52,    // a general of NPC level 40
};

// Each number is cut to one byte, so a two-byte id has to be passed as its low byte and then its
// high byte.
std::string Req(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(char(b));
  return s;
}

class GrowthWindows : public SkillTest {
 protected:
  // Runs once for each suite, so also for the two fixtures derived from this one. LoadFromBytes
  // takes a whole file, so the skill and NPC records already loaded are copied out, extended and
  // loaded again.
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    std::vector<std::string> skills;
    for (uint32_t r = 1; r <= FSkill->Count; ++r) skills.push_back(FSkill->Records.Copy(r));
    skills.push_back(SkillRecord(kDeep, 1, 1, 20));
    FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, skills));
    std::string bound = ItemRecord(kBoundBook, 40, 0, 67, kFire);
    PutU32(bound, 162, 999);
    std::string token = ItemRecord(kToken, 37, 0, 0, 0);
    PutU16(token, 33, 65), PutU16(token, 35, 65), PutU32(token, 39, 701), PutU16(token, 43, kTransformNpc);
    FItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kItem, {ItemRecord(kBook, 40, 0, 67, kFire), bound, ItemRecord(kUpgradeBook, 40, 0, 66, 0),
                            ItemRecord(kSummonA, 38, 25, 31, kGeneralNpc), ItemRecord(kSummonB, 38, 25, 31, kGeneralNpc),
                            token}));
    std::vector<std::string> npcs;
    for (uint32_t r = 1; r <= FNpc->Count; ++r) npcs.push_back(FNpc->Records.Copy(r));
    // RecordIndex counts from 1 and gives 0 for an unknown NPC, so kTransformNpc must be in the
    // base table for this subscript to be valid.
    PutU8(npcs[FNpc->RecordIndex(kTransformNpc) - 1], 77, 2);  // water
    std::string rebirthGeneral = tables_test::Record(table_rows::kNpc, 701);  // the token's general
    PutU16(rebirthGeneral, 87, kCheer);
    npcs.push_back(rebirthGeneral);
    std::string strong = tables_test::Record(table_rows::kNpc, kStrongNpc);
    PutU8(strong, 45, 40);
    npcs.push_back(strong);
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, npcs));
  }
  void SetUp() override {
    SkillTest::SetUp();
    ThingManage = std::make_unique<TThingManage>();
  }
  // The hooks are globals, and a derived fixture's lambdas hold its this pointer; clearing them
  // keeps a later test from calling into a destroyed fixture.
  void TearDown() override {
    ThingManage.reset();
    GeneralUpgradeHooks = {};
    GrowthHooks = {};
    SkillTest::TearDown();
  }
  // Carry has to come first, as it writes the record; count and usable date are then changed
  // through a struct copy, since the bag stores plain bytes.
  void CarryMany(int slot, uint16_t id, uint8_t count, double usable = 0) {
    Carry(slot, id);
    rThingData d;
    std::memcpy(&d, Player->BagItems[size_t(slot)].Record.data(), sizeof d);
    d.Count = count;
    d.UsableDate = usable;
    std::memcpy(Player->BagItems[size_t(slot)].Record.data(), &d, sizeof d);
  }
  // The name comes from the team slot, so slot 2 gives G2, the name the learned-skill message
  // starts with.
  TFollowNpc& Kind1General(int slot, uint8_t order) {
    TFollowNpc& g = AddGeneral(slot, order);
    g.GeneralState = 1;
    g.Name = "G" + std::to_string(slot);
    return g;
  }
};

// ---- The skill-book window ------------------------------------------------------------------

TEST_F(GrowthWindows, SkillBookRefusalsComeInTheirOrder) {
  TFollowNpc& g = Kind1General(1, 1);
  Carry(3, kBook);
  Carry(4, kBoundBook);
  TCC_NpcLearnSklForm form;
  form.OpenForBook(kBoundBook, 0, 1);
  ASSERT_TRUE(form.Visible);
  form.StudyClick();  // no slot chosen yet: the book's own general comes first
  EXPECT_EQ(Notices().back(), B5("此武將不可使用技能書！"));

  form.OpenForBook(kBook, 0, 1);
  form.StudyClick();
  EXPECT_EQ(Notices().back(), B5("尚未選擇存放技能的位置！"));
  // The general's own slot 1 is empty, so this refusal comes from the equipment skill alone.
  g.GeneralBonusSkills[1] = {kFire, 2};  // worn equipment grants the skill
  form.SelectSlot(1);
  form.StudyClick();
  EXPECT_EQ(Notices().back(), B5("已有S2005，不可再學習相同技能！"));
  EXPECT_TRUE(sent.empty());
}

TEST_F(GrowthWindows, AnEmptySlotLearnsAtOnceAFilledOneAsksFirst) {
  TFollowNpc& g = Kind1General(2, 1);
  g.GeneralSkills[1] = {kStrike, 3};
  Carry(5, kBook);
  TCC_NpcLearnSklForm form;
  form.OpenForBook(kBook, 0, 1);
  form.SelectSlot(2);
  form.StudyClick();
  ASSERT_EQ(sent.size(), 1u);
  // Team slot 2, bag slot 5, then the chosen skill slot 2.
  EXPECT_EQ(sent[0], Req({28, 8, 2, 5, 2}));
  EXPECT_TRUE(Questions().empty());

  // Slot 1 already holds kStrike, so the click only asks; the request goes out with OK.
  form.SelectSlot(1);
  form.StudyClick();
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_EQ(sent.size(), 1u);
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Req({28, 8, 2, 5, 1}));

  g.GeneralSkills[1] = {kFire, 1};
  form.RefreshGeneral();
  form.OnGeneralSkillLearned(kGeneralNpc, kFire, 1);
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(Boxes().back(), "G2" + B5("已學會") + "S2005" + B5("技能"));
}

// Both directions wrap: with two generals, next goes from team slot 1 to 2 and back to 1, and
// previous from 1 to 2.
TEST_F(GrowthWindows, SwitchingGeneralClearsTheChosenSlot) {
  Kind1General(1, 1);
  Kind1General(2, 2);
  Carry(3, kBook);
  TCC_NpcLearnSklForm form;
  form.OpenForBook(kBook, 0, 1);
  form.SelectSlot(3);
  EXPECT_EQ(form.SelectedSlot, 3);
  form.NextGeneral();
  EXPECT_EQ(form.TeamSlot, 2);
  EXPECT_EQ(form.SelectedSlot, 0);
  form.NextGeneral();
  EXPECT_EQ(form.TeamSlot, 1);
  form.PreviousGeneral();
  EXPECT_EQ(form.TeamSlot, 2);
}

// ---- The skill-upgrade window ---------------------------------------------------------------

class UpgradeWindow : public GrowthWindows {
 protected:
  void SetUp() override {
    GrowthWindows::SetUp();
    // Reads scale at each call, so a test can change it while the window is open.
    GeneralUpgradeHooks.ArmyScale = [this] { return scale; };
    GeneralUpgradeHooks.ArmyResource = [](int) { return 1000000; };
    GeneralUpgradeHooks.CostFactor = [] { return uint8_t(1); };
    GeneralUpgradeHooks.Contribution = [] { return 0; };
    GeneralUpgradeHooks.ChatLine = [this](const std::string& text) { chat.push_back(text); };
    Player->Gold = 9000000;
    general = &Kind1General(1, 1);
    general->NpcNo = kStrongNpc;
    general->GeneralSkills[1] = {kDeep, 10};
    // Level 9 leaves this skill not fully learned, which the window refuses to upgrade.
    general->GeneralSkills[2] = {kStrike, 9};
    for (int s = 1; s <= 3; ++s) Carry(s, kUpgradeBook);
  }
  uint8_t scale = 6;
  std::vector<std::string> chat;
  TFollowNpc* general = nullptr;
};

TEST_F(UpgradeWindow, TargetsAreProposedClampedAndStepped) {
  TCC_NpcUpgradeSklForm form;
  form.Show();
  // Showing the window sends a request of its own, so later checks use sent.back() or compare
  // sizes.
  ASSERT_EQ(sent[0], Req({39, 64}));
  form.SelectSkill(1);
  EXPECT_EQ(form.Target, 13);  // 3 books over level 10, below the maximum 20
  form.TargetEditor->SetText("25");
  form.ClampTarget();
  EXPECT_EQ(form.TargetEditor->GetText(), "20");
  // The argument is a direction, not an amount: 1 steps up, held here at 20, and 2 steps down, to
  // 19.
  form.StepTarget(1);
  EXPECT_EQ(form.Target, 20);
  form.StepTarget(2);
  EXPECT_EQ(form.Target, 19);
  form.SelectSkill(2);
  EXPECT_EQ(form.Target, 0);
  form.UpgradeClick();
  EXPECT_EQ(Notices().back(), B5("此技能尚未學習完畢，無法進行修練升級！"));
}

TEST_F(UpgradeWindow, TheUpgradeRefusesInItsOrder) {
  TCC_NpcUpgradeSklForm form;
  form.Show();
  // The steps build on each other, each starting from the state the last one left. Target 10
  // equals the current level; 14 would take four books where three are carried; then the books go
  // while the target stays 14, and the message changes from too few to none.
  const struct {
    std::function<void()> change;
    const char* refusal;
  } steps[] = {
      {[] {}, "尚未選擇要升級的技能"},
      {[&] { form.SelectSkill(2); }, "此技能尚未學習完畢，無法進行修練升級！"},
      {[&] {
         form.SelectSkill(1);
         form.TargetEditor->SetText("10");
       },
       "此技能已達目標等級"},
      {[&] { form.TargetEditor->SetText("14"); }, "技能升級書不足，無法進行修練升級！"},
      {[&] {
         for (int s = 1; s <= 3; ++s) Carry(s, 0);
       },
       "已無技能升級書，無法再進行修練升級！"},
      {[&] {
         // The bag is still without books, so this message shows that the maximum level is checked
         // before them.
         general->GeneralSkills[1].Level = 20;
         form.RefreshGeneral();
         form.SelectSkill(1);
       },
       "此技能等級已達上限，無法再升級！"},
  };
  for (const auto& step : steps) {
    step.change();
    form.UpgradeClick();
    EXPECT_EQ(Notices().back(), B5(step.refusal));
  }
  EXPECT_TRUE(Questions().empty());
}

TEST_F(UpgradeWindow, ArmyShortagesAreToldInTheNoticeAndTheChat) {
  TCC_NpcUpgradeSklForm form;
  form.Show();
  form.SelectSkill(1);
  scale = 5;
  form.UpgradeClick();
  EXPECT_EQ(Notices().back(), B5("軍團規模未達:6"));
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], B5("軍團規模未達:6"));
  scale = 6;
  form.UpgradeClick();
  ASSERT_EQ(Questions().size(), 1u);  // N = 40
  // With N at 40 the two amounts are 100 and 10 times N, and the gold per level is 1000 times N,
  // under a cost factor of 1.
  EXPECT_NE(Questions()[0].find(B5("糧：4000 礦：400")), std::string::npos);
  EXPECT_NE(Questions()[0].find(B5("每級消耗金幣：40000")), std::string::npos);
}

TEST_F(UpgradeWindow, ASecondLevelFollowsWithoutAskingAndTheNextRunAsksAgain) {
  TCC_NpcUpgradeSklForm form;
  form.Show();
  form.SelectSkill(1);
  form.TargetEditor->SetText("12");
  form.UpgradeClick();
  ASSERT_EQ(Questions().size(), 1u);
  DialogBox->OkClick();
  // The bytes 0x98, 0x08 are kDeep, 2200 or 0x0898, low byte first.
  ASSERT_EQ(sent.back(), Req({28, 6, 1, 1, 0x98, 0x08}));
  const size_t before = sent.size();
  // Level 11 is still under the target 12, so the reply itself sets off the next request; the OK
  // to the first question covers the whole run.
  general->GeneralSkills[1].Level = 11;
  form.RefreshGeneral();
  form.OnGeneralSkillLevel(kStrongNpc, kDeep, 11);
  EXPECT_EQ(sent.size(), before + 1);  // the second level, unasked
  EXPECT_EQ(Questions().size(), 1u);
  // Reaching 12 ends the run and the consent with it, so the next click asks a second time.
  general->GeneralSkills[1].Level = 12;
  form.RefreshGeneral();
  form.OnGeneralSkillLevel(kStrongNpc, kDeep, 12);
  EXPECT_FALSE(form.Upgrading);
  form.SelectSkill(1);
  form.UpgradeClick();
  EXPECT_EQ(Questions().size(), 2u);
}

TEST_F(UpgradeWindow, RunningOutOfBooksStopsTheUpgrade) {
  TCC_NpcUpgradeSklForm form;
  form.Show();
  form.SelectSkill(1);
  form.UpgradeClick();
  DialogBox->OkClick();
  ASSERT_TRUE(form.Upgrading);
  ASSERT_TRUE(form.BookIcon->Visible);
  // The books vanish in the middle of a run from 10 to 13; the recount hides the icon and sends
  // the stop request.
  for (int s = 1; s <= 3; ++s) Player->BagItems[size_t(s)].Record.fill(0);
  form.UpdateBookCount();
  EXPECT_FALSE(form.BookIcon->Visible);
  EXPECT_FALSE(form.Upgrading);
  EXPECT_EQ(sent.back(), Req({28, 7}));
}

// ---- The breakthrough window ----------------------------------------------------------------

class BreakthroughWindow : public GrowthWindows {
 protected:
  void SetUp() override {
    GrowthWindows::SetUp();
    // Holds the server's time at 100, so an item usable from 200 is locked and one usable from 50
    // is free.
    GrowthHooks.ServerNow = [] { return 100.0; };
    general = &Kind1General(2, 1);
    general->Id = kGeneralNpc;
    general->Name = "G";
    general->StrengthenLevel = 4;
    general->GeneralBytes = {1, 1, 1, 1, 1, 1};
    form = std::make_unique<TLH_NpcStrengthenForm>();
    std::string r(7, '\0');
    PutU16(r, 0, kGeneralNpc);
    // Byte 6 is the last of the five values. The general is at level 4, so its next breakthrough
    // is the fifth, the one step given a value here.
    PutU8(r, 6, 9);
    form->Table->LoadFromBytes(tables_test::WriteFile(table_rows::kNpcStrengthen, {r}));
  }
  TFollowNpc* general = nullptr;
  std::unique_ptr<TLH_NpcStrengthenForm> form;
};

TEST_F(BreakthroughWindow, LockedStacksAreNotCountedAndTheFirstStackIsNamed) {
  EXPECT_TRUE(form->CanStrengthen(kGeneralNpc));
  EXPECT_FALSE(form->CanStrengthen(kStrongNpc));
  CarryMany(4, kSummonA, 2, 200.0);  // usable only later
  CarryMany(7, kSummonA, 3, 50.0);
  form->OpenFor(*general);
  ASSERT_TRUE(form->Visible);
  EXPECT_EQ(form->ItemTotal, 3);
  // The slot is that of the first stack, even though its two items are locked and only the three
  // in slot 7 are counted; the request then names team slot 2 and bag slot 4.
  EXPECT_EQ(form->ItemSlot, 4);
  form->AskStrengthen();
  DialogBox->OkClick();
  EXPECT_EQ(sent.back(), Req({8, 5, 2, 4}));

  Player->BagItems[7].Record.fill(0);
  form->SelectItem(0);
  EXPECT_FALSE(form->CountSummonItems(true));
  EXPECT_EQ(Boxes().back(), B5("物品目前鎖定中暫不可使用"));
}

TEST_F(BreakthroughWindow, SummonItemsWrapBothWays) {
  form->OpenFor(*general);
  // The bag is empty, so the list comes from the item table, where two summon items name this
  // general.
  ASSERT_EQ(form->SummonItems.size(), 2u);
  form->NextItem();
  EXPECT_EQ(form->ItemNumber, kSummonB);
  form->NextItem();
  EXPECT_EQ(form->ItemNumber, kSummonA);
  form->PrevItem();
  EXPECT_EQ(form->ItemNumber, kSummonB);
}

TEST_F(BreakthroughWindow, NewPointsShowUntilClosingAddsThem) {
  form->OpenFor(*general);
  ASSERT_TRUE(form->StrengthenButton->Visible);
  form->BreakthroughDone(Req({9, 0, 2, 0, 0, 1, 0}));
  EXPECT_EQ(general->StrengthenLevel, 5);
  EXPECT_FALSE(form->StrengthenButton->Visible);
  EXPECT_EQ(form->NewPoints, (std::array<uint8_t, 6>{0, 2, 0, 0, 1, 0}));
  EXPECT_EQ(Notices().back(), B5("突破成功!"));
  // Two bytes cannot hold six points; the reply is dropped whole, so the level stays at 5 and the
  // first reply's points are kept.
  form->BreakthroughDone(Req({9, 1}));  // short: dropped
  EXPECT_EQ(general->StrengthenLevel, 5);
  form->Hide();
  // Each byte started at 1, so adding 0, 2, 0, 0, 1, 0 gives 1, 3, 1, 1, 2, 1.
  EXPECT_EQ(general->GeneralBytes, (std::array<uint8_t, 6>{1, 3, 1, 1, 2, 1}));
}

// ---- The rebirth window ---------------------------------------------------------------------

TEST_F(GrowthWindows, RebirthCandidatesNeedLevelThirtyAndLoyaltySixty) {
  // The first two cases miss one limit by a single point each; the last meets both exactly.
  struct Case {
    uint16_t level;
    uint8_t loyalty;
    bool candidate;
  } cases[] = {{29, 60, false}, {30, 59, false}, {30, 60, true}};
  Carry(6, kToken);
  for (const Case& c : cases) {
    TFollowNpc& g = Kind1General(1, 1);
    g.Id = 701;
    g.Level = c.level;
    g.Loyalty = c.loyalty;
    TSe_NPCUpgradeForm form;
    form.Show();
    EXPECT_EQ(form.CandidateGenerals.size(), c.candidate ? 1u : 0u) << c.level << " " << int(c.loyalty);
  }
}

TEST_F(GrowthWindows, RebirthBrowsesWrappingAndRefusesWithoutCandidates) {
  TSe_NPCUpgradeForm form;
  form.Show();
  form.DoRebirth();
  EXPECT_EQ(Boxes().back(), B5("條件不符轉生失敗"));
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(form.Visible);

  TFollowNpc& g = Kind1General(3, 1);
  g.Id = 701;
  g.Level = 30;
  g.Loyalty = 60;
  Carry(6, kToken);
  Carry(9, kToken);
  form.Show();
  ASSERT_EQ(form.CandidateGenerals.size(), 2u);  // one entry per stack
  form.PrevCandidate();
  EXPECT_EQ(form.Candidate, 1);
  form.DoRebirth();
  // Both entries are the same general, so each request names team slot 3; the token's bag slot is
  // not part of it.
  EXPECT_EQ(sent, (std::vector<std::string>{Req({44, 1, 3}), Req({44, 1, 3})}));
}

TEST_F(GrowthWindows, RebirthDrawsBothElementsAndNamesTheHoveredSkill) {
  using widgets_test::Rgb;
  const int32_t earth = Picture("icon_01", 28, 28, [](int, int) { return Rgb{0, 0, 255}; });
  const int32_t water = Picture("icon_02", 28, 28, [](int, int) { return Rgb{255, 0, 0}; });
  const int32_t fire = Picture("icon_03", 28, 28, [](int, int) { return Rgb{255, 255, 0}; });
  TFollowNpc& g = Kind1General(1, 1);
  g.Id = 701;
  g.Level = 30;
  g.Loyalty = 60;
  Carry(6, kToken);
  TSe_NPCUpgradeForm form;
  // Elements 0 and 5 have no icon and give -1.
  const struct {
    uint8_t element;
    int32_t icon;
  } elements[] = {{0, -1}, {1, earth}, {3, fire}, {5, -1}};
  for (const auto& e : elements) {
    g.Attr24 = e.element;
    form.Show();
    EXPECT_EQ(form.ElementIcons[0], e.icon) << "the general's element " << int(e.element);
    EXPECT_EQ(form.ElementIcons[1], water) << "the new general's element from its NPC entry";
  }
  g.Attr24 = 3;
  form.Show();

  // The general's side on the screen: its element at (170, 90), its NPC entry's skills from (93, 48).
  DrawFont = std::make_unique<TDrawFont>("");
  // Every bit is set, so any text drawn shows as solid blocks that can be found by counting white
  // pixels.
  DrawFont->SetFontData(TDrawFont::Font16Half, std::vector<uint8_t>(96 * 16, 0xFF));  // skill names "S..."
  DrawFont->SetMainTarget(kW, kH, pixels.data());
  form.SetPosition(0, 0);
  // Repaints the background in a colour that is not white, so an earlier frame cannot add to the
  // count; the size stays the same, so the buffer DrawFont points to does not move. The count
  // starts at x 125, right of the 32 pixel icon at 93, and covers rows 48 to 79.
  const auto whiteBesideTheFirstSkill = [&](int mouseX, int mouseY) {
    pixels.assign(pixels.size(), 0x4208);
    MoveMouse(mouseX, mouseY);
    form.Render(input());
    int white = 0;
    for (int y = 48; y < 48 + 32; ++y)
      for (int x = 93 + 32; x < kW; ++x) white += At(x, y) == 0xFFFF;
    return white;
  };
  EXPECT_EQ(whiteBesideTheFirstSkill(10, 140), 0);
  EXPECT_EQ(At(170 + 14, 90 + 14), 0xF800 | 0x07E0) << "the fire icon";
  EXPECT_GT(whiteBesideTheFirstSkill(93 + 10, 48 + 10), 0) << "the first skill's name beside its icon";
  // The global font keeps a pointer to this fixture's pixels, so it goes before they do.
  DrawFont.reset();
}

// ---- The transformation window --------------------------------------------------------------

TEST_F(GrowthWindows, ShapeColumnsFillFromTheRight) {
  TLN_ChgBodyForm form;
  EXPECT_EQ(form.Width, 348);
  // Seven shapes need a second column, which widens the window by 114, from 348 to 462, and lies
  // to the left of the first.
  form.ArrangeGrids(7);
  EXPECT_EQ(form.Width, 462);
  EXPECT_TRUE(form.Grids[1]->Visible && form.Grids[2]->Visible && !form.Grids[3]->Visible);
  EXPECT_GT(form.Grids[1]->X, form.Grids[2]->X);
  EXPECT_EQ(form.Status->X, 114 + 16);
  form.ArrangeGrids(16);
  EXPECT_TRUE(form.Grids[4]->Visible);
  // 21 shapes are one more than a record holds; the window stays at its four columns.
  const int32_t width = form.Width;
  form.ArrangeGrids(21);
  EXPECT_EQ(form.Width, width);
  EXPECT_TRUE(form.Grids[4]->Visible);
}

TEST_F(GrowthWindows, TheFigureTurnsWithinItsEightDirections) {
  TLN_ChgBodyForm form;
  TLN_ChgBodyStatus& s = *form.Status;
  // Directions run from 8 to 15, so left of 8 is 15 and right of 15 is 8 again.
  s.Direction = 8;
  s.TurnLeft();
  EXPECT_EQ(s.Direction, 15);
  s.TurnRight();
  EXPECT_EQ(s.Direction, 8);
}

TEST_F(GrowthWindows, RidingOrATransformationRefusesTheChange) {
  FChangeBody = std::make_unique<TFChangeBody>();
  std::string r(45, '\0');
  PutU16(r, 0, 5), PutU8(r, 2, 1), PutU16(r, 5, kTransformNpc);
  FChangeBody->LoadFromBytes(tables_test::WriteFile(table_rows::kChangeBody, {r}));
  TLN_ChgBodyForm form;
  // Bytes 1 and 2 are the record number, low byte first. Number 6 has no record, so the window
  // stays closed; 5 opens it with its one shape chosen.
  form.OpenFromServer(Req({21, 6, 0}));
  EXPECT_FALSE(form.Visible);
  form.OpenFromServer(Req({21, 5, 0}));
  ASSERT_TRUE(form.Visible);
  EXPECT_EQ(form.ChosenShape, kTransformNpc);
  Player->RidingState = 1;
  form.ChangeBody();
  EXPECT_EQ(Boxes().back(), B5("騎乘中不可進行變身"));
  Player->RidingState = 0;
  Player->TransformId = 9;
  form.ChangeBody();
  EXPECT_EQ(Boxes().back(), B5("變身中不可進行變身"));
  Player->TransformId = 0;
  form.ChangeBody();
  // Record number 5 and the shape go low byte first; the literal 0 at the end requires
  // kTransformNpc to be below 256.
  EXPECT_EQ(sent.back(), Req({5, 1, 5, 0, kTransformNpc, 0}));
  EXPECT_FALSE(form.Visible);
  FChangeBody.reset();
}

// ---- The element-change window --------------------------------------------------------------

TEST_F(GrowthWindows, TheCurrentElementIsRefusedAndLostSkillsListTen) {
  Player->Attr24 = 3;
  // Twelve skills are learned, but the lost list stops at ten.
  for (int s = 1; s <= 12; ++s) Learn(s + 2, kFire, uint8_t(s));
  TLH_TransformElementForm form;
  form.ItemSlot = 7;
  form.Show();
  EXPECT_EQ(form.LostCount, 10);
  EXPECT_EQ(form.OkButton->Parent, form.ConfirmPage);
  form.ChooseElement(3);
  EXPECT_EQ(Boxes().back(), B5("相同屬性不可轉換"));
  EXPECT_TRUE(form.ChoicePage->Visible);
  form.ChooseElement(1);
  EXPECT_TRUE(form.ConfirmPage->Visible);
  // The memo warns about the skills of the old element, fire, not of the chosen one.
  EXPECT_NE(form.ConfirmMemo->MemoText.find(B5("火系特有技")), std::string::npos);
  form.Confirm();
  EXPECT_EQ(sent.back(), Req({23, 75, 7, 1}));

  // Without a current element there are no element skills to lose; the search text leaves the
  // element's name out, so it would match the warning for any of them.
  Player->Attr24 = 0;
  form.Show();
  form.ChooseElement(2);
  EXPECT_EQ(form.ConfirmMemo->MemoText.find(B5("系特有技")), std::string::npos);
}

}  // namespace
}  // namespace skills_test
