// Logs in through the game server peer, enters the world on map 1002 with a crowd of 30 other
// players and a few ground items, logs out as a player does (the options' logout, which closes the
// connection and goes back to the server list), logs in again through a second connection and
// enters the world again: no figure, world entry or ground item of the first world is left.
// It needs no display: SDL's dummy driver does (ctest runs it so).
// Usage: relog_walk <sample folder>
#include <iostream>
#include <string>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/CY_OptionForm.h"
#include "items/GdThing.h"
#include "items/GdThingManage.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"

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

// 23/3: item Id lies on the ground at (X, Y).
std::string GroundItem(uint16_t Id, uint16_t X, uint16_t Y) {
  std::string m{char(23), char(3)};
  for (uint16_t v : {Id, X, Y}) m += {char(v), char(v >> 8)};
  return m + '\1';
}

// Figures, world entries and index entries of the crowd that are still known.
int CrowdLeft(const testserver::Crowd& crowd) {
  int n = 0;
  for (const auto& m : crowd.Members)
    n += (HumManage->FindHumanSlot(m.Id) != 0) + (WHumManage->FindWorldSlot(m.Id) != 0);
  return n;
}

// As a player logs out: the options (Ctrl+O), their logout button, OK on the question; the client
// closes the link and goes back to the server list.
bool LogOut(TForm1& form, platform::Platform& client) {
  screens::Key(form, 'O', platform::ssCtrl);
  if (!screens::RunUntil(form, client, "Ctrl+O opens the options",
                         [] { return CY_OptionForm && CY_OptionForm->Visible; }))
    return false;
  screens::ClickThenRun(form, client, *CY_OptionForm->ActionButtons[8]);
  if (!screens::RunUntil(form, client, "the logout asks",
                         [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; }))
    return false;
  screens::ClickThenRun(form, client, *DialogBox->OkButton);
  return screens::RunUntil(form, client, "the logout shows the server list",
                           [] { return Se_SelectServer && Se_SelectServer->Visible; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: relog_walk <sample folder>\n";
    return 2;
  }
  return screens::RunPeerCase(
      "relog_walk", argv[1], "", "",
      [](screens::XScreen&, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
         const std::string&) {
        testserver::Crowd crowd(30, kMap, kX, kY);
        bool ok = screens::EnterWorldThroughPeer(form, client, peer, 1001, kMap, kX, kY);
        for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
        ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return FiguresOnMap() == 30; }),
                             "30 players appear");
        for (uint16_t x : {kX + 1, kX + 40, kX + 254}) peer.SendFrame(GroundItem(1, x, kY));
        ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return GroundItems() == 3; }),
                             "three items lie on the ground");

        ok &= LogOut(form, client);
        ok &=
            screens::Check(!FCtrl->InWorld && FCtrl->Connected == 0, "back at the login, the socket closed");
        ok &= screens::Check(FiguresOnMap() == 0 && CrowdLeft(crowd) == 0, "no figure of the crowd is left");
        ok &= screens::Check(GroundItems() == 0, "no ground item is left");
        screens::RunTicks(form, client, 300);

        ok &= screens::EnterWorldThroughPeer(form, client, peer, 1002, kMap, kX + 40, kY);
        screens::RunTicks(form, client, 500);
        ok &= screens::Check(Player && Player->Id == 1002, "the second login is the new character");
        ok &= screens::Check(FiguresOnMap() == 0 && CrowdLeft(crowd) == 0,
                             "the second world shows none of the first world's players");
        ok &= screens::Check(GroundItems() == 0, "nor its ground items");
        return ok;
      });
}
