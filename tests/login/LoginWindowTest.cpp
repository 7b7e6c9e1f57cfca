/*
 * Checks the account and password window, from filling its fields to what happens once it has
 * flown off the screen. Login and Back do not act at once: they start a fly-out that advances with
 * Paint on the fake clock, and the request or the return to the server list follows at its end.
 * LoginSeams stores the account and scrambled password in fixture members, and FConnect reads the
 * same members when it builds the login request. A test that expects a result must therefore call
 * FinishFlyOut first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "login/LoginSeams.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "net/ProtocolKeys.h"
#include "runtime/Big5Text.h"
#include "support/PeerMessages.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CL_ListBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetFixture.h"

namespace {

class LoginWindowTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      notices.push_back(text + "/" + std::to_string(ms));
    };
    // Starts from blank seams so that nothing set by an earlier test is left, then points them at
    // members that the tests read and write.
    LoginSeams = TLoginSeams{};
    LoginSeams.Account = [this] { return account; };
    LoginSeams.SetAccount = [this](const std::string& a) { account = a; };
    LoginSeams.SetScrambledPassword = [this](const std::string& p) { scrambled = p; };
    // Slots count from 1, so n must be at least 1. Past the end the answer is an empty string, the
    // same as for a blank slot.
    LoginSeams.SavedId = [this](int n) { return n <= int(saved.size()) ? saved[n - 1] : std::string(); };
    LoginSeams.RememberId = [this](const std::string& a) { remembered.push_back(a); };
    LoginSeams.CloseGameSocket = [this] { ++socketClosed; };
    LoginSeams.MovieState = [] { return uint8_t{4}; };
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    FConnect->Sources.AccountText = [this] { return account; };
    FConnect->Sources.ScrambledPassword = [this] { return scrambled; };
    SendGate = 1;
    SM_KeyBoard = std::make_unique<TSM_KeyBoard>();
    Se_SelectServer = std::make_unique<TSe_SelectServer>();
    window = std::make_unique<TSe_IDPassored>();
  }
  void TearDown() override {
    // Objects go in the reverse order of their creation, so the window is destroyed while the
    // keyboard, server list and connection still exist.
    window.reset();
    Se_SelectServer.reset();
    SM_KeyBoard.reset();
    FConnect.reset();
    SendGate = 0;
    LoginSeams = TLoginSeams{};
    WidgetTest::TearDown();
  }

  // Runs the fly-out to its end on the fake clock.
  void FinishFlyOut() {
    // HideStep 6 marks the end of the fly-out. The limit of 100 steps makes a stalled animation
    // fail the caller's checks instead of looping forever.
    for (int step = 0; step < 100 && window->HideStep != 6; ++step) {
      clock.Advance(200);
      window->Paint();
    }
  }

  std::unique_ptr<TSe_IDPassored> window;
  std::vector<std::string> notices, sent, remembered, saved;
  std::string account, scrambled;
  int socketClosed = 0;
};

TEST_F(LoginWindowTest, ShowFillsTheSavedAccountsAndTheLastAccount) {
  // The blank middle slot is skipped, which leaves two items. The last account, carol, is shown
  // although it is not among the saved ones.
  saved = {"ALICE", "", "BOB"};
  account = "carol";
  window->PasswordEdit->SetText("old");
  window->Show();
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->AccountBox->ItemCount(), 2);
  EXPECT_EQ(window->AccountBox->Text, "carol");
  EXPECT_EQ(window->PasswordEdit->Text, "");
  EXPECT_EQ(input().FFocusedObject, window->AccountBox);
  EXPECT_EQ(window->SendOnHide, 0);
}

TEST_F(LoginWindowTest, MissingFieldsShowANoticeAndSendNothing) {
  window->Show();
  // Both fields are empty here and just the account notice appears, so the account is checked
  // before the password.
  window->Login();
  window->AccountBox->SetText("alice");
  window->PasswordEdit->OnEnter();  // Enter in the password field presses the login button
  EXPECT_EQ(notices, (std::vector<std::string>{B5("請輸入帳號") + "/3000", B5("未輸入密碼") + "/3000"}));
  EXPECT_EQ(window->SendOnHide, 0);
  EXPECT_EQ(window->HideStep, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(LoginWindowTest, FlyOutEndSendsTheLoginWithTheScrambledPassword) {
  window->Show();
  window->AccountBox->SetText("alice");
  window->PasswordEdit->SetText("pw12");
  window->Login();
  EXPECT_EQ(account, "alice");
  EXPECT_EQ(input().FFocusedObject, nullptr);
  // The account is stored and the focus dropped right away, but the request waits for the end of
  // the fly-out.
  EXPECT_TRUE(sent.empty());
  FinishFlyOut();
  EXPECT_FALSE(window->Visible);
  ASSERT_EQ(sent.size(), 1u);
  const testsupport::LoginRequest login = testsupport::ReadLogin(sent[0]);
  ASSERT_TRUE(login.valid);
  EXPECT_EQ(login.account, "alice");
  EXPECT_EQ(login.password, "pw12");
  std::string expected = "pw12";
  // XOR with the same key both scrambles and restores. The payload must hold the scrambled bytes,
  // while ReadLogin gives back pw12.
  for (char& c : expected) c = static_cast<char>(c ^ protocol_keys::kPasswordKey);
  EXPECT_EQ(scrambled, expected);
  EXPECT_NE(sent[0].find(expected), std::string::npos);
  EXPECT_EQ(window->PasswordEdit->Text, "");
  EXPECT_EQ(socketClosed, 0);
}

TEST_F(LoginWindowTest, BackClosesTheSocketAndShowsTheServerList) {
  window->Show();
  window->PasswordEdit->SetText("secret");
  SM_KeyBoard->Open(window.get(), window->PasswordEdit);
  window->Back();
  EXPECT_FALSE(SM_KeyBoard->Visible);
  FinishFlyOut();
  EXPECT_EQ(socketClosed, 1);
  EXPECT_TRUE(Se_SelectServer->Visible);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(window->PasswordEdit->Text, "");
}

// The remembered account is marked each time its field takes the focus: typing replaces it.
TEST_F(LoginWindowTest, TheRememberedAccountIsReplacedByTyping) {
  account = "walker";
  window->Show();
  // The text is marked during Paint, so a paint has to come between taking the focus and typing.
  window->Paint();
  window->AccountBox->InputChar('k');
  EXPECT_EQ(window->AccountBox->Text, "k");
  input().SetFocus(window->PasswordEdit);
  // This paint lets the window see that the account field lost the focus; the mark is then made
  // again when the focus returns.
  window->Paint();
  window->AccountBox->SetText("walker");
  input().SetFocus(window->AccountBox);
  window->Paint();
  // The first letter replaces walker and the other five are appended. If the mark were renewed
  // while typing, just the last letter would remain.
  for (char c : std::string("keeper")) window->AccountBox->InputChar(c);
  EXPECT_EQ(window->AccountBox->Text, "keeper");
}

TEST_F(LoginWindowTest, PasswordFocusOpensTheFixedKeyboard) {
  window->Show();
  input().SetFocus(window->PasswordEdit);
  Frame();  // the registry marks the focus
  window->PasswordEdit->Focused = true;
  // Placed where the window is before its paint moves it a step on.
  const int x = window->X, y = window->Y;
  window->Paint();
  EXPECT_TRUE(SM_KeyBoard->Visible);
  EXPECT_TRUE(SM_KeyBoard->Fixed);
  EXPECT_EQ(SM_KeyBoard->X, x + 13);
  EXPECT_EQ(SM_KeyBoard->Y, y + 258);
  EXPECT_EQ(SM_KeyBoard->Target, window->PasswordEdit);
  window->AccountBox->SetText("a");
  window->PasswordEdit->SetText("b");
  window->Login();
  EXPECT_FALSE(SM_KeyBoard->Visible);
  // The fly-out paints before the next frame takes the field's focus mark away.
  window->Paint();
  EXPECT_FALSE(SM_KeyBoard->Visible);
}

TEST_F(LoginWindowTest, RememberingFollowsTheBox) {
  account = "Alice";
  // The box starts checked, so this call remembers Alice. The second call finds it unchecked and
  // the third has an empty account, so neither adds an entry.
  window->SaveAccount();
  window->ToggleRemember();
  EXPECT_EQ(window->RememberBox->Picture, window->UncheckedPicture);
  window->SaveAccount();
  EXPECT_EQ(remembered, (std::vector<std::string>{"Alice"}));
  window->ToggleRemember();
  EXPECT_EQ(window->RememberBox->Picture, window->CheckedPicture);
  account.clear();
  window->SaveAccount();
  EXPECT_EQ(remembered.size(), 1u);
}

TEST_F(LoginWindowTest, RefusalEmptiesBothFields) {
  account = "alice";
  window->Show();
  window->PasswordEdit->SetText("pw");
  window->ClearFields();
  EXPECT_EQ(window->AccountBox->Text, "");
  EXPECT_EQ(window->PasswordEdit->Text, "");
}

TEST_F(LoginWindowTest, AutomaticReloginNeverShowsTheWindow) {
  // Replaces one seam after SetUp; the window asks for the mode when Show is called, not when it
  // is built.
  LoginSeams.ReloginMode = [] { return true; };
  window->Show();
  EXPECT_FALSE(window->Visible);
}

}  // namespace
