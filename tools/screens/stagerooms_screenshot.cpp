// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "challenger" (level 120, not in a team) through the test server peer, which answers
// family 98 as tools/testserver does. The status panel's stage-challenge button asks to open the
// window (98/4 with follow-up 0) and the answer opens it on the running activity "異象討伐" (the
// ended one is not listed); its card opens the stage list, stage 101's join button asks for its
// rooms (98/14), and the three rooms of the answer list open, locked, full. Esc leaves the window
// open; the rooms' leaders, three players standing nearby, show with their heads. The create
// dialog's OK makes the room (98/2 with stage 101 and option 0); the room page shows
// the challenger as leader; the start asks the challenge-count question (stage 101 is counted and
// its counter is below its limit) and OK sends 98/12, whose answer closes the window. Then the
// stage's talk line (92/30) shows in the bubble with its speaker's portrait and, driven by the
// challenger, closes after 5 s with one 92/30. Meant to run
// under Xvfb (see stagerooms.sh). Exits with 1 when any of that does not happen.
// Usage: stagerooms_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "StageRoomSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "minigames/NBTalkMsgForm.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "tables/StageDataManager.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int32_t kOwnId = testserver::kChallengerId;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kEsc = 27;

std::string folder;

void Shoot(screens::XScreen& x, TForm1& form, platform::Platform& client, const std::string& name) {
  screens::ShootScreen(x, form, client, folder.empty() ? std::string() : folder + "/" + name + ".png");
}

constexpr auto& Click = screens::ClickThenRun;
constexpr auto& Until = screens::RunUntil;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: stagerooms_screenshot <sample folder> <output folder>\n";
    return 2;
  }
  folder = argv[2];
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "stagerooms_screenshot", argv[1]);
  if (!platform) return 1;
  platform::Platform& client = *platform;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::StageRoomAnswer(payload, kOwnId)) p.SendFrame(m);
  });
  TForm1 form(client);
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = screens::EnterWorldThroughPeer(form, client, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(120));
  ok =
      ok && Until(form, client, "the challenger is level 120", [] { return Player && Player->Level == 120; });
  // The rooms' leaders stand nearby, so the list shows their heads, levels and names.
  const testserver::Crowd leaders(3, kMap, kX, kY);
  for (const std::string& m : leaders.Arrivals()) peer.SendFrame(m);
  ok = ok && Until(form, client, "the three room leaders arrive",
                   [] { return HumManage && HumManage->FindHumanSlot(2003) > 0; });
  ok = ok && screens::Check(PartyRoomForm && PartyRoomManager && MainStatus, "the stage challenge is built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), folder + "/stagerooms-failed.png");
  TPartyRoomForm& w = *PartyRoomForm;

  // The status panel's stage-challenge button (menu command 15).
  Click(form, client, *MainStatus->Buttons[15]);
  ok &= Until(form, client, "the button asks to open the window (98/4 0)", [&] {
    return screens::Sent(peer, std::string{char(98), 4, 0});
  });
  ok &= Until(form, client, "98/4's answer opens the window on the activity choice",
              [&] { return w.Visible && w.Choice.Visible; });
  ok &= screens::Check(w.Choice.Cards[0] && w.Choice.Cards[0]->Id == 1 && !w.Choice.Cards[1],
                       "only the running activity is a card");
  screens::Key(form, kEsc);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(w.Visible, "Esc leaves the window open");
  Shoot(x, form, client, "stagerooms-1-choice");

  Click(form, client, *w.Choice.CardButtons[0]);
  ok &= Until(form, client, "the card opens the stage list", [&] { return w.Stages.Visible; });
  Shoot(x, form, client, "stagerooms-2-stages");

  Click(form, client, *w.Stages.JoinButtons[0]);
  ok &= Until(form, client, "stage 101's join asks for its rooms (98/14 1 101)", [&] {
    return screens::Sent(peer, std::string{char(98), 14, 1, 101, 0});
  });
  ok &= Until(form, client, "the answer (98/25) shows the room list", [&] { return w.Rooms.Visible; });
  const auto& e = w.Rooms.Entries;
  ok &= screens::Check(e.size() == 3 && e[0].RoomId == 73 && e[1].RoomId == 72 && e[2].RoomId == 71,
                       "the rooms list open, locked, full");
  Shoot(x, form, client, "stagerooms-3-rooms");

  Click(form, client, *w.Rooms.CreateButton);
  ok &= Until(form, client, "the create dialog opens on option 0",
              [] { return CreateRoomAskForm->Visible && CreateRoomAskForm->Chosen[0] == 1; });
  Shoot(x, form, client, "stagerooms-4-create");
  Click(form, client, *CreateRoomAskForm->OkButton);
  ok &= Until(form, client, "OK creates the room of stage 101 (98/2 1 101 0)", [&] {
    return screens::Sent(peer, std::string{char(98), 2, 1, 0, 101, 0, 0});
  });
  ok &= Until(form, client, "98/24, 98/21 and 98/2 show the room page with the challenger as leader", [&] {
    return w.Room.Visible && PartyRoomManager->Room.RoomId == 77 && PartyRoomManager->IsLeader() &&
           PartyRoomManager->Slots[0].PlayerId == kOwnId;
  });
  Shoot(x, form, client, "stagerooms-5-room");

  Click(form, client, *w.Room.StartButton);
  ok &= Until(form, client, "the start asks the challenge-count question",
              [] { return RoomAskForm->Visible && !RoomAskForm->Lines[1].empty(); });
  Shoot(x, form, client, "stagerooms-6-start");
  Click(form, client, *RoomAskForm->OkButton);
  ok &= Until(form, client, "OK sends 98/12", [&] { return screens::Sent(peer, std::string{char(98), 12}); });
  ok &= Until(form, client, "98/12's answer closes the window", [&] { return !w.Visible; });

  // The stage's scripted talk, driven by the challenger: the bubble with the speaker's portrait, then 92/30
  // once after 5 s.
  peer.SendFrame(testserver::BossTalk(kOwnId, 7, 1));
  ok &= Until(form, client, "92/30 shows line 1 of stage 7 with its speaker",
              [] { return NBTalkMsgForm && NBTalkMsgForm->Visible && NBTalkMsgForm->Speaker.Id == 25018; });
  Shoot(x, form, client, "stagerooms-7-talk");
  ok &= screens::Check(screens::RunTicks(form, client, 7000, [] { return !NBTalkMsgForm->Visible; }),
                       "the driving bubble closes after 5 s");
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(screens::SentCount(peer, 92, 30) == 1, "and sends 92/30 once");
  return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), folder + "/stagerooms-8-started.png");
}
