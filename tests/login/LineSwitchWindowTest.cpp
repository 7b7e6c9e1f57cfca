/*
 * Checks the window that moves a logged-in player to another line of the same server group. The
 * fixture selects group B with B-Two as the current line, puts recorders in place of the notice
 * and dialog boxes, and collects outgoing payloads in sent. A switch has two stages: Confirm turns
 * the selected entry into ChosenLine and asks a question, and the question's OK callback sends the
 * request. Scene kind, trash count and spin state come from hooks that read fixture members.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "login/LH_ChangeBranchForm.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/IpLockWiring.h"
#include "shell/ResetToLogin.h"
#include "support/RecordingBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

using testsupport::RecordingBox;

class LineSwitchWindowTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    auto notices = std::make_unique<RecordingBox>();
    // The global takes ownership below, so this raw pointer is how tests reach the recorder. It
    // dangles once TearDown resets NoticeBox.
    noticeBox = notices.get();
    NoticeBox = std::move(notices);
    auto dialogs = std::make_unique<RecordingBox>();
    dialogBox = dialogs.get();
    DialogBox = std::move(dialogs);
    Se_SelectServer = std::make_unique<TSe_SelectServer>();
    rServerGroup first, lines;
    first.GroupName = "A";
    first.ServerCount = 1;
    first.Servers[0] = {101, "A1", "1.2.3.4"};
    lines.GroupName = "B";
    lines.ServerCount = 3;
    lines.Servers[0] = {201, "B-One%C3(Busy)", "1.2.3.5"};
    lines.Servers[1] = {202, "B-Two%C1(Good)", "1.2.3.6"};
    lines.Servers[2] = {215, "B-Fifteen", "1.2.3.7"};
    Se_SelectServer->Groups = {first, lines};
    Se_SelectServer->GroupIndex = 1;
    Se_SelectServer->ServerIndex = 1;  // logged into B-Two
    WireIpLock(*FConnect);
    // Emptied before it is filled, because assigning the blank struct later would wipe the three
    // hooks. The lambdas read the members when called, so a test can change the answers after
    // SetUp.
    LineSwitchHooks = TLineSwitchHooks{};
    LineSwitchHooks.SceneKind = [this] { return sceneKind; };
    LineSwitchHooks.TrashCanItems = [this] { return trash; };
    LineSwitchHooks.SlotSpinRunning = [this] { return spinning; };
    // A 3 x 2 icon whose middle column is the transparent key.
    Picture("icon_Branch", 3, 2, [](int x, int) {
      return x == 1 ? widgets_test::Rgb{0, 255, 0} : widgets_test::Rgb{255, 0, 0};
    });
    LineSwitchWindow = std::make_unique<TLH_ChangeBranchForm>();
    window().Show();
  }
  void TearDown() override {
    FreeIpLockForms();
    // The hooks capture the fixture, and one test adds hooks that capture its local variables, so
    // they must not outlive the test.
    LineSwitchHooks = TLineSwitchHooks{};
    ResetSeams = TResetSeams{};
    Se_SelectServer.reset();
    DialogBox.reset();
    NoticeBox.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  TLH_ChangeBranchForm& window() { return *LineSwitchWindow; }

  std::vector<std::string> sent;
  RecordingBox* noticeBox = nullptr;
  RecordingBox* dialogBox = nullptr;
  int sceneKind = 0;
  int trash = 0;
  bool spinning = false;
};

TEST_F(LineSwitchWindowTest, ShowListsTheLinesOfTheCurrentGroup) {
  EXPECT_TRUE(window().Visible);
  EXPECT_EQ(window().LineList->Lines,
            (std::vector<std::string>{"B-One%C3(Busy)", "B-Two%C1(Good)", "B-Fifteen"}));
  EXPECT_EQ(window().LineList->Tags, (std::vector<int32_t>{201, 202, 215}));
  // The memo names the current entry, Servers[1], cut at the percent sign: B-Two%C1(Good) becomes
  // B-Two.
  EXPECT_EQ(window().Memo->Lines, std::vector<std::string>{B5("目前位置：") + "B-Two"});
  EXPECT_EQ(window().LineList->SelectedItem, -1);
  EXPECT_EQ(window().ChosenLine, 0);
}

TEST_F(LineSwitchWindowTest, ConfirmRefusesOrAsksBeforeAnythingIsSent) {
  const struct {
    const char* name;
    int line;  // list index, -1 none
    bool spin;
    int scene;
    int trash;
    const char* notice;  // with its time, or
    int ms;
    const char* question;  // the confirmation asked
    // The server number without its hundreds, not the list index: 201 gives 1 and 215 gives 15.
    // The refused cases expect 0.
    uint8_t chosen;
  } cases[] = {
      {"nothing chosen", -1, false, 0, 0, nullptr, 0, nullptr, 0},
      {"spin running", 0, true, 0, 0, "轉轉樂尚未結束", 3000, nullptr, 0},
      {"current line", 1, false, 0, 0, "為目前所在分流", 5000, nullptr, 0},
      {"scene kind 5", 0, false, 5, 0, "目前場景無法切換分流", 3000, nullptr, 0},
      {"scene kind 0", 0, false, 0, 0, nullptr, 0, "確定要切換分流？", 1},
      {"scene kind 3", 2, false, 3, 0, nullptr, 0, "確定要切換分流？", 15},
      {"scene kind 4", 0, false, 4, 0, nullptr, 0, "確定要切換分流？", 1},
      {"trash", 0, false, 0, 2, nullptr, 0, "您的垃圾桶中還有物品，登出後會自動清除！確定要切換分流？", 1},
  };
  for (const auto& c : cases) {
    window().Show();
    noticeBox->shown.clear();
    dialogBox->shown.clear();
    spinning = c.spin;
    sceneKind = c.scene;
    trash = c.trash;
    if (c.line >= 0) window().LineList->SelectItem(c.line);
    window().Confirm();
    EXPECT_EQ(noticeBox->shown,
              c.notice ? std::vector<std::string>{B5(c.notice)} : std::vector<std::string>{})
        << c.name;
    if (c.notice) {
      // Durations are not cleared between cases, so just the latest entry is compared.
      EXPECT_EQ(noticeBox->durations.back(), c.ms) << c.name;
    }
    EXPECT_EQ(dialogBox->shown,
              c.question ? std::vector<std::string>{B5(c.question)} : std::vector<std::string>{})
        << c.name;
    EXPECT_EQ(window().ChosenLine, c.chosen) << c.name;
    EXPECT_TRUE(sent.empty()) << c.name;
  }
}

TEST_F(LineSwitchWindowTest, OkInTheQuestionSendsTheLineCancelKeepsItUnsent) {
  std::vector<std::string> calls;
  LineSwitchHooks.IsNavigating = [] { return true; };
  LineSwitchHooks.StopNavigation = [&] { calls.push_back("stop"); };
  LineSwitchHooks.ClearAutoReconnect = [&] { calls.push_back("reconnect"); };
  LineSwitchHooks.SetChessQuietLeave = [&] { calls.push_back("chess"); };
  window().LineList->SelectItem(2);
  window().Confirm();
  ASSERT_TRUE(dialogBox->OnCancel && dialogBox->OnOk);
  // Both callbacks of one recorded question are run in turn. Cancel sends nothing yet leaves
  // ChosenLine at 15, and the OK that follows sends that same line.
  dialogBox->OnCancel();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(window().ChosenLine, 15);
  dialogBox->OnOk();
  EXPECT_EQ(calls, (std::vector<std::string>{"stop", "reconnect", "chess"}));
  // The last byte is the chosen line, 15 or 0x0F, which comes from server number 215 at list index
  // 2.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x01\x32\x0F", 3)});

  // A reset that replaces the local player forgets the line.
  RunResetStep(TResetStep::ClearLineSwitchWindowFlag);
  EXPECT_EQ(window().ChosenLine, 0);
}

TEST_F(LineSwitchWindowTest, TheIconIsDrawnKeyedBesideTheList) {
  window().SetPosition(10, 20);
  window().Paint();
  const uint16_t red = 0xF800, white = 0xFFFF;
  // With the window at 10,20 the icon starts at 45,65, an offset of 35,45. It covers columns 45 to
  // 47 and rows 65 to 66, so 48 and 67 probe just past its edges.
  EXPECT_EQ(At(45, 65), red);
  EXPECT_EQ(At(46, 65), white);  // the key colour lets the screen through
  EXPECT_EQ(At(47, 66), red);
  EXPECT_EQ(At(48, 65), white);
  EXPECT_EQ(At(45, 67), white);
}

}  // namespace
