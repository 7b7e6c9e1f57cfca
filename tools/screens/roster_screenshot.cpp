// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer, which answers the roster's requests as
// tools/testserver does, and receives one general (15/8: 關平 of NPC level 18 beside the walker's
// 20, and his maxima through 8/2). Ctrl+T opens the generals roster; its fight button sends 19/1 with the
// general's id and the server's 19/1 makes it the fighting general, latched in its row (first shot). The
// server's next fight (11/250) places the general beside the player (second shot). Meant to run under Xvfb
// (see roster.sh); exits with 1 when a step fails. Usage: roster_screenshot <sample folder> <roster.png>
// <roster-fight.png>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "StatusSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/Se_TeamForm.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gFightShot;

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  auto steps = std::make_shared<testserver::StatusSteps>(kOwnId);
  peer.SetOnPayload([steps](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : steps->Answer(payload)) p.SendFrame(m);
  });
  peer.SendFrame(testserver::StatsRecord(20));
  peer.SendFrame(testserver::GeneralRecord(1, testserver::kGeneralNpc, 18, B5("關平")));
  for (const std::string& m : testserver::GeneralMaxima(1, 300, 80)) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return Player && Player->FindGeneralByOrder(1) == 1; }),
      "15/8 gives the walker his general");
  screens::Key(form, 'T', platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return Se_TeamForm && Se_TeamForm->Visible; }),
      "Ctrl+T opens the roster");
  if (!ok) return x.Grab(kW, kH);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(Se_TeamForm->RowButtons[1]->Visible && Se_TeamForm->RowButtons[9]->Visible,
                       "a class-1 general's row has its fight and dismiss buttons");
  const TPoint at = Se_TeamForm->RowButtons[1]->GetAbsolutePos();
  screens::Click(form, client, at.X + 20, at.Y + 12);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          return screens::Sent(
                              peer, std::string{char(19), char(1), char(testserver::kGeneralNpc), 0, 0, 0});
                        }),
      "the fight button sends 19/1 with the general's id");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return Player->FightingGeneralId == testserver::kGeneralNpc &&
                                                  Se_TeamForm->RowLatches[1] == 1;
                                         }),
                       "the server's 19/1 makes it the fighting general");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, client, 400);
  std::vector<uint16_t> rosterShot = x.Grab(kW, kH);

  // The server puts the fighting general beside the player in the next fight.
  Se_TeamForm->Hide();
  const testserver::Fighter general{1, 4, testserver::kGeneralNpc, 2, 2, kOwnId, 300, 300, 18, 80, 80};
  peer.SendFrame(testserver::FightStart(kOwnId, 101, testserver::SampleEnemies(), {general}));
  peer.SendFrame(testserver::FightKind(1, 0));
  ok &= screens::Check(screens::RunTicks(form, client, 4000,
                                         [] {
                                           if (!FightField) return false;
                                           const uint8_t slot =
                                               FightField->FindFighter(testserver::kGeneralNpc, 4);
                                           return slot != 0 && FightField->Fighter(slot).OwnerId == kOwnId;
                                         }),
                       "the next fight places the general at the player's side");
  screens::RunTicks(form, client, 2500);
  ok &= screens::Save(gFightShot, x.Grab(kW, kH), kW, kH);
  return rosterShot;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: roster_screenshot <sample folder> <roster.png> <roster-fight.png>\n";
    return 2;
  }
  gFightShot = argv[3];
  return screens::RunWorldShot(argc, argv, "roster_screenshot", kOwnId, kMap, kX, kY, Walk);
}
