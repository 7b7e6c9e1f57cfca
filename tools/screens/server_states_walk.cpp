// Server states that once stranded the player, through the test server peer; the walk plays the
// server's side only, one case a fresh client:
//   bubble  in the world a stage talk bubble of another player comes up (92/30), then the server
//           logs in another account (1/10): the client goes back to the server list, which slides
//           in and takes clicks, and a second login enters the world again;
//   inn     at the login window the inn's rest comes (31/10), then the player logs in (1/10 and
//           the own record): nothing holds the messages and the client enters the world.
// Under X (DISPLAY set) it also writes <out>-<case>.png; ctest runs it on SDL's dummy driver.
// Usage: server_states_walk <sample folder> <case> [<out.png>]
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "StageRoomSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "minigames/NBTalkMsgForm.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ft_Agree.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "trade/INNAnsForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr int32_t kOwnId = 1001, kOtherId = 1002, kSpeakerId = 2001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;
constexpr uint8_t kInnRestPause = 6;

bool InWorld() {
  return FCtrl->InWorld && Map && Map->MapWidth > 0;
}

class Walk : public screens::PeerSteps {
 public:
  using PeerSteps::PeerSteps;

  void Bubble() {
    if (!Check(screens::EnterWorldThroughPeer(f_, c_, peer_, kOwnId, kMap, kX, kY), "bubble: in the world"))
      return;
    SettleInWorld(0, true, "the agreement is accepted");
    peer_.SendFrame(testserver::BossTalk(kSpeakerId, 7, 1));
    if (!Until(
            2000, [] { return NBTalkMsgForm->Visible && Se_UIHandler->DrawOnlyStay; },
            "bubble: 92/30 shows another player's talk bubble, which hides the rest of the interface"))
      return;
    peer_.SendFrame(testsupport::LoginAccepted(kOtherId, "someone else"));
    if (!Until(
            3000, [] { return !FCtrl->InWorld && Se_SelectServer->Visible; },
            "bubble: 1/10 with another account goes back to the server list"))
      return;
    Check(!NBTalkMsgForm->Visible, "bubble: the bubble is gone");
    Check(!Se_UIHandler->DrawOnlyStay, "bubble: the interface is drawn again");
    Until(
        3000, [] { return Se_SelectServer->ShowStep >= 5; }, "bubble: the server list slides in");
    Shot("-bubble");
    Check(screens::EnterWorldThroughPeer(f_, c_, peer_, kOtherId, kMap, kX, kY),
          "bubble: the second login enters the world");
  }

  void Inn() {
    if (!Check(screens::ConnectToPeer(f_, c_, peer_), "inn: the game server greets")) return;
    peer_.SendFrame(std::string{char(31), char(10)});
    Ticks(500);
    Check(FCtrl->HoldState != kInnRestPause, "inn: 31/10 at the login window takes no inn pause");
    Check(INNAnsForm && INNAnsForm->Resting == 0, "inn: nor starts a rest");
    if (!Check(screens::LogInThroughPeer(f_, c_, peer_, kOwnId), "inn: the login is accepted")) return;
    peer_.SendFrame(testserver::OwnRecord(kOwnId, kMap, kX, kY, "Tester"));
    peer_.SendFrame(testserver::SceneReady());
    if (!Until(5000, InWorld, "inn: the login completes and enters the world")) return;
    SettleInWorld(1500, true, "the agreement is accepted");
    Check(FCtrl->HoldState == 0, "inn: nothing holds the messages in the world");
    Shot("-inn");
  }
};

}  // namespace

int main(int argc, char** argv) {
  return screens::RunPeerCases<Walk>(argc, argv, "server_states_walk",
                                     {{"bubble", &Walk::Bubble}, {"inn", &Walk::Inn}});
}
