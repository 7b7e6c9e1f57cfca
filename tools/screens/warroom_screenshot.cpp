// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "warrior" through the test server peer, which answers family 92 as tools/testserver
// does. The server's 92/9 opens the war-field room list; its refresh asks for the wars (92/1) and
// the answer lists two (92/7), the crowd's first player standing nearby names the second. Creating
// a war on the first battlefield sends 92/2 with battlefield 1 and an empty name; the answer opens
// the war-field room with the warrior as leader on side 1 and the rival on side 2, the rows beyond
// the battlefield's six places of side 1 masked; while it is open the list refuses its buttons. The
// start sends 92/3 with the war id; the answer closes both windows without 92/6, the countdown
// shows 1:29:59 and the stage's talk line shows in the bubble with its speaker's portrait, which
// closes after 5 s with one 92/30. The war's end (92/10 result 3) hides the countdown. Meant to run
// under Xvfb (see warroom.sh). Exits with 1 when any of that does not happen.
// Usage: warroom_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "StageRoomSteps.h"
#include "WalkInput.h"
#include "WarRoomSteps.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "minigames/NBTalkMsgForm.h"
#include "minigames/ZW_TimeCountDownForm.h"
#include "minigames/ZW_WarFieldForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "missions/ActivityHooks.h"
#include "net/PayloadCodec.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

using C = TPayloadCodec;

constexpr int kW = 1024, kH = 768;
constexpr int32_t kOwnId = testserver::kWarriorId;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

std::string folder;

double ServerNow() {
  return ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
}

void Shoot(screens::XScreen& x, TForm1& form, platform::Platform& client, const std::string& name) {
  screens::ShootScreen(x, form, client, folder.empty() ? std::string() : folder + "/" + name + ".png");
}

constexpr auto& Click = screens::ClickThenRun;
constexpr auto& Until = screens::RunUntil;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: warroom_screenshot <sample folder> <output folder>\n";
    return 2;
  }
  folder = argv[2];
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "warroom_screenshot", argv[1]);
  if (!platform) return 1;
  platform::Platform& client = *platform;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::WarRoomAnswer(payload, ServerNow(), kOwnId)) p.SendFrame(m);
    if (payload.size() >= 2 && uint8_t(payload[0]) == 92 && uint8_t(payload[1]) == 30)
      p.SendFrame(testserver::BossTalkEnd());
  });
  TForm1 form(client);
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = screens::EnterWorldThroughPeer(form, client, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(30));
  ok = ok && Until(form, client, "the warrior is level 30", [] { return Player && Player->Level == 30; });
  const testserver::Crowd rival(1, kMap, kX, kY);
  for (const std::string& m : rival.Arrivals()) peer.SendFrame(m);
  ok = ok && Until(form, client, "the rival arrives",
                   [] { return HumManage && HumManage->FindHumanSlot(2001) > 0; });
  ok = ok && screens::Check(ZW_WarRoomListForm && ZW_WarFieldForm && ZW_TimeCountDownForm,
                            "the war windows are built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), folder + "/warroom-failed.png");
  TZW_WarRoomListForm& list = *ZW_WarRoomListForm;
  TZW_WarFieldForm& room = *ZW_WarFieldForm;

  peer.SendFrame(testserver::WarRoomOpen());
  ok &= Until(form, client, "92/9 opens the room list", [&] { return list.Visible; });
  Click(form, client, *list.SortButton);
  ok &= Until(form, client, "the refresh asks for the wars (92/1)", [&] {
    return screens::Sent(peer, std::string{char(92), 1});
  });
  ok &= Until(form, client, "the answer lists two wars", [&] { return list.WarList->LineCount() == 2; });
  ok &= screens::Check(list.PageText() == "01/01", "on page 01/01");
  Shoot(x, form, client, "warroom-1-list");

  Click(form, client, *list.AddButton);
  ok &= Until(form, client, "creating sends 92/2 with battlefield 1 and an empty name", [&] {
    return screens::Sent(peer, std::string{char(92), 2} + C::WriteI32(1) + C::WriteI32(0));
  });
  ok &= Until(form, client, "the answer opens the room with the warrior as leader", [&] {
    return room.Visible && room.LeaderId == kOwnId && room.Sides[1][1].PlayerId == kOwnId &&
           room.Sides[2][1].PlayerId == 2001 && room.StartButton->Visible;
  });
  ok &= screens::Check(room.SideCapacity[1] == 6 && room.MaskArea(1).Bottom > 0,
                       "rows 7..10 of side 1 are masked");
  Click(form, client, *list.JoinButton);
  ok &= screens::Check(!screens::Sent(peer, 92, 8), "the list refuses its buttons while the room is open");
  if (DialogBox) DialogBox->Hide();
  Shoot(x, form, client, "warroom-2-room");

  Click(form, client, *room.StartButton);
  ok &= Until(form, client, "the start sends 92/3 with the war id", [&] {
    return screens::Sent(peer, std::string{char(92), 3} + C::WriteI32(testserver::kWarId));
  });
  ok &= Until(form, client, "the answer closes both windows", [&] { return !room.Visible && !list.Visible; });
  ok &= screens::Check(!screens::Sent(peer, 92, 6), "without 92/6");
  ok &= Until(form, client, "the countdown shows", [] { return ZW_TimeCountDownForm->Visible; });
  ok &= Until(form, client, "92/30 shows line 1 of stage 7 with its speaker",
              [] { return NBTalkMsgForm && NBTalkMsgForm->Visible && NBTalkMsgForm->Speaker.Id == 25018; });
  screens::RunTicks(form, client, 300);
  const auto left = TZW_TimeCountDownForm::Split(ZW_TimeCountDownForm->Remaining(ServerNow()));
  ok &= screens::Check(left.Hours == 1 && left.Minutes == 29 && left.Seconds == 59,
                       "the countdown reads 1:29:59");
  Shoot(x, form, client, "warroom-3-talk");
  ok &= screens::Check(screens::RunTicks(form, client, 7000, [] { return !NBTalkMsgForm->Visible; }),
                       "the driving bubble closes after 5 s");
  Shoot(x, form, client, "warroom-4-countdown");
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(screens::SentCount(peer, 92, 30) == 1, "and sends 92/30 once");
  ZW_TimeCountDownForm->Hide();
  ok &= screens::Check(ZW_TimeCountDownForm->Visible, "the countdown stays on any other hiding");
  peer.SendFrame(testserver::WarEnded());
  ok &= Until(form, client, "the war's end (92/10 3) hides the countdown",
              [] { return !ZW_TimeCountDownForm->Visible; });
  return screens::FinishPeerShot(form, ok, x.Grab(kW, kH),
                                 ok ? "/tmp/warroom-ended.png" : folder + "/warroom-failed.png");
}
