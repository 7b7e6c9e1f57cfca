// Notices that wait for the right moment, through the test server peer; the walk plays the
// server's side only, one case a fresh client:
//   tip    a 71/1 that arrives before the own record is kept; entering the world shows the help
//          page that leads to the legal-name form;
//   money  while the bank money window is open, 26/2 shows no "減少 5金"; once the player closes
//          the window with Esc, the next 26/2 does.
// Under X (DISPLAY set) it also writes <out>-<case>.png; ctest runs it on SDL's dummy driver.
// Usage: world_notices_walk <sample folder> <case> [<out.png>]
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "items/SM_BankMoneyForm.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "login/Se_Undeviating.h"
#include "map/Map.h"
#include "missions/SM_OnLineTip.h"
#include "net/FConnect.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ft_Agree.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;

// 26/1 (gain) or 26/2 (loss) of Amount money.
std::string Money(uint8_t Sub, int32_t Amount) {
  std::string m{char(26), char(Sub)};
  for (int i = 0; i < 4; ++i) m += char(uint32_t(Amount) >> (8 * i));
  return m + '\0';
}

class Walk : public screens::PeerSteps {
 public:
  using PeerSteps::PeerSteps;

  void Tip() {
    if (!Check(screens::ConnectToPeer(f_, c_, peer_), "tip: the game server greets")) return;
    if (!Check(screens::LogInThroughPeer(f_, c_, peer_, kOwnId), "tip: the login is accepted")) return;
    peer_.SendFrame(std::string{char(71), char(1)});
    if (!Until(
            2000, [] { return FCtrl->NoticePending == 1; }, "tip: 71/1 outside the world waits"))
      return;
    Check(!SM_OnLineTip->Visible, "tip: nothing shows before the world");
    peer_.SendFrame(testserver::OwnRecord(kOwnId, kMap, kX, kY, "Tester"));
    peer_.SendFrame(testserver::SceneReady());
    if (!Until(
            5000, [] { return FCtrl->InWorld && Map && Map->MapWidth > 0; },
            "tip: the own record enters the world"))
      return;
    // The agreement was accepted on the way in; the help page comes up over the world.
    SettleInWorld(1500, false, "the agreement is accepted");
    Until(
        3000, [] { return SM_OnLineTip->Visible && SM_OnLineTip->ReturnForm == Se_Undeviating.get(); },
        "tip: the world shows the help page that leads to the legal-name form");
    Check(FCtrl->NoticePending == 0, "tip: the waiting notice is used up");
    Shot("-tip");
  }

  void MoneyWindow() {
    if (!Check(screens::EnterWorldThroughPeer(f_, c_, peer_, kOwnId, kMap, kX, kY), "money: in the world"))
      return;
    SettleInWorld(1500, true, "the agreement is accepted");
    const std::string loss = B5("減少 ") + "5" + B5("金");
    peer_.SendFrame(std::string{char(30), char(15), char(0)});
    if (!Until(
            2000, [] { return SM_BankMoneyForm && SM_BankMoneyForm->Visible; },
            "money: 30/15 opens the bank money window"))
      return;
    peer_.SendFrame(Money(1, 100));
    peer_.SendFrame(Money(2, 5));
    Ticks(800);
    Check(!screens::NoticeShows(loss), "money: behind the bank money window 26/2 shows no notice");
    screens::Key(f_, platform::VK_ESCAPE);
    if (!Until(
            1000, [] { return !SM_BankMoneyForm->Visible; }, "money: Esc closes the bank money window"))
      return;
    peer_.SendFrame(Money(2, 5));
    Until(
        2000, [&] { return screens::NoticeShows(loss); },
        "money: with the window closed 26/2 shows its notice");
    Shot("-money");
  }
};

}  // namespace

int main(int argc, char** argv) {
  return screens::RunPeerCases<Walk>(argc, argv, "world_notices_walk",
                                     {{"tip", &Walk::Tip}, {"money", &Walk::MoneyWindow}});
}
