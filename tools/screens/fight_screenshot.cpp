// Starts the client on the sample program folder through the real window (SDL), enters the world
// on map 1002 through the test server peer and lets the server open a fight (11/250, then its kind
// 11/10): the entry transition plays, the player and three enemies stand on the field with names and
// HP bars, and the mouse over an enemy shows its three inspect lines. Grabs what the X server
// shows. Exits with 1 when any of that does not happen. Meant to run under Xvfb (see fight.sh).
// Usage: fight_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "platform/Platform.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

int Standing() {
  int n = 0;
  for (int s = 0; s < TFightField::kSlots; ++s) n += FightField->Fighter(s).Present;
  return n;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  // The inspect command is learned: the stats record of the test server's character.
  peer.SendFrame(testserver::StatsRecord(20));
  screens::RunTicks(form, client, 300);
  peer.SendFrame(testserver::FightStart(kOwnId, 101, testserver::SampleEnemies()));
  peer.SendFrame(testserver::FightKind(1, 0));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return FightField != nullptr; }),
                       "the server's 11/250 opens the field");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [&] { return form.StillShown && form.TransitionKind == 0 && FCtrl->HoldState == 0; }),
      "the entry plays and the messages flow again");
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [] { return FightField && FightField->FightKind == 1; }),
      "the fight kind arrives after the entry");
  ok &= screens::Check(FightField && Standing() == 4, "the player and three enemies stand on the field");
  ok &= screens::Check(FightField && FightField->Fighter(0).Id == kOwnId && Player->InFight == 1,
                       "the player fights from slot 0");
  if (FightField) {
    const TFightHum& enemy = FightField->Fighter(2);
    const int ex = enemy.ScreenX, ey = enemy.ScreenY - 20;
    for (int i = 0; i < 10; ++i) {
      screens::Mouse(form, platform::EventKind::MouseMove, ex, ey);
      screens::RunTicks(form, client, 50);
    }
    ok &= screens::Check(FightManage->HoverFighter.Active && FightManage->HoverFighter.Slot == 2,
                         "the mouse over an enemy hovers it");
    ok &= screens::Check(FightManage->CanInspect == 1, "the inspect lines may show");
  }
  screens::RunTicks(form, client, 400);
  shot = x.Grab(1024, 768);
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "fight_screenshot", kOwnId, kMap, kX, kY, Walk);
}
