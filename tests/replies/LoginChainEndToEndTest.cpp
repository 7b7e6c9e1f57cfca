// The login chain against the test server peer: a refusal and a disconnect reason travel the real
// socket, framing and receive loop to the windows' seams.
#include <gtest/gtest.h>

#include "net/NetFixture.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "support/GameServerPeer.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace {

class LoginChainEndToEnd : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    using namespace reply_seams;
    MessageBox.ShowText = [this](const std::string& text, uint32_t ms) {
      boxText = text;
      boxMs = ms;
    };
    Login.ClearLoginFields = [this] {
      accountBox.clear();
      passwordBox.clear();
    };
    Login.ShowLoginWindow = [this] { loginShown = true; };
    Hud.ClearNoticeMemo = [this] { noticeMemo.clear(); };
    Hud.AddNoticeLine = [this](const std::string& line) { noticeMemo.push_back(line); };
    Hud.SetNoticeButtons = [this](bool back, bool leave) {
      backButton = back;
      leaveButton = leave;
    };
    Hud.ShowNotice = [this] { windows.noticeVisible = true; };
    link->Open("127.0.0.1", peer.Port());
    ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
    ASSERT_TRUE(peer.Server().WaitForAccepted(1));
  }

  // Lets every queued frame leave, one per send interval.
  void SendAll() {
    while (!link->SedQueue.empty()) {
      clock.Advance(TGameLink::kSendIntervalMs);
      link->CY_DelSedQueue();
    }
  }

  // Waits for count messages from the peer and hands them to the dispatcher.
  void ReceiveAndDispatch(size_t count) {
    ASSERT_TRUE(PumpUntil([&] { return link->RevQueue.size() >= count; }));
    link->CY_DelRevQueue();
  }

  testsupport::GameServerPeer peer;
  std::string boxText;
  uint32_t boxMs = 0;
  std::string accountBox = "player01";
  std::string passwordBox = "secret";
  bool loginShown = false;
  std::vector<std::string> noticeMemo;
  bool backButton = false;
  bool leaveButton = false;
};

TEST_F(LoginChainEndToEnd, AWrongPasswordIsRefusedWithEmptyFields) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (testsupport::ReadLogin(payload).valid) p.SendFrame(testsupport::LoginReply(6));
  });
  FCtrl->AccountName = accountBox;
  FConnect->SedMsg(1, 1);
  SendAll();
  ReceiveAndDispatch(1);
  EXPECT_EQ(boxText, B5("帳號密碼不對"));
  EXPECT_EQ(boxMs, 2000u);
  EXPECT_TRUE(loginShown);
  EXPECT_TRUE(accountBox.empty());
  EXPECT_TRUE(passwordBox.empty());
}

TEST_F(LoginChainEndToEnd, ADisconnectReasonIsExplainedAcknowledgedAndSurvivesTheClose) {
  FCtrl->InWorld = 1;
  FCtrl->SafeLockShown = 1;
  ASSERT_TRUE(peer.SendFrame(testsupport::DisconnectReason(64)));
  ReceiveAndDispatch(1);
  const std::string line = B5("64:請重新登入後再試");
  EXPECT_EQ(noticeMemo, std::vector<std::string>{line});
  EXPECT_TRUE(backButton);
  EXPECT_TRUE(leaveButton);
  EXPECT_EQ(FCtrl->DisconnectText, line);
  EXPECT_EQ(FCtrl->SafeLockShown, 0);

  SendAll();
  ASSERT_TRUE(peer.WaitForPayloads(1));
  EXPECT_EQ(peer.Payloads().back(), std::string(1, '\0'));

  // The server then drops the line: the notice already shows the reason, nothing replaces it.
  peer.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 0; }));
  EXPECT_TRUE(windows.noticeLines.empty());
  EXPECT_EQ(noticeMemo, std::vector<std::string>{line});
}

}  // namespace
