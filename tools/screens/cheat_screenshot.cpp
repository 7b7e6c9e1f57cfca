// Starts the client on the sample program folder through the real window (SDL), enters the world
// on map 1002 through the test server peer and lets auto-play fight: the server asks the client to
// load its settings (65/2), the player opens the auto-play window, ticks the wander box and starts
// auto-play (65/1 with the running flag 1 reaches the server), the server opens a fight and every
// command (50/x) comes from auto-play without input until the last enemy falls, the player wanders
// on the map again, and the server's stop with reason 1 writes its line into the log. Grabs the
// window on its fight page ("window") or on its log at the end ("log"). Exits with 1 when any of
// that does not happen. Meant to run under Xvfb (see cheat.sh, cheat_log.sh).
// Usage: cheat_screenshot <sample folder> <out.png> window|log
#include <iostream>
#include <string>
#include <vector>

#include "CheatSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightField.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

// The client's payloads of one family since Seen.
std::vector<std::string> Sent(testsupport::GameServerPeer& Peer, size_t& Seen, uint8_t Family) {
  std::vector<std::string> out;
  const std::vector<std::string> all = Peer.Payloads();
  for (; Seen < all.size(); ++Seen)
    if (!all[Seen].empty() && static_cast<uint8_t>(all[Seen][0]) == Family) out.push_back(all[Seen]);
  return out;
}

void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  screens::Click(Form, Client, at.X + Element.Width / 2, at.Y + Element.Height / 2);
  screens::RunTicks(Form, Client, 200);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (std::string(argv[3]) != "window" && std::string(argv[3]) != "log")) {
    std::cerr << "usage: cheat_screenshot <sample folder> <out.png> window|log\n";
    return 2;
  }
  const bool shootWindow = std::string(argv[3]) == "window";
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "cheat_screenshot", argv[1]);
  if (!platform) return 1;
  std::vector<uint16_t> shot;
  bool ok = true;
  {
    testsupport::GameServerPeer peer;
    testserver::FightReferee referee;
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
    peer.SendFrame(testserver::StatsRecord(20));
    screens::RunTicks(form, *platform, 300);
    ok &= screens::Check(CL_Cheat != nullptr, "the auto-play window exists");
    if (!ok) return screens::FinishPeerShot(form, ok, shot, argv[2]);
    TCL_Cheat& cheat = *CL_Cheat;
    Player->SetQuestDone(TCL_Cheat::kQuest, 1);  // the quest "製作rur" is done
    size_t seen = peer.Payloads().size();
    // No settings file yet: 65/2 writes the defaults and, while stopped, tells the server nothing.
    cheat.Settings.Bytes.fill(0);
    peer.SendFrame(std::string("\x41\x02", 2));
    ok &= screens::Check(
        screens::RunTicks(form, *platform, 2000, [&] { return cheat.Settings.Safe(8) == 30; }),
        "65/2 loads the settings: the defaults are in place");

    cheat.Show();
    screens::RunTicks(form, *platform, 200);
    ClickOn(form, *platform, *cheat.Tabs[1]);
    ClickOn(form, *platform, *cheat.FightPage->WanderBox);
    ok &= screens::Check(cheat.Settings.MapMode() == 1, "the wander box sets map mode 1");
    ClickOn(form, *platform, *cheat.StartButton);
    screens::RunTicks(form, *platform, 300);
    ok &= screens::Check(cheat.Running == 1, "the start button starts auto-play");
    bool started = false;
    for (const std::string& m : Sent(peer, seen, 65)) started |= m.size() == 24 && m[1] == 1 && m[2] == 1;
    ok &= screens::Check(started, "65/1 with the running flag 1 and the 19-byte block reaches the server");
    if (shootWindow) {
      screens::RunTicks(form, *platform, 2800);  // the start notice (2500 ms) covers the title
      shot = x.Grab(1024, 768);
    }

    for (const std::string& m : referee.Open(kOwnId, 101, testserver::SampleEnemies())) peer.SendFrame(m);
    size_t commandsSeen = seen;
    int commands = 0;
    for (int round = 0; ok && round < 12 && !referee.Over(); ++round) {
      std::vector<std::string> sent;
      const bool got = screens::RunTicks(form, *platform, 8000, [&] {
        for (const std::string& c : Sent(peer, commandsSeen, 50)) sent.push_back(c);
        return !sent.empty();
      });
      if (!screens::Check(got && sent.size() == 1, "auto-play sends the round's command without input")) {
        ok = false;
        break;
      }
      std::cout << "command: " << testserver::Hex(sent[0]) << "\n";
      ++commands;
      peer.SendFrame(referee.Answer(sent[0]));
      screens::RunTicks(form, *platform, 2500);
      peer.SendFrame(referee.NextStep());
    }
    ok &= screens::Check(referee.Over() && commands > 0, "every enemy fell to auto-play's commands");
    ok &= screens::Check(
        screens::RunTicks(form, *platform, 6000,
                          [&] { return !FightField && Player->InFight == 0 && FCtrl->HoldState == 0; }),
        "the fight ends and the map returns");
    const int32_t fromX = Player->TargetX, fromY = Player->TargetY;
    ok &= screens::Check(
        screens::RunTicks(form, *platform, 6000,
                          [&] { return Player->TargetX != fromX || Player->TargetY != fromY; }),
        "auto-play wanders on to the next point around the anchor");

    peer.SendFrame(testserver::CheatStop(1, "Wolf"));
    ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [&] { return cheat.Running == 0; }),
                         "the server's stop with reason 1 ends auto-play");
    const auto& log = cheat.StatisticsPage->Log->LogLines;
    ok &= screens::Check(!log.empty() && log.back().find(B5("玩家被 Wolf 打死 回城")) != std::string::npos,
                         "its log line names the killer");
    if (!shootWindow) {
      ClickOn(form, *platform, *cheat.Tabs[4]);
      screens::RunTicks(form, *platform, 300);
      shot = x.Grab(1024, 768);
    }
    form.CloseConfirmed = true;  // nobody answers the closing question here
    return screens::FinishPeerShot(form, ok, shot, argv[2]);
  }
}
