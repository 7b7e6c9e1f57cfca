// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer and walks the HUD frame: the status panel with the player's
// level, bars, scene and coordinates and the server name under the mouse, the system bar and a timed
// mission's countdown; then
// the server opens a fight: the panel slides out, the strips show the fighters, the command phase
// (52/1) slides the fight command panel in, the spells button opens the skill chooser and Alt+D
// sends the defence command (50/3 with 10002); the server ends the fight and opens one the player
// watches: the panel shows the escape button alone, whose click sends 11/1 with result 3, which the
// server answers with 11/0. Grabs what the X server shows in the world, in the fight, at the
// chooser and while watching. Exits with 1 when any of that does not happen. Meant to run under
// Xvfb (see hud.sh).
// Usage: hud_screenshot <sample folder> <world.png> <fight.png> <skills.png> <watch.png>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/SM_MissionCountDownPanel.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/SkillChoosers.h"
#include "login/LoginSeams.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

bool Sent(const testsupport::GameServerPeer& Peer, const std::string& Prefix, size_t At = 0,
          const std::string& Bytes = {}) {
  for (const std::string& p : Peer.Payloads())
    if (p.rfind(Prefix, 0) == 0 && (Bytes.empty() || p.compare(At, Bytes.size(), Bytes) == 0)) return true;
  return false;
}

// 24/9 for one mission: its id, its limit in minutes and its start, now, in days since 1899-12-30.
std::string TimedMission(uint16_t Id, uint16_t Minutes) {
  const double seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const double start = 25569.0 + seconds / 86400.0;
  std::string m("\x18\x09", 2);
  m += static_cast<char>(Id & 0xFF);
  m += static_cast<char>(Id >> 8);
  m += static_cast<char>(Minutes & 0xFF);
  m += static_cast<char>(Minutes >> 8);
  char bytes[sizeof start];
  std::memcpy(bytes, &start, sizeof start);
  m.append(bytes, sizeof bytes);
  return m;
}

bool PanelIn() {
  return SM_SysTemBar && SM_SysTemBar->FightPanelOpen && SM_SysTemBar->SlideFrame == 0 &&
         SM_SysTemBar->FightPanel->Visible;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: hud_screenshot <sample folder> <world.png> <fight.png> <skills.png> <watch.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "hud_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  // The server's answer to the watcher's escape, as tools/testserver gives it.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    const std::string answer = testserver::WatchAnswer(kOwnId, payload);
    if (!answer.empty()) p.SendFrame(answer);
  });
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
  ok &= screens::Check(SM_SysTemBar && SM_SysTemBar->Visible, "and the system bar");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return MainStatus && !MainStatus->CoordinatesLine->GetText().empty(); }),
      "the panel shows the coordinates");
  ok &=
      screens::Check(MainStatus && MainStatus->ServerLineText == "KV9-1", "the panel keeps the server name");
  // A timed mission: 24/1 gives mission 10002 (kind 2, 30 minutes) and 24/9 starts its clock now,
  // so the countdown shows beside the system bar.
  peer.SendFrame(std::string("\x18\x01\x12\x27\x02", 5));
  peer.SendFrame(TimedMission(10002, 30));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return SM_SysTemBar->Countdown && SM_SysTemBar->Countdown->Visible; }),
      "24/9 shows the mission countdown");
  // The notice of the server list this walk never downloads lasts two seconds.
  screens::RunTicks(form, *platform, 2200);
  for (int i = 0; i < 5; ++i) {
    screens::Mouse(form, platform::EventKind::MouseMove, 200, 30);
    screens::RunTicks(form, *platform, 40);
  }
  screens::RunTicks(form, *platform, 300);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);
  screens::Mouse(form, platform::EventKind::MouseMove, 500, 400);

  // The fight: the panel slides out, the command phase brings the command panel in.
  peer.SendFrame(testserver::FightStart(kOwnId, 101, testserver::SampleEnemies()));
  peer.SendFrame(testserver::FightKind(1, 0));
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return FightField != nullptr; }),
                       "the server's 11/250 opens the field");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return MainStatus && MainStatus->SlideFrame == 15 && MainStatus->X == -328; }),
      "the panel slides out for the fight");
  ok &= screens::Check(MainStatus && MainStatus->LayoutFlag == 1, "the panel has its fight layout");
  screens::RunTicks(form, *platform, 400);
  peer.SendFrame(std::string{char(52), char(1)});
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, PanelIn),
                       "the command phase slides the command panel in");
  screens::RunTicks(form, *platform, 300);
  ok &= screens::Save(argv[3], x.Grab(1024, 768), 1024, 768);

  if (SM_SysTemBar) screens::ClickOn(form, *platform, *SM_SysTemBar->CommandButtons[3]);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000, [] { return MiniSkillForm && MiniSkillForm->Visible; }),
      "the spells button opens the skill chooser");
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[4], x.Grab(1024, 768), 1024, 768);

  screens::Key(form, 'D', platform::ssAlt);
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [&] {
            return Sent(peer, std::string{char(50), char(3)}, 6, std::string{char(0x12), char(0x27)});
          }),
      "Alt+D sends the defence command (50/3 with 10002)");

  // The server takes the player off the field, which ends his fight, and opens one he watches.
  peer.SendFrame(testserver::FighterLeaves(3, 2));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 5000, [] { return !FightField && Player && Player->InFight == 0; }),
      "the server's 11/1 for the player's place ends the fight");
  screens::RunTicks(form, *platform, 300);
  peer.SendFrame(testserver::WatchedFightStart(kOwnId, 101));
  peer.SendFrame(testserver::FightKind(1, 0));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 5000, [] { return FightField && Player && Player->InFight == 4; }),
      "the server opens a fight the player watches");
  ok &= screens::Check(screens::RunTicks(form, *platform, 5000, PanelIn), "the watcher's panel slides in");
  bool alone = SM_SysTemBar != nullptr;
  for (int k = 1; alone && k <= 6; ++k) alone = SM_SysTemBar->CommandButtons[size_t(k)]->Visible == (k == 5);
  ok &= screens::Check(alone && SM_SysTemBar->CommandButtons[5]->X == 61,
                       "the escape button shows alone at x 61");
  screens::RunTicks(form, *platform, 400);
  const std::vector<uint16_t> watch = x.Grab(1024, 768);
  if (SM_SysTemBar) screens::ClickOn(form, *platform, *SM_SysTemBar->CommandButtons[5]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return Sent(peer, std::string{char(11), char(1), char(3)});
                                         }),
                       "the escape click sends 11/1 with result 3");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 5000, [] { return !FightField && Player && Player->InFight == 0; }),
      "the server's 11/0 ends the watching");
  form.CloseConfirmed = true;  // nobody answers the closing question here
  return screens::FinishPeerShot(form, ok, watch, argv[5]);
}
