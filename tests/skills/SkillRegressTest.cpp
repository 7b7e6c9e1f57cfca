/*
 * Checks the window that forgets a skill by means of a bag item. Showing it on an item slot locks
 * that item, ConfirmForget raises a question in DialogBox, and the request goes out when OK is
 * clicked. Each way of closing tried here must release the lock and clear the slot.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillRegressForm.h"
#include "widgets/Se_Button.h"

namespace skills_test {
namespace {

class SkillRegressTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    window = std::make_unique<TSM_SkillRegressForm>();
    Learn(1, kStrike, 4);
    Learn(2, kCheer, 2);
    Carry(3, kForgetAll);
    Carry(4, kForgetThree);
  }
  void TearDown() override {
    window.reset();
    SkillTest::TearDown();
  }
  // Hiding comes first because closing sets ItemSlot back to 0, which would wipe a slot assigned
  // before it. The slot must be set before Show, which leaves the window hidden for slot 0.
  void Open(uint8_t slot) {
    window->Hide();
    window->ItemSlot = slot;
    window->Show();
  }
  std::unique_ptr<TSM_SkillRegressForm> window;
};

TEST_F(SkillRegressTest, NoItemNoWindow) {
  Open(0);
  EXPECT_FALSE(window->Visible);
}

TEST_F(SkillRegressTest, TheQuestionFollowsTheItemsUseValue) {
  Open(3);
  ASSERT_EQ(window->Buttons[1]->Skill, kStrike);
  window->ConfirmForget(1);
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_EQ(Questions()[0], B5("若此技能為前置技能，後置技能未學到等級上限，消除此技能後，後置技能將無法再學，您是否確定要遺忘 ") +
                                "S2001?");
  Open(4);
  window->SelectTab(2);
  window->ConfirmForget(1);
  EXPECT_EQ(Questions().back(), B5("您是否確定取消 ") + "S2002 3" + B5("級？"));
}

TEST_F(SkillRegressTest, OkSendsOnlyWhileTheSkillIsStillLearned) {
  Open(3);
  window->ConfirmForget(1);
  // The slot is emptied between question and answer, so OK has to look the skill up again instead
  // of relying on what was asked.
  Learn(1, 0, 0);  // forgotten meanwhile
  DialogBox->OkClick();
  EXPECT_TRUE(sent.empty());
  Learn(1, kStrike, 4);
  window->ConfirmForget(1);
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x2A\x02\x03\xD1\x07", 5));
}

TEST_F(SkillRegressTest, TheItemIsLockedWhileTheWindowIsOpen) {
  struct Case {
    const char* Way;
    std::function<void(TSM_SkillRegressForm&)> Close;
  };
  // The replies 3/0 and 3/1 mean success and failure; the explicit length keeps the zero byte.
  const Case cases[] = {
      {"close button", [](TSM_SkillRegressForm& w) { w.CloseButton->OnLeftUp(); }},
      {"corner button", [](TSM_SkillRegressForm& w) { w.CloseSmall->OnLeftUp(); }},
      {"Esc (hide)", [](TSM_SkillRegressForm& w) { w.Hide(); }},
      {"success", [](TSM_SkillRegressForm& w) { w.HandleResult(std::string("\x03\x00", 2)); }},
      {"failure", [](TSM_SkillRegressForm& w) { w.HandleResult(std::string("\x03\x01", 2)); }},
  };
  for (const Case& c : cases) {
    Open(3);
    EXPECT_EQ(Player->BagItems[3].LockMark, 1) << c.Way;
    c.Close(*window);
    EXPECT_EQ(Player->BagItems[3].LockMark, 0) << c.Way;
    EXPECT_FALSE(window->Visible) << c.Way;
    EXPECT_EQ(window->ItemSlot, 0) << c.Way;
  }
  EXPECT_TRUE(Noticed("遺忘成功！"));
  EXPECT_TRUE(Noticed("遺忘失敗！"));
}

}  // namespace
}  // namespace skills_test
