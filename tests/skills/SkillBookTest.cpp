/*
 * Tests the skill book: how skills are sorted into tabs, how lists are merged from learned, life
 * and equipment skills, whose skills are shown, and what its buttons do when clicked or dragged.
 * The static list builders are checked directly, while the tabs, arrows and scrolling are checked
 * through the panels of a live window. That window is the global SM_SKillForm, made for each test
 * and freed before the player and the other base objects. The button tests derive from the same
 * class and add a hot key form and a hook that notes the mouse mode.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_HotKeyForm.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillSeams.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace skills_test {
namespace {

class SkillBookTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    book = std::make_unique<TSM_SKillForm>();
    // The global takes over ownership, so the book member is empty from here on and tests reach
    // the window through Book().
    SM_SKillForm.reset(book.release());
  }
  void TearDown() override {
    SM_SKillForm.reset();
    // Tests put lambdas in here that refer to their own local variables, which are gone when the
    // test ends.
    SkillBookHooks = TSkillBookHooks{};
    SkillTest::TearDown();
  }
  TSM_SKillForm& Book() { return *SM_SKillForm; }
  // Reads the skill ids off the main page's buttons, which count from 1. An empty button gives 0.
  std::vector<uint16_t> MainPage() {
    std::vector<uint16_t> ids;
    for (int i = 1; i <= TSM_SKillForm::kMainPanels; ++i) ids.push_back(uint16_t(Book().Buttons[size_t(i)]->Skill));
    return ids;
  }
  std::unique_ptr<TSM_SKillForm> book;
};

TEST_F(SkillBookTest, SkillTabOfSortsByTypeAndTargetKind) {
  struct Case {
    uint8_t Type, Target;
    int32_t Tab;
  };
  // Types 1 and 3 decide the tab whatever the target here; for types 0 and 2 the target kind
  // decides. So target 1 gives tab 4 with type 3 and tab 1 with type 1. Tab 0 means the skill is
  // in no tab.
  const Case cases[] = {{3, 1, 4},  {1, 1, 1},  {1, 2, 1},  {1, 3, 1},  {2, 15, 1}, {2, 8, 2},  {2, 12, 2},
                        {2, 17, 2}, {2, 19, 2}, {2, 20, 2}, {2, 21, 2}, {0, 0, 3},  {2, 4, 3},  {2, 7, 3},
                        {2, 14, 3}, {2, 16, 3}, {2, 22, 3}, {2, 25, 3}, {0, 9, 0},  {2, 13, 0}, {2, 18, 0},
                        {2, 26, 0}};
  std::vector<std::string> records;
  uint16_t id = 3000;
  for (const Case& c : cases) records.push_back(SkillRecord(id++, c.Type, c.Target));
  // The skill table is shared by all tests of the suite, so it is set aside and put back at the
  // end. The checks between use EXPECT, because a failing ASSERT would return before the table is
  // restored.
  auto saved = std::move(FSkill);
  FSkill = std::make_unique<TFSkill>();
  FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, records));
  // Starting again from the same id pairs each case with its own record, 3000 for the first and
  // 3021 for the last.
  id = 3000;
  for (const Case& c : cases)
    EXPECT_EQ(TSM_SKillForm::SkillTabOf(id++), c.Tab) << "type " << int(c.Type) << " target " << int(c.Target);
  EXPECT_EQ(TSM_SKillForm::SkillTabOf(4999), 0) << "an unknown skill";
  FSkill = std::move(saved);
}

TEST_F(SkillBookTest, ASkillOfNoTabIsInNoList) {
  Learn(1, kOdd, 3);
  Learn(2, kStrike, 1);
  for (int32_t tab = 1; tab <= 4; ++tab) {
    for (const TSkillEntry& e : TSM_SKillForm::BuildSkillList(tab, true)) EXPECT_NE(e.SkillId, kOdd);
  }
  EXPECT_EQ(TSM_SKillForm::CountSkillsOfTab(1, true, true), 1);
}

TEST_F(SkillBookTest, LifeSkillsLeadTheSpecialTabAndCountAsItsFirstEntries) {
  LifeSkill(1, 25001, 4);
  LifeSkill(2, 25002, 2);
  for (int k = 0; k < 14; ++k) Learn(k + 1, uint16_t(kSpecialFirst + k), 1);
  Book().Show();
  Book().SelectTab(3);
  // Two life skills and 14 special skills make 16 entries, of which the page shows the first 12.
  // Skill 25002 has no record in the table and is listed all the same.
  std::vector<uint16_t> expected{25001, 25002};
  for (int k = 0; k < 10; ++k) expected.push_back(uint16_t(kSpecialFirst + k));
  EXPECT_EQ(MainPage(), expected);
  EXPECT_EQ(Book().Buttons[1]->Level, 4);
  // A row holds two buttons, so one step moves the list by two entries. The buttons are filled
  // again by Render, not by moving the bar.
  Book().ScrollBar->SetScrollPos(1);
  Book().Render(*Se_HInputDevice);
  // One row down: entry 3 of life skills then special skills.
  EXPECT_EQ(Book().Buttons[1]->Skill, kSpecialFirst);
  EXPECT_EQ(Book().Buttons[12]->Skill, kSpecialFirst + 11u);
  Book().ScrollBar->SetScrollPos(2);
  Book().Render(*Se_HInputDevice);
  EXPECT_EQ(Book().Buttons[1]->Skill, kSpecialFirst + 2u);
  EXPECT_EQ(Book().Buttons[12]->Skill, kSpecialFirst + 13u) << "the last of 16 entries";
}

TEST_F(SkillBookTest, AnEquipmentSkillAlreadyListedKeepsTheHigherLevel) {
  Learn(1, kStrike, 3);
  Player->EquipSkills.Count = 2;
  // Equipment entries count from 1 and start with skill id and level.
  Player->EquipSkills.Entries[1] = {kStrike, 5, 6};
  Player->EquipSkills.Entries[2] = {kTop, 1, 6};
  const std::vector<TSkillEntry> list = TSM_SKillForm::BuildSkillList(1, false);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].SkillId, kStrike);
  EXPECT_EQ(list[0].Level, 5);
  EXPECT_EQ(list[1].SkillId, kTop);
  // The other way round: equipment level 2 is below the learned level 3, so the learned one stays.
  Player->EquipSkills.Entries[1].Level = 2;
  EXPECT_EQ(TSM_SKillForm::BuildSkillList(1, false)[0].Level, 3);
}

TEST_F(SkillBookTest, ListsStopAt150Entries) {
  // The 150 slots repeat only 20 different ids. A full list therefore also shows that learned
  // skills are not merged with each other. The life skill and the equipment skill make 152
  // candidates.
  for (int k = 0; k < 150; ++k) Learn(k + 1, uint16_t(kSpecialFirst + k % 20), 1);
  LifeSkill(1, 25001, 1);
  Player->EquipSkills.Count = 1;
  Player->EquipSkills.Entries[1] = {kHeal, 1, 6};
  EXPECT_EQ(TSM_SKillForm::BuildSkillList(3, true).size(), TSM_SKillForm::kListMax);
}

TEST_F(SkillBookTest, TabFiveWithoutGeneralsKeepsThePlayerTab) {
  Learn(1, kStrike, 1);
  Book().Show();
  Book().SelectTab(2);
  // Tab 5 shows the generals. With none in the team, the choice is refused with a notice and tab 2
  // stays.
  Book().SelectTab(5);
  EXPECT_EQ(Book().Tab, 2);
  EXPECT_TRUE(Boxed("您沒有帶武將"));
  EXPECT_EQ(static_cast<testsupport::RecordingBox&>(*NoticeBox).durations.back(), 1000);
}

TEST_F(SkillBookTest, ReChoosingTabFiveAfterTheGeneralLeftEndsOnTheFirstTab) {
  TFollowNpc& g = AddGeneral(1, 1);
  Book().Show();
  Book().SelectTab(5);
  ASSERT_EQ(Book().Tab, 5);
  // The general leaves while its page is open, so there is nobody left to show and the book falls
  // back to the player.
  g.Present = 0;
  Book().SelectTab(5);
  EXPECT_EQ(Book().Tab, 1);
  EXPECT_EQ(Book().OwnerIndex, 0);
}

TEST_F(SkillBookTest, OneGeneralHasArrowsOnlyOnTheEquipmentTab) {
  TFollowNpc& g = AddGeneral(2, 1);
  g.EquipSkills.Count = 1;
  g.EquipSkills.Entries[1] = {kCheer, 4, 6};
  Player->EquipSkills.Count = 1;
  Player->EquipSkills.Entries[1] = {kStrike, 2, 6};
  Book().Show();
  Book().SelectTab(5);
  Book().Paint();
  // With a single general there is nothing to step to. The equipment tab has arrows because the
  // player is an owner there too.
  EXPECT_FALSE(Book().NextButton->Visible);
  Book().SelectTab(6);
  Book().Paint();
  EXPECT_TRUE(Book().NextButton->Visible);
  EXPECT_EQ(Book().OwnerIndex, 5);
  EXPECT_EQ(Book().EquipPanels[1]->SkillId(), kStrike);
  Book().NextGeneral();
  // On the equipment tab 5 is the player and the generals follow from 6. This general sits in team
  // slot 2 but has order 1, so its index does not follow the slot.
  EXPECT_EQ(Book().OwnerIndex, 6);
  EXPECT_EQ(Book().EquipPanels[1]->SkillId(), kCheer);
  Book().NextGeneral();
  EXPECT_EQ(Book().OwnerIndex, 5) << "the player's own equipment skills are part of the cycle";
  Book().PreviousGeneral();
  EXPECT_EQ(Book().OwnerIndex, 6);
}

TEST_F(SkillBookTest, AnEquipmentOwnerWhoseGeneralLeftShowsThePlayers) {
  TFollowNpc& g = AddGeneral(1, 1);
  g.EquipSkills.Count = 1;
  g.EquipSkills.Entries[1] = {kCheer, 4, 6};
  Player->EquipSkills.Count = 1;
  Player->EquipSkills.Entries[1] = {kStrike, 2, 6};
  Book().Show();
  Book().SelectOwner(6);
  EXPECT_EQ(Book().EquipPanels[1]->SkillId(), kCheer);
  g.Present = 0;
  // The owner index is not chosen anew, so RefreshSkills itself has to notice that the general is
  // gone.
  Book().RefreshSkills();
  EXPECT_EQ(Book().EquipPanels[1]->SkillId(), kStrike);
}

TEST_F(SkillBookTest, AGeneralsPageShowsLearnedSkillsThenSetInnatePassives) {
  TFollowNpc& g = AddGeneral(1, 1);
  *g.SkillSlot(1) = {kStrike, 3, 0};
  *g.SkillSlot(2) = {kGuard, 2, 0};  // passive: not among the learned buttons
  // Marks the first innate passive as set. Which skill that is comes from the NPC's record, where
  // the fixture puts kGuard.
  g.SkillSlotFlags[1] = 1;
  Book().Show();
  Book().SelectTab(5);
  EXPECT_EQ(Book().GeneralButtons[1]->Skill, kStrike);
  EXPECT_EQ(Book().GeneralButtons[2]->Skill, 0u);
  // Innate passives start at button 5, after the learned ones.
  EXPECT_EQ(Book().GeneralButtons[5]->Skill, kGuard);
  EXPECT_EQ(Book().GeneralButtons[5]->Level, 0);
  const std::vector<TSkillEntry> list = TSM_SKillForm::BuildGeneralSkillList(1, true);
  // kStrike, the learned kGuard and the innate kGuard. Unlike the buttons, the list keeps the
  // learned passive and does not merge the two.
  ASSERT_EQ(list.size(), 3u) << "learned skills, then the set innate passives at level 0";
  EXPECT_EQ(list[2].SkillId, kGuard);
  EXPECT_EQ(list[2].Level, 0);
  EXPECT_EQ(TSM_SKillForm::BuildGeneralSkillList(1, false).size(), 2u);
}

TEST_F(SkillBookTest, ATransformedPlayerSeesTheNpcsSkillsAtTheirMaximum) {
  Learn(1, kStrike, 1);
  Player->EquipSkills.Count = 1;
  Player->EquipSkills.Entries[1] = {kStrike, 2, 6};
  // From here the book takes its skills from the NPC's record and ignores the player's own:
  // kStrike shows its maximum 10 rather than the learned 1, and kGuard shows 5.
  Player->TransformId = kTransformNpc;
  Book().Show();
  Book().SelectTab(1);
  EXPECT_EQ(Book().Buttons[1]->Skill, kStrike);
  EXPECT_EQ(Book().Buttons[1]->Level, 10);
  Book().SelectTab(2);
  EXPECT_EQ(Book().Buttons[1]->Skill, kCheer);
  Book().SelectTab(4);
  EXPECT_EQ(Book().Buttons[1]->Skill, kGuard);
  EXPECT_EQ(Book().Buttons[1]->Level, 5);
  Book().SelectTab(6);
  // The player's equipment skills are hidden as well while transformed.
  EXPECT_EQ(Book().EquipPanels[1]->SkillId(), 0);
  const std::vector<TSkillEntry> list = TSM_SKillForm::BuildTransformSkillList(3);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].SkillId, kHeal);
}

TEST_F(SkillBookTest, HideReopensOnThePlayer) {
  AddGeneral(1, 1);
  Book().Show();
  Book().SelectTab(5);
  Book().Hide();
  EXPECT_EQ(Book().OwnerIndex, 0);
  EXPECT_EQ(Book().Tab, 1);
}

// ---- The skill buttons ----

class SkillButtonTest : public SkillBookTest {
 protected:
  void SetUp() override {
    SkillBookTest::SetUp();
    HotKeyFormHooks.SetupMouse = [this](uint8_t m) { mode = m; };
    Se_HotKeyForm = std::make_unique<TSe_HotKeyForm>();
  }
  void TearDown() override {
    Se_HotKeyForm.reset();
    HotKeyFormHooks = THotKeyFormHooks{};
    SkillBookTest::TearDown();
  }
  // Refills the one shared button, so a reference from an earlier call shows the new skill too.
  TSM_SkillBtn& Button(uint16_t id, uint8_t level) {
    SetSkillButton(button, 1, id, level);
    return button;
  }
  void Press(TSM_SkillBtn& b) {
    b.Visible = true;
    b.LeftMouseDown(0, b.X + 1, b.Y + 1);
  }
  // Sets Pressed itself, so a click can be tested without a mouse press that would start a drag.
  void Release(TSM_SkillBtn& b) {
    b.Pressed = true;
    b.LeftMouseUp(0, b.X + 1, b.Y + 1);
  }
  TSM_SkillBtn button{nullptr};
  uint8_t mode = 0;
};

TEST_F(SkillButtonTest, PassiveSkillsAreNotDragged) {
  Press(Button(kGuard, 1));
  EXPECT_EQ(Se_DragItem->Source, nullptr);
  Press(Button(kStrike, 1));
  EXPECT_EQ(Se_DragItem->Source, &button);
}

TEST_F(SkillButtonTest, ADropOnAHotKeySlotAssignsTheSkillAndResetsTheCursor) {
  Press(Button(kStrike, 1));
  // Gives the cursor a value other than 0, so the reset made by the drop can be seen.
  MouseInfo->SetGameCursor(7);
  THotKeyImage& slot = Se_HotKeyForm->Slot(3);
  button.DropOnHotKey(Se_DragItem.get(), &slot);
  EXPECT_TRUE(slot.Holds(THotKeyImage::kSkill, kStrike));
  EXPECT_EQ(MouseInfo->GameCursor, 0);
  EXPECT_EQ(Se_DragItem->Source, nullptr);
  Press(Button(kCheer, 1));
  // The target is the form itself and not one of its slots, so the slot keeps kStrike although
  // kCheer was dragged.
  button.DropOnHotKey(Se_DragItem.get(), Se_HotKeyForm.get());
  EXPECT_EQ(Se_DragItem->Source, nullptr) << "elsewhere only the drag ends";
  EXPECT_TRUE(slot.Holds(THotKeyImage::kSkill, kStrike));
}

TEST_F(SkillButtonTest, ClicksOutsideAFightAnswerByWhoseSkillItIs) {
  Release(Button(kStrike, 1));  // not the player's: a general's attack skill
  EXPECT_TRUE(Noticed("戰鬥中才能施放"));
  Learn(1, kStrike, 1);
  Release(Button(kStrike, 1));
  EXPECT_TRUE(Boxed("該技能只能在戰鬥中使用"));
}

TEST_F(SkillButtonTest, AHealingSkillNeedsItsSpBeforeTheTargetMode) {
  Learn(1, kHeal, 1);
  Player->SP = 0;
  // kHeal costs 5 SP, so with 0 the click ends in a notice and no pending skill is left behind.
  Release(Button(kHeal, 1));
  EXPECT_TRUE(Boxed("SP不足"));
  EXPECT_EQ(Se_HotKeyForm->PendingKind, 0);
  Player->SP = 100;
  Release(Button(kHeal, 1));
  // With enough SP the skill is only kept as pending, and the mouse switches to choosing a target.
  EXPECT_EQ(Se_HotKeyForm->PendingKind, 2);
  EXPECT_EQ(Se_HotKeyForm->PendingNumber, kHeal);
  EXPECT_EQ(mode, TSe_HotKeyForm::kTargetMode);
  EXPECT_EQ(MouseInfo->GameCursor, 7);
}

TEST_F(SkillButtonTest, TheF1ToF8PopUpOpensOnlyForLearnedLevels) {
  int opened = 0;
  SkillBookHooks.TogglePopHotSkillMenu = [&](TSM_SkillBtn&) { ++opened; };
  Book().Show();
  TSM_SkillBtn& inBook = *Book().GeneralButtons[5];
  SetSkillButton(inBook, 5, kGuard, 0);
  inBook.RightMouseUp(0, 0, 0);
  EXPECT_EQ(opened, 0) << "an innate passive has level 0";
  SetSkillButton(inBook, 5, kGuard, 2);
  inBook.RightMouseUp(0, 0, 0);
  EXPECT_EQ(opened, 1);
  // The level would do, but this button belongs to the test and not to the book, so the count
  // stays at 1.
  Button(kStrike, 3).RightMouseUp(0, 0, 0);
  EXPECT_EQ(opened, 1) << "a button outside the book";
}

TEST_F(SkillButtonTest, ARowGivenAnUnknownSkillIsEmpty) {
  TLH_SkillPanel row;
  // Fills the row first, so the next call has to clear old content and not just leave an empty row
  // alone.
  row.SetRow(kStrike, 1, true);
  ASSERT_FALSE(row.NameText.empty());
  row.SetRow(4999, 1, true);
  EXPECT_TRUE(row.NameText.empty());
  EXPECT_EQ(row.Button->Skill, 0u);
  EXPECT_EQ(row.Button->SlotKind, TSM_SkillBtn::kEmptyKind);
}

}  // namespace
}  // namespace skills_test
