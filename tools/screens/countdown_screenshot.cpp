// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer, and the server gives the walker two timed missions (24/1,
// 24/9): 10006 with ten hours and 10002, the later, with a hundred. The countdown shows 10002's
// three-digit hours; its list opens with the hover bar on the row under the mouse (first shot); a
// click on the other row shows 10006's two-digit hours (second shot). Exits with 1 when any of that
// does not happen. Meant to run under Xvfb (see countdown.sh).
// Usage: countdown_screenshot <sample folder> <list.png> <hours.png>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "MissionSteps.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "hud/SM_MissionCountDownPanel.h"
#include "hud/SM_SelectText.h"
#include "hud/SM_SysTemBar.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gHoursShot;

double Now() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return 25569.0 + seconds / 86400.0;
}

TSM_MissionCountDownPanel* Panel() {
  return SM_SysTemBar ? SM_SysTemBar->Countdown : nullptr;
}

uint16_t ShownMission() {
  const TSM_MissionCountDownPanel* p = Panel();
  const int32_t e = p ? p->ShownEntry() : 0;
  return e && MissionCountdownHooks.SlotMission ? MissionCountdownHooks.SlotMission(p->EntrySlots[size_t(e)])
                                                : 0;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  const double now = Now();
  peer.SendFrame(testserver::MissionAdded(10006));
  peer.SendFrame(testserver::MissionClock(10006, 660, now - 1.0 / 1440));
  peer.SendFrame(testserver::MissionAdded(10002));
  peer.SendFrame(testserver::MissionClock(10002, 6060, now));
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           const TSM_MissionCountDownPanel* p = Panel();
                                           return p && p->Visible && p->List->LineCount() == 2;
                                         }),
                       "24/1 and 24/9 list two timed missions in the countdown");
  ok &= screens::Check(ShownMission() == 10002, "the later one shows: a hundred hours");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  if (Panel()) screens::ClickOn(form, client, *Panel()->ExpandButton);
  ok &=
      screens::Check(screens::RunTicks(form, client, 2000, [] { return Panel() && Panel()->List->Visible; }),
                     "the expand button opens the list");
  if (Panel()) {
    const TPoint at = Panel()->List->GetAbsolutePos();
    for (int i = 0; i < 5; ++i) {
      screens::Mouse(form, platform::EventKind::MouseMove, at.X + 60, at.Y + 46 + 20);
      screens::RunTicks(form, client, 40);
    }
  }
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return Panel()->List->HoverRow == 1; }),
                       "the mouse over the second row makes it the hovered row");
  screens::RunTicks(form, client, 300);
  const std::vector<uint16_t> list = x.Grab(kW, kH);
  screens::Click(form, client, Panel()->List->GetAbsolutePos().X + 60,
                 Panel()->List->GetAbsolutePos().Y + 20);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] { return ShownMission() == 10006 && !Panel()->List->Visible; }),
                       "a click on the first row shows 10006 and closes the list");
  screens::MouseAway(form, client);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gHoursShot, x.Grab(kW, kH), kW, kH);
  return list;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: countdown_screenshot <sample folder> <list.png> <hours.png>\n";
    return 2;
  }
  gHoursShot = argv[3];
  return screens::RunWorldShot(argc, argv, "countdown_screenshot", kOwnId, kMap, kX, kY, Walk);
}
