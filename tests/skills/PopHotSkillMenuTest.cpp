#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_HotKeyForm.h"
#include "minigames/CL_PopHotSkillMenu.h"
#include "skills/SM_SkillBtn.h"

namespace skills_test {
namespace {

class PopHotSkillMenuTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    Se_HotKeyForm = std::make_unique<TSe_HotKeyForm>();
    Se_HotKeyForm->Page = 1;
    SetSkillButton(button, 1, kStrike, 1);
    button.X = 300, button.Y = 200, button.Width = button.Height = 40;
  }
  void TearDown() override {
    Se_HotKeyForm.reset();
    SkillTest::TearDown();
  }
  int32_t Items() const { return menu.ItemList->LineCount(); }
  TCL_PopHotSkillMenu menu;
  TSM_SkillBtn button{nullptr};
};

TEST_F(PopHotSkillMenuTest, AKeyOfTheShownPageTakesTheSkill) {
  struct Case {
    uint8_t Page;
    int32_t Item, Slot;
  };
  for (const Case c : {Case{3, 2, 18}, Case{1, 1, 1}, Case{5, 8, 40}}) {
    Se_HotKeyForm->ClearAll();
    Se_HotKeyForm->Page = c.Page;
    menu.OpenFor(button);
    ASSERT_TRUE(menu.Visible);
    EXPECT_EQ(Items(), 8) << "no key bound yet: no clearing line";
    menu.ItemChosen(c.Item - 1);
    EXPECT_TRUE(Se_HotKeyForm->Slot(c.Slot).Holds(THotKeyImage::kSkill, kStrike)) << "page " << int(c.Page);
    EXPECT_FALSE(menu.Visible);
  }
}

TEST_F(PopHotSkillMenuTest, ABoundSkillOffersClearingItsKey) {
  Se_HotKeyForm->Page = 2;
  Se_HotKeyForm->Slot(13).AssignSkill(kStrike);
  menu.OpenFor(button);
  ASSERT_EQ(Items(), 9);
  menu.ItemChosen(8);
  EXPECT_EQ(Se_HotKeyForm->Slot(13).ContentKind, THotKeyImage::kEmpty);
}

TEST_F(PopHotSkillMenuTest, PassiveOrEmptyButtonsOpenNothing) {
  SetSkillButton(button, 1, kGuard, 1);
  menu.OpenFor(button);
  EXPECT_FALSE(menu.Visible);
  button.ClearSkill();
  menu.OpenFor(button);
  EXPECT_FALSE(menu.Visible);
}

TEST_F(PopHotSkillMenuTest, TheMenuSitsLeftOfTheButtonUnlessThatLeavesTheScreen) {
  struct Case {
    int32_t ButtonX, ButtonY, MenuX, MenuY;
  };
  menu.OpenFor(button);
  const int32_t h = menu.Height;
  for (const Case c : {Case{300, 200, 300 - 80 - 2, 200}, Case{10, 200, 50, 200}, Case{300, 760, 218, 768 - h}}) {
    button.X = c.ButtonX, button.Y = c.ButtonY;
    menu.Hide();
    menu.OpenFor(button);
    EXPECT_EQ(menu.X, c.MenuX) << c.ButtonX;
    EXPECT_EQ(menu.Y, c.MenuY) << c.ButtonY;
  }
}

TEST_F(PopHotSkillMenuTest, TheSameButtonTogglesTheMenu) {
  menu.Toggle(button);
  EXPECT_TRUE(menu.Visible);
  menu.Toggle(button);
  EXPECT_FALSE(menu.Visible);
}

}  // namespace
}  // namespace skills_test
