// The protocol object behind the main form's receive loop: what one tick hands over, the pauses,
// handler failures, and messages that reach the real game server peer.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "NetFixture.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "net/ProtocolKeys.h"
#include "net/ReplySeams.h"
#include "shell/FCtrl.h"
#include "support/GameServerPeer.h"
#include "support/PeerMessages.h"

namespace {

class ReceiveLoop : public NetFixture {
 protected:
  // The loop of a player in the world, where every message is read.
  void SetUp() override {
    NetFixture::SetUp();
    FCtrl->InWorld = 1;
  }
  void Queue(const std::string& message) { link->CY_AddRevQueue(message); }
  int ServerChosen() const { return FCtrl->ServerNumber; }
};

TEST_F(ReceiveLoop, UnlistedMessagesAreDroppedAndTheNextIsHandledInTheSameTick) {
  for (const std::string& m : {std::string("\x15\x01"), std::string("\x1D\x01"), std::string("\xC8\x01"),
                               std::string("\x02\x0A"), std::string("\x38\x05\x06")}) {
    Queue(m);
  }
  Queue(testsupport::ServerChosenReply(4, 2));
  link->CY_DelRevQueue();
  EXPECT_EQ(ServerChosen(), 4);
  EXPECT_TRUE(link->RevQueue.empty());
  EXPECT_EQ(FConnect->Routes().SinkCalls(), 0u);
}

TEST_F(ReceiveLoop, TheLocalPlayersSceneChangeEndsTheTick) {
  FConnect->Game.LocalPlayerId = [] { return 77; };
  int moves = 0;
  reply_seams::Map.MoveToPendingScene = [&] { ++moves; };
  bool changing = false;  // the event engine's flag
  reply_seams::Map.SetSceneChanging = [&](bool on) { changing = on; };
  reply_seams::Map.SceneChanging = [&] { return changing; };

  Queue(testsupport::SceneChange(78, 5, 1, 1, 0, 0, 0));  // another figure: the tick goes on
  Queue(testsupport::SceneChange(77, 301, 400, 500, 3, 9, 0));
  Queue(testsupport::ServerChosenReply(4, 2));
  link->CY_DelRevQueue();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(ServerChosen(), 0) << "nothing after the scene change in the same tick";
  EXPECT_EQ(FCtrl->HoldState, 0) << "the scene change completed within the call";
  EXPECT_EQ(FConnect->PendingScene, 301u);
  EXPECT_EQ(FConnect->PendingX, 400u);
  EXPECT_EQ(FConnect->PendingY, 500u);
  EXPECT_EQ(FConnect->PendingEntry, 3);
  EXPECT_EQ(FConnect->PendingSceneSet, 9);
  ASSERT_EQ(link->SedQueue.size(), 1u);
  EXPECT_EQ(link->SedQueue[0], TFCtrl::XorStream(std::string("\xF4\x44\x02\x00\x0C\x01", 6)));

  link->CY_DelRevQueue();
  EXPECT_EQ(ServerChosen(), 4);
  FConnect->RevSceneReady();  // nothing pending any more: nothing is sent
  EXPECT_EQ(link->SedQueue.size(), 1u);
}

TEST_F(ReceiveLoop, InnRestPausesDispatchingUntilItsWindowEndsIt) {
  FConnect->Routes().Register("inline 31/10", [](const TRouteCall&) {});
  FCtrl->InWorld = 1;  // the rest plays only in the world
  Queue("\x1F\x0A");
  Queue(testsupport::ServerChosenReply(4, 2));
  link->CY_DelRevQueue();
  EXPECT_EQ(FCtrl->HoldState, 6);
  link->CY_DelRevQueue();
  EXPECT_EQ(ServerChosen(), 0);
  FCtrl->HoldState = 0;  // the rest window's animation ended
  link->CY_DelRevQueue();
  EXPECT_EQ(ServerChosen(), 4);
}

TEST_F(ReceiveLoop, AThrowingHandlerIsLoggedAndDispatchingGoesOn) {
  FConnect->Routes().Register("TPlayer.RevPkValue",
                              [](const TRouteCall&) { throw std::runtime_error("bad"); });
  Queue("\x26\x01\x05");
  Queue(testsupport::ServerChosenReply(4, 2));
  link->CY_DelRevQueue();
  EXPECT_TRUE(Memo1.Contains("error: 38,\x26\x01\x05"));
  EXPECT_EQ(ServerChosen(), 4);
}

TEST_F(ReceiveLoop, TableGameMoneyTakesTheServersPath) {
  std::vector<int32_t> amounts;
  FConnect->Routes().Register(
      "inline 26/1", [&](const TRouteCall& call) { amounts.push_back(TPayloadCodec::I32At(call.Text, 1)); });
  const std::string message = testsupport::MoneyCarried(1500);
  Queue(message);
  link->CY_DelRevQueue();
  FConnect->RevMsg(26, message.substr(1));  // as a table game hands it over
  EXPECT_EQ(amounts, (std::vector<int32_t>{1500, 1500}));
}

TEST_F(ReceiveLoop, PeerReadsTheClientsMessagesAndTheClientQueuesAgainAfterADisconnect) {
  testsupport::GameServerPeer peer;
  reconnectPort = peer.Port();
  link->Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  FConnect->Sources.AccountText = [] { return std::string("player01"); };  // the account box
  FCtrl->SavedPassword = TFCtrl::XorStream("secret", protocol_keys::kPasswordKey);
  FConnect->Sources.ItemCheckValue = [] { return 123456; };
  FConnect->SedMsg(1, 1);
  FConnect->Sources.NumberQuizDigits = [] { return std::array<uint8_t, 2>{2, 5}; };
  FConnect->SedMsg(16, 1);
  for (int i = 0; i < 2; ++i) {
    clock.Advance(TGameLink::kSendIntervalMs);
    link->CY_DelSedQueue();
  }
  ASSERT_TRUE(peer.WaitForPayloads(2));
  const auto login = testsupport::ReadLogin(peer.Payloads()[0]);
  ASSERT_TRUE(login.valid);
  EXPECT_EQ(login.account, "player01");
  EXPECT_EQ(login.tag, "kv");
  EXPECT_EQ(login.password, "secret");
  EXPECT_EQ(login.itemCheck, 123456);
  EXPECT_EQ(testsupport::ReadQuizAnswer(peer.Payloads()[1]), 2);

  // Once the gate is open it stays open: after the link drops, messages are queued again.
  link->ClientSocket1Disconnect();
  EXPECT_TRUE(link->SedQueue.empty());
  FConnect->SedMsg(93, 1);
  EXPECT_EQ(link->SedQueue.size(), 1u);
}

}  // namespace
