// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives the season pass at world entry
// (95/4: pass 7 in period 1; 8/10: 150 pass points, score 60, missions' counter 5), the switch block
// with the pass switches on and a level of 35. The status panel's pass button asks for the pass
// (95/4 with 1) and the answer opens it on page 1 at level 2 with the free rewards of levels 1 and 2
// claimable; level 2's take-out sends 95/2 and the answer (8/11, 95/2) shows it taken (first shot).
// The buy button opens the purchase window (second shot). The missions tab lists period 1's
// missions, the claimable first, and the score track; the first mission's take-out sends 95/3 and
// the answer shows it taken (third shot). Meant to run under Xvfb (see season.sh); exits with 1 when
// a step fails.
// Usage: season_screenshot <sample folder> <pass.png> <buy.png> <missions.png>
#include <iostream>
#include <string>
#include <vector>

#include "PassSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "missions/PassBuyUI.h"
#include "missions/PassDocUI.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gBuyShot, gMissionsShot;

void RestMouse(TForm1& form, platform::Platform& client) {
  screens::Mouse(form, platform::EventKind::MouseMove, kW - 5, kH - 5);
  screens::RunTicks(form, client, 400);
}

bool MissionsPage(screens::XScreen& x, TForm1& form, platform::Platform& client,
                  testsupport::GameServerPeer& peer) {
  bool ok = true;
  TPassDocUI& w = *PassDocUI;
  ok &= screens::Check(w.Tabs[1]->Visible, "with a pass and a period the missions tab is offered");
  if (!ok) return false;
  screens::ClickOn(form, client, *w.Tabs[1]);
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000,
                        [&] {
                          return w.Page == 2 && w.Rows[0].Filled && w.Rows[2].Filled &&
                                 w.Rows[0].State == 1 && w.Rows[2].State == 0;
                        }),
      "the missions tab lists period 1's missions, the two claimable before the one in progress");
  ok &= screens::Check(w.Steps[0].State == 1 && w.Steps[1].State == 0,
                       "the score 60 reaches the first score step of 50, not the second of 100");
  if (!ok) return false;
  screens::ClickOn(form, client, *w.Rows[0].TakeOutButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          return screens::Sent(peer, std::string{char(95), 3, 7, 0, 0, 0, 1, 1, 0, 0, 0});
                        }),
      "the first mission's take-out sends 95/3 with pass 7, period 1 and mission 1");
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           for (const TPassMission& r : w.Rows)
                                             if (r.Filled && r.MissionNo == 1) return r.State == 2;
                                           return false;
                                         }),
                       "the answer (8/11, 95/3) shows mission 1 taken");
  RestMouse(form, client);
  ok &= screens::Save(gMissionsShot, x.Grab(kW, kH), kW, kH);
  return ok;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::PassAnswer(payload)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::WalkerPass()) peer.SendFrame(m);
  peer.SendFrame(testserver::PassSwitches());
  peer.SendFrame(testserver::StatsRecord(35));
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [] {
                          return PassId == testserver::kPassId && PassPeriod == 1 && Player->Level == 35 &&
                                 Player->RoleCountValues[testserver::kPassPointsCounter] == 150;
                        }),
      "95/4, 8/10 and the record give pass 7 in period 1, 150 points and level 35");
  screens::RunTicks(form, client, 300);
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  ok &=
      screens::Check(MainStatus && MainStatus->Buttons[14]->Visible, "the status panel has its pass button");
  if (!ok) return shot;
  screens::ClickOn(form, client, *MainStatus->Buttons[14]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(peer, std::string{char(95), 4, 1});
                                         }),
                       "the pass button asks for the pass (95/4 with 1)");
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return PassDocUI && PassDocUI->Visible; }),
                       "the answer (95/4 with action 1) opens the pass window");
  if (!ok) return shot;
  TPassDocUI& w = *PassDocUI;
  uint8_t level = 0;
  uint16_t rest = 0;
  ok &= screens::Check(w.PassLevel(level, rest) && level == 2 && rest == 50,
                       "150 points make level 2 and 50 more");
  ok &= screens::Check(
      w.FreeSlots[0].State == 1 && w.FreeSlots[1].State == 1 && w.FreeSlots[2].State == 0 &&
          w.BoughtSlots[1].Locked,
      "the free rewards of levels 1 and 2 are claimable, level 3's not, the bought track locked");
  if (!ok) return shot;
  screens::ClickOn(form, client, *w.FreeSlots[1].TakeOutButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          return screens::Sent(peer, std::string{char(95), 2, 7, 0, 0, 0, 2, 0});
                        }),
      "level 2's take-out sends 95/2 with pass 7 and level 2");
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return w.FreeSlots[1].State == 2; }),
                       "the answer (8/11, 95/2) shows level 2's free reward taken");
  RestMouse(form, client);
  shot = x.Grab(kW, kH);

  screens::ClickOn(form, client, *w.BuyButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return PassBuyUI && PassBuyUI->Visible; }),
                       "the buy button opens the purchase window");
  RestMouse(form, client);
  ok &= screens::Save(gBuyShot, x.Grab(kW, kH), kW, kH);
  if (PassBuyUI) screens::ClickOn(form, client, *PassBuyUI->CancelButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !PassBuyUI->Visible; }),
                       "its cancel button closes it");
  ok &= MissionsPage(x, form, client, peer);
  return shot;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: season_screenshot <sample folder> <pass.png> <buy.png> <missions.png>\n";
    return 2;
  }
  gBuyShot = argv[3];
  gMissionsShot = argv[4];
  return screens::RunWorldShot(argc, argv, "season_screenshot", kOwnId, kMap, kX, kY, Walk);
}
