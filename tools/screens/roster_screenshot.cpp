// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer, which answers the roster's requests as
// tools/testserver does, and receives one general (15/8: 關平 of NPC level 18 beside the walker's
// 20, and his maxima through 8/2). Ctrl+T opens the generals roster; its fight button sends 19/1 with the
// general's id and the server's 19/1 makes it the fighting general, latched in its row (first shot). The
// server's next fight (11/250) places the general beside the player (second shot). Before it, the
// roster's kill-count button sends 15/11, the server's kill counts (15/27) and 15/28 open the kill-count
// window, and 500 team kills typed and given send 15/9 for the general (third shot). Before the fight
// button, the city war's 19/6 marks the general fallen in his row (fourth shot) and raises him again.
// Meant to run under Xvfb (see roster.sh); exits with 1 when a step fails. Usage: roster_screenshot
// <sample folder> <roster.png> <roster-fight.png> <kill-counts.png> <roster-fallen.png>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SiegeSteps.h"
#include "StatusSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/Se_TeamForm.h"
#include "minigames/CL_FNpcExtExpForm.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gFightShot;
std::string gKillShot;
std::string gFallenShot;

void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  screens::Click(Form, Client, at.X + Element.Width / 2, at.Y + Element.Height / 2);
}

// The roster's kill-count button asks the server (15/11), whose 15/27 and 15/28 open the window with
// the team kills; 500 of them go to the general (15/9 with its slot and 500).
bool KillCounts(screens::XScreen& x, TForm1& form, platform::Platform& client,
                testsupport::GameServerPeer& peer) {
  bool ok = true;
  ClickOn(form, client, *Se_TeamForm->Foster);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(peer, std::string{char(15), char(11)});
                                         }),
                       "the kill-count button sends 15/11");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return CL_FNpcExtExpForm && CL_FNpcExtExpForm->Visible; }),
      "the server's 15/28 opens the kill-count window");
  if (!ok) return false;
  TCL_FNpcExtExpForm& w = *CL_FNpcExtExpForm;
  ok &= screens::Check(w.General == Player->General(1) && w.TeamEditor->GetText() == "900",
                       "for the general, with the 900 team kills of 15/27");
  ClickOn(form, client, *w.TeamEditor);
  for (int i = 0; i < 3; ++i) screens::Key(form, platform::VK_BACK);
  screens::Type(form, "500");
  screens::RunTicks(form, client, 200);
  ClickOn(form, client, *w.TeamOk);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [&] {
            return screens::Sent(peer, std::string{char(15), char(9), char(1), char(0xF4), char(1)});
          }),
      "OK sends 15/9 with the general's slot and 500");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gKillShot, x.Grab(kW, kH), kW, kH);
  w.Hide();
  return ok;
}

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
  // The city war's 19/6 marks the general fallen in his row, and back.
  const auto rowShows = [](const char* picture) {
    return Se_CachePicDB && Se_TeamForm->RowButtons[1]->Picture == Se_CachePicDB->FindPicture(picture);
  };
  peer.SendFrame(testserver::SiegeWar::GeneralFallen(1, true));
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return Player->FallenGenerals[1] == 1 && rowShows("btn_Dead"); }),
      "19/6 shows the general fallen in the roster");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gFallenShot, x.Grab(kW, kH), kW, kH);
  peer.SendFrame(testserver::SiegeWar::GeneralFallen(1, false));
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return Player->FallenGenerals[1] == 0 && rowShows("btn_AssignRest"); }),
      "and the next 19/6 raises him again");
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

  ok &= KillCounts(x, form, client, peer);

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
  if (argc < 6) {
    std::cerr << "usage: roster_screenshot <sample folder> <roster.png> <roster-fight.png> <kill-counts.png> "
                 "<roster-fallen.png>\n";
    return 2;
  }
  gFightShot = argv[3];
  gKillShot = argv[4];
  gFallenShot = argv[5];
  return screens::RunWorldShot(argc, argv, "roster_screenshot", kOwnId, kMap, kX, kY, Walk);
}
