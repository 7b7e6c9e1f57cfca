// Short replies the client handles itself, through the test server peer: in the world the walk
// plays the server's side only and sends
//   53/10  "玩家已有該武將" shows in the message box;
//   23/25  "該物品暫時無法撿取" shows in the message box;
//   53/11  "死亡保護回城(二十分鐘內死亡三次)" is added to the chat log.
// Under X (DISPLAY set) it also writes <out>-owned.png, <out>-pickup.png and <out>-chat.png; ctest
// runs it on SDL's dummy driver.
// Usage: world_replies_walk <sample folder> [<out.png>]
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "NoticeSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/Form1.h"
#include "shell/ft_Agree.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;

bool ChatShows(const std::string& Big5) {
  if (!TalkMsgForm || !TalkMsgForm->Visible) return false;
  for (const Tse_MsgData& line : TalkMsgForm->Messages())
    if (line.Text.find(Big5) != std::string::npos) return true;
  return false;
}

class Walk : public screens::PeerSteps {
 public:
  using PeerSteps::PeerSteps;

  void Run() {
    if (!Check(screens::EnterWorldThroughPeer(f_, c_, peer_, kOwnId, kMap, kX, kY), "in the world")) return;
    SettleInWorld(1500, true, "the agreement is accepted");

    const std::string owned = B5("玩家已有該武將");
    peer_.SendFrame(testserver::GeneralOwned());
    if (Until(
            2000, [&] { return screens::NoticeShows(owned); }, "53/10 shows its text in the message box"))
      Shot("-owned", 300);

    const std::string pickUp = B5("該物品暫時無法撿取");
    peer_.SendFrame(testserver::PickUpRefused());
    if (Until(
            2000, [&] { return screens::NoticeShows(pickUp); }, "23/25 shows its text in the message box"))
      Shot("-pickup", 300);

    const std::string returned = B5("死亡保護回城(二十分鐘內死亡三次)");
    peer_.SendFrame(testserver::DeathProtection());
    if (Until(
            2000, [&] { return ChatShows(returned); }, "53/11 adds its line to the chat log"))
      Shot("-chat", 300);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: world_replies_walk <sample folder> [<out.png>]\n";
    return 2;
  }
  return screens::RunPeerCase("world_replies_walk", argv[1], "", argc > 2 ? argv[2] : "",
                              [](screens::XScreen& x, TForm1& form, platform::Platform& client,
                                 testsupport::GameServerPeer& peer, const std::string& out) {
                                Walk walk(x, form, client, peer, out);
                                walk.Run();
                                return walk.Ok;
                              });
}
