// The account dialogs: the deletion's and the password change's checks in their order, the focus
// they leave, the boxes emptied on hiding, and the resolution dialog's preselection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Player.h"
#include "hud/MR_SetDpiForm.h"
#include "hud/Se_ChangePassWordForm.h"
#include "hud/Se_DeleteRoleForm.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetFixture.h"
#include "widgets/WidgetHooks.h"

namespace {

// Drives the account dialogs without a screen: each test fills the boxes, confirms, and compares
// the messages and the focus left behind. The fixture diverts ShowShortMessage into a list of
// "text,milliseconds" strings, so that one comparison covers the wording, the duration and the
// number of messages. Player exists for each test because the deletion reads its fight state.
class AccountDialogsTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
  }
  void TearDown() override {
    Player.reset();
    AccountDialogHooks = TAccountDialogHooks{};
    WidgetTest::TearDown();
  }
  // Sets as many boxes as there are texts, from box 0 on; later boxes keep what they held. There
  // must not be more texts than boxes.
  static void Fill(TPasswordDialog& d, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) d.Boxes[i]->SetText(texts[i]);
  }
  std::vector<std::string> boxes;
};

// Each row breaks a rule while passing those before it. The first password has only one box
// filled, which counts as a mismatch and not as a missing entry; "abc" in all four boxes matches
// and so gets as far as the length check.
TEST_F(AccountDialogsTest, DeletionChecksInOrder) {
  struct Case {
    std::vector<std::string> texts;
    const char* refusal;
    int focus;
  } cases[] = {
      {{"abcd", "", "", ""}, "兩組密碼不相同", 0},
      {{"abc", "abc", "abc", "abc"}, "輸入少於四個字", 0},
      {{"", "", "wxyz", "wxyz"}, "密碼未輸入", 0},
      {{"abcd", "abcd", "", ""}, "暗碼未輸入", 2},
      {{"abcd", "abcd", "wxyz", "wxy"}, "兩組暗碼不相同", 2},
  };
  TSe_DeleteRoleForm d;
  d.Show();
  for (const Case& c : cases) {
    boxes.clear();
    Fill(d, c.texts);
    d.Confirm();
    EXPECT_EQ(boxes, std::vector<std::string>{B5(c.refusal) + ",2000"}) << c.texts[0] << c.texts[2];
    EXPECT_EQ(d.FocusIndex, c.focus) << c.refusal;
  }
  // With all four boxes empty, Confirm shows no message at all.
  boxes.clear();
  Fill(d, {"", "", "", ""});
  d.Confirm();
  EXPECT_TRUE(boxes.empty());
  // These boxes would fail as a mismatch, so the fight message proves that the fight is checked
  // first. It also stays for 1000 ms, not 2000.
  Player->InFight = 1;
  Fill(d, {"abc", "", "", ""});
  d.Confirm();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("戰鬥中不能刪除角色") + ",1000"});
}

// Boxes 0 to 2 hold the old password and the new one twice, boxes 3 to 5 the same for the second
// password. The last row differs only in case, "Abcd" against "aBCD", and is still refused as
// equal.
TEST_F(AccountDialogsTest, PasswordChangeChecksInOrder) {
  struct Case {
    std::vector<std::string> texts;
    const char* refusal;
    int focus;
  } cases[] = {
      {{"", "abcd", "abcd", "", "", ""}, "舊密碼未輸入", 0},
      {{"old1", "abcd", "abce", "", "", ""}, "兩組密碼不相同", 1},
      {{"old1", "abc", "abc", "", "", ""}, "密碼長度不足四個字", 1},
      {{"old1", "abcd", "abcd", "", "", ""}, "舊暗碼未輸入", 3},
      {{"old1", "abcd", "abcd", "old2", "wxyz", ""}, "確認暗碼未輸入", 5},
      {{"old1", "Abcd", "Abcd", "old2", "aBCD", "aBCD"}, "密碼與暗碼不可設置相同", 0},
  };
  TSe_ChangePassWordForm d;
  d.Show();
  for (const Case& c : cases) {
    boxes.clear();
    Fill(d, c.texts);
    d.Confirm();
    EXPECT_EQ(boxes, std::vector<std::string>{B5(c.refusal) + ",2000"}) << c.refusal;
    EXPECT_EQ(d.FocusIndex, c.focus) << c.refusal;
  }
}

TEST_F(AccountDialogsTest, BoxesEmptyOnHideAndEnterInTheLastBoxConfirms) {
  TSe_ChangePassWordForm d;
  d.Show();
  Fill(d, {"", "", "", "", "", "x"});
  // Enter in box 5 runs the same checks as Confirm, so the empty old password is reported and the
  // focus returns to box 0.
  d.Boxes[5]->OnEnter();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("舊密碼未輸入") + ",2000"});
  EXPECT_EQ(d.FocusIndex, 0);
  Fill(d, {"old1", "abcd", "abcd", "old2", "wxyz", "wxyz"});
  d.Hide();
  EXPECT_TRUE(d.AllEmpty());
  d.Boxes[1]->SetText("abcdefghijklmnop");
  EXPECT_LE(d.BoxText(1).size(), 16u);
}

// The hook and the screen size must be set before Show, which works out the selection again on
// each call: 2 at 1280x1024, then 1 at 800x600. Choosing 3 in between leaves 2 selected.
TEST_F(AccountDialogsTest, ResolutionDialogPreselectsTheLargeSizeOnALargeScreen) {
  AccountDialogHooks.DisplayMode = [] { return uint8_t{1}; };
  ScreenWidth = 1280;
  ScreenHeight = 1024;
  TMR_SetDpiForm d;
  d.Show();
  EXPECT_EQ(d.DisplayMode, 1);
  EXPECT_EQ(d.ScreenSize, 2);
  d.SelectScreenSize(3);
  EXPECT_EQ(d.ScreenSize, 2);
  ScreenWidth = 800;
  ScreenHeight = 600;
  d.Show();
  EXPECT_EQ(d.ScreenSize, 1);
}

}  // namespace
