// Logs in through the game server peer, enters the world on map 1002 with a crowd of 30 other
// players and a few ground items, goes back to the login state as the logout does
// (ResetClientToLogin with the connection closed), logs in again through a second connection and
// enters the world again: no figure, world entry or ground item of the first world is left.
// The walk puts the ground items at the indices the ground messages would fill.
// It needs no display: SDL's dummy driver does (ctest runs it so).
// Usage: relog_walk <sample folder>
#include <iostream>
#include <string>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "items/GdThing.h"
#include "items/GdThingManage.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ResetToLogin.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"

namespace {

constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;

int FiguresOnMap() {
  int n = 0;
  for (const auto& p : HumManage->Players) n += p != nullptr;
  return n;
}

// Entry 0 is the table's placeholder, never a ground item.
int GroundItems() {
  int n = 0;
  for (size_t i = 1; i < GdThingManage->Items.size(); ++i) n += GdThingManage->Items[i] != nullptr;
  return n;
}

// Figures, world entries and index entries of the crowd that are still known.
int CrowdLeft(const testserver::Crowd& crowd) {
  int n = 0;
  for (const auto& m : crowd.Members)
    n += (HumManage->FindHumanSlot(m.Id) != 0) + (WHumManage->FindWorldSlot(m.Id) != 0);
  return n;
}

// The second login: the client's side of the connection may be up before the server's accept, so
// the server's first message waits for its side.
bool EnterAgain(TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer) {
  if (!screens::ConnectToPeer(form, client, peer)) return false;
  const std::string accepted = screens::AcceptLogin(1002);
  if (!screens::RunTicks(form, client, 3000, [&] { return peer.SendFrame(accepted); }))
    return screens::Check(false, "the server accepts the second connection");
  peer.SendFrame(testserver::OwnRecord(1002, kMap, kX + 40, kY, "Tester"));
  peer.SendFrame(testserver::SceneReady());
  return screens::Check(
      screens::RunTicks(form, client, 5000, [] { return FCtrl->InWorld && Map && Map->MapWidth > 0; }),
      "in the world again");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: relog_walk <sample folder>\n";
    return 2;
  }
  auto platform = platform::CreateSdlPlatform();
  if (!platform) {
    std::cerr << "relog_walk: no SDL video\n";
    return 1;
  }
  platform->programFolder = std::string(argv[1]) + "/";
  bool ok = true;
  {
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    testserver::Crowd crowd(30, kMap, kX, kY);
    {
      testsupport::GameServerPeer first;
      ok &= screens::EnterWorldThroughPeer(form, *platform, first, 1001, kMap, kX, kY);
      for (const std::string& m : crowd.Arrivals()) first.SendFrame(m);
      ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return FiguresOnMap() == 30; }),
                           "30 players appear");
      for (uint8_t key : {1, 40, 254}) GdThingManage->Place(key)->SetItem(1, kX + key, kY);
      ok &= screens::Check(GroundItems() == 3, "three items lie on the ground");

      ResetClientToLogin(0);
      ok &= screens::Check(!FCtrl->InWorld && FCtrl->Connected == 0, "back at the login, the socket closed");
      ok &= screens::Check(FiguresOnMap() == 0 && CrowdLeft(crowd) == 0, "no figure of the crowd is left");
      ok &= screens::Check(GroundItems() == 0, "no ground item is left");
      screens::RunTicks(form, *platform, 300);
    }
    testsupport::GameServerPeer second;
    ok &= EnterAgain(form, *platform, second);
    screens::RunTicks(form, *platform, 500);
    ok &= screens::Check(Player && Player->Id == 1002, "the second login is the new character");
    ok &= screens::Check(FiguresOnMap() == 0 && CrowdLeft(crowd) == 0,
                         "the second world shows none of the first world's players");
    ok &= screens::Check(GroundItems() == 0, "nor its ground items");
    if (!ok)
      for (const std::string& line : Memo1.Lines()) std::cout << "  memo: " << line << "\n";
    SendGate = 0;
    form.Close();
  }
  return ok ? 0 : 1;
}
