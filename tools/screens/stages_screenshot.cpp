// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on the sample world map 2000, over which clouds drift. The
// server then marks the station missions done, says the player stands at station 1 (23/139) and
// opens the relay-station window (23/140), which lists the two other known stations with their fees;
// the player picks the first and travels: the client sends 23/87 with that station. Grabs what the X
// server shows with the window open. Meant to run under Xvfb (see stages.sh). Exits with 1 when any
// of that does not happen.
// Usage: stages_screenshot <sample folder> <out.png>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/Player.h"
#include "map/CC_SelectText.h"
#include "map/CC_StageForm.h"
#include "map/Se_CloudManage.h"
#include "platform/Platform.h"
#include "render/FigureServices.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kWorldMap = 2000;
constexpr uint16_t kX = 1200, kY = 1000;

bool SentTravel(const testsupport::GameServerPeer& Peer) {
  const auto payloads = Peer.Payloads();
  return std::any_of(payloads.begin(), payloads.end(), [](const std::string& p) {
    return p.size() >= 4 && p[0] == 23 && p[1] == 87 && p[2] == 2 && p[3] == 0;
  });
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(Player && Player->MapKind == 0, "map 2000 is a world map");
  ok &= screens::Check(figure_services::CurrentWorld().LocalMapKind == 0, "figures are drawn halved there");
  ok &= screens::Check(Se_CloudManage && Se_CloudManage->Clouds.size() == 20 &&
                           std::all_of(Se_CloudManage->Clouds.begin(), Se_CloudManage->Clouds.end(),
                                       [](const auto& c) { return c.Picture >= 0; }),
                       "twenty clouds lie over the 3200 x 2560 map");

  // 24/5: the three station missions done; 23/139 station 1; 23/140 opens the window.
  for (const char low : {'\x11', '\x12', '\x13'}) peer.SendFrame(std::string("\x18\x05") + low + "\x27\x01");
  peer.SendFrame(std::string("\x17\x8B\x01\x00", 4));
  peer.SendFrame(std::string("\x17\x8C", 2));
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return CC_StageForm && CC_StageForm->Visible; }),
      "23/140 opens the relay-station window");
  ok &= screens::Check(
      CC_StageForm && CC_StageForm->CurrentStation == 1 && CC_StageForm->StationList->LineCount() == 2,
      "stations 2 and 3 are listed; the current one and the unknown one are not");
  CC_StageForm->StationList->SelectItem(0);
  screens::RunTicks(form, client, 600);
  shot = x.Grab(kW, kH);

  Player->Gold = 5000;
  CC_StageForm->GoClicked();
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return SentTravel(peer); }),
                       "Go sends 23/87 with station 2");
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "stages_screenshot", kOwnId, kWorldMap, kX, kY, Walk);
}
