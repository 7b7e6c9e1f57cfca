/*
 * Tests three small windows on the shared skill fixture: the menu that binds a skill to a hot key,
 * the rename window and the birthplace window. Each has its own test class that owns the window as
 * a member and calls its methods directly. Results are read from the hot key slots, from the
 * window's own state, from the messages collected in sent and from short messages caught by a
 * widget hook. The hot key form and that hook are globals, so each TearDown releases what its
 * SetUp put there before the base fixture is taken down.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SkillFixture.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_HotKeyForm.h"
#include "minigames/CL_ChangeBirthplace.h"
#include "minigames/CL_ChangeName.h"
#include "minigames/CL_PopHotSkillMenu.h"
#include "skills/SM_SkillBtn.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace skills_test {
namespace {

class PopHotSkillMenuTest : public SkillTest {
 protected:
  // Starts each test with a learned attack skill on a 40 x 40 button in the middle of the screen,
  // where the menu fits without being moved. Tests of other cases change the page, skill or
  // position.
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
  // A page has 8 keys, so the slot is (page - 1) * 8 + item: page 3, item 2 gives 18, and page 5,
  // item 8 gives 40.
  for (const Case c : {Case{3, 2, 18}, Case{1, 1, 1}, Case{5, 8, 40}}) {
    // The case before has bound the same skill. Without clearing, the menu would show a ninth
    // line.
    Se_HotKeyForm->ClearAll();
    Se_HotKeyForm->Page = c.Page;
    menu.OpenFor(button);
    ASSERT_TRUE(menu.Visible);
    EXPECT_EQ(Items(), 8) << "no key bound yet: no clearing line";
    // ItemChosen counts lines from 0, while the table counts items from 1.
    menu.ItemChosen(c.Item - 1);
    EXPECT_TRUE(Se_HotKeyForm->Slot(c.Slot).Holds(THotKeyImage::kSkill, kStrike)) << "page " << int(c.Page);
    EXPECT_FALSE(menu.Visible);
  }
}

TEST_F(PopHotSkillMenuTest, ABoundSkillOffersClearingItsKey) {
  Se_HotKeyForm->Page = 2;
  // Slot 13 is the fifth key of page 2, the page shown.
  Se_HotKeyForm->Slot(13).AssignSkill(kStrike);
  menu.OpenFor(button);
  ASSERT_EQ(Items(), 9);
  // Index 8 is the ninth line, the one that clears the key.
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
  // The height is known only once the menu has been filled, so it is opened once before the
  // expected positions are worked out.
  const int32_t h = menu.Height;
  // Normally the menu's left edge is 82 left of the button: 300 gives 218. From 10 that would be
  // -72, so the menu goes to the button's right edge, 10 + 40. At 760 it would run off the bottom
  // and is moved up to end at 768.
  for (const Case c :
       {Case{300, 200, 300 - 80 - 2, 200}, Case{10, 200, 50, 200}, Case{300, 760, 218, 768 - h}}) {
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

TEST_F(PopHotSkillMenuTest, LeavingClosesOnlyAfterTheMouseWasOverTheMenu) {
  menu.OpenFor(button);
  TSe_HInputDevice& input = *Se_HInputDevice;
  input.MouseX = button.X + 5, input.MouseY = button.Y + 5;
  menu.Render(input);
  EXPECT_TRUE(menu.Visible) << "still over the button";
  input.MouseX = menu.X + 10, input.MouseY = menu.Y + 10;
  menu.Render(input);
  // Only X changes, to 305, and Y stays 10 below the menu's top, so the mouse is on the button
  // again. That kept the menu open before, but once the mouse has been over the menu, leaving it
  // closes it.
  input.MouseX = button.X + 5;
  menu.Render(input);
  EXPECT_FALSE(menu.Visible);
}

// The rename window rides on the same fixture: a connection, the boxes and the question window.
class ChangeNameTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    WidgetHooks.ShowShortMessage = [this](const std::string& t, int) { messages.push_back(t); };
    // The connection gets the name through this callback, so the window has to fill NewName before
    // it sends. FConnect exists only after the base SetUp.
    FConnect->Sources.NewName = [this] { return form.NewName; };
    form.Show();
  }
  void TearDown() override {
    // The hook is global and its lambda holds this fixture's address, so it must not outlive the
    // test.
    WidgetHooks.ShowShortMessage = nullptr;
    SkillTest::TearDown();
  }
  // Feeds single bytes, so a Chinese character reaches the editor as two calls, one for each of
  // its Big5 bytes.
  void Type(const std::string& bytes) {
    for (char c : bytes) form.NameEditor->InputChar(c);
  }
  TCL_ChangeName form;
  std::vector<std::string> messages;
};

TEST_F(ChangeNameTest, AnEmptyNameIsRefusedAndNothingIsSent) {
  form.Confirm();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], B5("不能為空字串"));
  EXPECT_TRUE(Questions().empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(ChangeNameTest, TheEditorTakesLettersDigitsAndChineseUpTo14Bytes) {
  struct Case {
    std::string Typed, Kept;
  };
  const std::string eight = B5("天地玄黃宇宙洪荒");
  // Blanks and punctuation are dropped without ending the input. Eight Chinese characters are 16
  // bytes in Big5, and the limit of 14 keeps seven whole ones.
  for (const Case& c : {Case{"ab 1", "ab1"}, Case{"a,b.!c", "abc"}, Case{eight, eight.substr(0, 14)}}) {
    form.Show();
    Type(c.Typed);
    EXPECT_EQ(form.NameEditor->GetText(), c.Kept);
  }
}

TEST_F(ChangeNameTest, OkAsksAndSendsTheNameCancelKeepsIt) {
  const std::string name = B5("關羽") + "7";
  Type(name);
  form.Confirm();
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find(name), std::string::npos);
  // Confirm alone sends nothing. Cancel leaves the window open with its text, so the second
  // Confirm can ask about the same name.
  DialogBox->CancelClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.NameEditor->GetText(), name);
  form.Confirm();
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // The name follows the three leading bytes as plain Big5, with neither a length nor an end byte.
  EXPECT_EQ(sent[0], std::string("\x01\x37\x01", 3) + name);
  EXPECT_EQ(form.RenameKind, 1);
}

TEST_F(ChangeNameTest, ShowingEmptiesTheEditorAndTheWindowIgnoresEsc) {
  Type("abc");
  form.Show();
  EXPECT_TRUE(form.NameEditor->GetText().empty());
  EXPECT_FALSE(form.EscClosable);
  EXPECT_EQ(form.X, 1024 / 2 - 222);
}

class ChangeBirthplaceTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    WidgetHooks.ShowShortMessage = [this](const std::string& t, int) { messages.push_back(t); };
    // Makes place 1 the current birthplace, the one Choose must refuse.
    Player->Attr48 = 1;
    // The 7 is the slot that comes back as the third byte of the request.
    form.Open(7);
  }
  void TearDown() override {
    WidgetHooks.ShowShortMessage = nullptr;
    SkillTest::TearDown();
  }
  // Looks at the first button and the last description, taken to stand for the whole set of
  // choices.
  bool ChoicesShown() const { return form.PlaceButtons[0]->Visible && form.Descriptions[2]->Visible; }
  TCL_ChangeBirthplace form;
  std::vector<std::string> messages;
};

// Each description is the whole text after the name, its CR a line break.
TEST_F(ChangeBirthplaceTest, EachPlaceShowsItsWholeDescription) {
  const std::pair<const char*, const char*> texts[] = {
      {"在物理的命中、法術的攻擊力", "及閃躲率成長上較其他出生地優秀"},
      {"在物理的防禦力及爆擊、法術", "的命中成長上較其他出生地優秀"},
      {"在物理的攻擊力及閃躲、法術", "的防禦力及爆擊成長上較其他出生地優秀"},
  };
  for (size_t n = 0; n < 3; ++n) {
    const std::vector<std::string>& lines = form.Descriptions[n]->Lines;
    ASSERT_GE(lines.size(), 2u) << "place " << n + 1;
    EXPECT_EQ(lines[0], B5(texts[n].first)) << "place " << n + 1;
    std::string rest;
    // The text after the break may be wrapped over several lines, so the lines are joined before
    // comparing.
    for (size_t i = 1; i < lines.size(); ++i) rest += lines[i];
    EXPECT_EQ(rest, B5(texts[n].second)) << "place " << n + 1;
  }
}

TEST_F(ChangeBirthplaceTest, TheCurrentBirthplaceIsRefusedAndTheChoiceStays) {
  form.Choose(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], B5("與目前出生地相同"));
  EXPECT_FALSE(form.Confirming);
  EXPECT_TRUE(ChoicesShown());
}

TEST_F(ChangeBirthplaceTest, OkBeforeAChoiceDoesNothingThenSendsSlotAndChoice) {
  // The window opens with no choice made, and OK must then neither send nor close.
  form.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(form.Visible);
  form.Choose(3);
  EXPECT_TRUE(form.Confirming);
  EXPECT_FALSE(ChoicesShown());
  form.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x17\x4C\x07\x03", 4));
  EXPECT_FALSE(form.Visible);
}

TEST_F(ChangeBirthplaceTest, CancelReturnsToTheChoicesThenCloses) {
  form.Choose(2);
  // Cancel goes back one step at a time: from the question to the choices, and only from there
  // does it close the window.
  form.Cancel();
  EXPECT_FALSE(form.Confirming);
  EXPECT_TRUE(ChoicesShown());
  EXPECT_TRUE(form.Visible);
  form.Cancel();
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace skills_test
