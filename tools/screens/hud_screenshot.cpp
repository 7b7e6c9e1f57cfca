// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer and shows the HUD frame: the status panel with the
// player's level, bars, scene and coordinates, and the server name under the mouse; then the
// server opens a fight and the panel slides out of the screen. Grabs what the X server shows at
// both points. Exits with 1 when any of that does not happen. Meant to run under Xvfb (see hud.sh).
// Usage: hud_screenshot <sample folder> <world.png> <fight.png>
#include <iostream>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/Se_MainStatus.h"
#include "login/LoginSeams.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: hud_screenshot <sample folder> <world.png> <fight.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "hud_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  // The server list's choice names the server the panel shows.
  if (LoginSeams.SetServerName) LoginSeams.SetServerName("KV9-1");
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(20));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return MainStatus && MainStatus->Visible; }),
      "the world entry shows the status panel");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return MainStatus && !MainStatus->CoordinatesLine->GetText().empty(); }),
      "the panel shows the coordinates");
  ok &=
      screens::Check(MainStatus && MainStatus->ServerLineText == "KV9-1", "the panel keeps the server name");
  for (int i = 0; i < 5; ++i) {
    screens::Mouse(form, platform::EventKind::MouseMove, 200, 30);
    screens::RunTicks(form, *platform, 40);
  }
  screens::RunTicks(form, *platform, 300);
  const std::vector<uint16_t> world = x.Grab(1024, 768);
  peer.SendFrame(testserver::FightStart(kOwnId, 101, testserver::SampleEnemies()));
  peer.SendFrame(testserver::FightKind(1, 0));
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return FightField != nullptr; }),
                       "the server's 11/250 opens the field");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return MainStatus && MainStatus->SlideFrame == 15 && MainStatus->X == -328; }),
      "the panel slides out for the fight");
  ok &= screens::Check(MainStatus && MainStatus->X == -328 && MainStatus->LayoutFlag == 1,
                       "the panel stands out of the screen in the fight layout (X " +
                           std::to_string(MainStatus ? MainStatus->X : 0) + ", layout " +
                           std::to_string(MainStatus ? MainStatus->LayoutFlag : 0) + ")");
  screens::RunTicks(form, *platform, 400);
  const std::vector<uint16_t> fight = x.Grab(1024, 768);
  ok &= screens::Save(argv[2], world, 1024, 768);
  form.CloseConfirmed = true;  // nobody answers the closing question here
  return screens::FinishPeerShot(form, ok, fight, argv[3]);
}
