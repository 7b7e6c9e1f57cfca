// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002; gives the local player a companion general,
// holds the Right arrow key on the X server and lets the player walk to the keyboard targets with
// the general trailing on its follow trail. Grabs what the X server shows. Meant to run under Xvfb
// (see generals.sh). Exits with 1 when any of that does not happen.
// Usage: generals_screenshot <sample folder> <out.png>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "GeneralsKeys.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "text/PngWriter.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;

// A general of the sample folder's one-piece bodies, on the local player's first trail point.
void GiveGeneral() {
  Player->Generals[1] = std::make_unique<TFollowNpc>(1901);
  TFollowNpc& g = *Player->Generals[1];
  g.Id = 7001;
  g.Present = 1;
  g.Order = 1;
  g.BodySet = 0;
  g.BodyId = 3;  // figure 1003 of "001"
  g.MapKind = Player->MapKind;
  g.Name = B5("關平");
  g.Speed = Player->Speed;
  Player->PlaceGeneralsAround(Player->MapX, Player->MapY);
  Player->SetMapPos(Player->MapX, Player->MapY);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: generals_screenshot <sample folder> <out.png>\n";
    return 2;
  }
  screens::XScreen x;
  screens::XKeys keys;
  auto platform = screens::OpenClient(x, "generals_screenshot", argv[1]);
  if (!platform || !keys.Ok()) return 1;
  std::vector<uint16_t> shot;
  bool ok = true;
  {
    testsupport::GameServerPeer peer;
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);

    // The roster messages that bring generals come later; the general is given directly.
    GiveGeneral();
    keys.Focus();
    screens::RunTicks(form, *platform, 300);
    const int32_t fromX = Player->MapX;
    keys.Right(true);
    ok &=
        screens::Check(screens::RunTicks(form, *platform, 4000, [&] { return Player->MapX >= fromX + 160; }),
                       "the Right key walks the player to keyboard targets");
    keys.Right(false);
    screens::RunTicks(form, *platform, 400);
    const TFollowNpc& g = *Player->Generals[1];
    ok &= screens::Check(g.MapX > fromX && g.MapX < Player->MapX, "the general trails behind it");
    shot = x.Grab(kW, kH);
    return screens::FinishPeerShot(form, ok, shot, argv[2]);
  }
}
