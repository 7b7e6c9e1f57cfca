// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives his missions at world entry
// (24/6: 10001 and 10002 at step 2 with two bandits down; 24/15: dungeon 10003 solved once). Ctrl+Q
// opens the mission log with both missions; the track button of 10002 puts it into the tracker
// (first shot); the delete button and OK send 24/3 for 10002, and the server's 24/4 takes its line
// away (second shot). Meant to run under Xvfb (see missions.sh); exits with 1 when a step fails.
// Usage: missions_screenshot <sample folder> <log.png> <deleted.png>
#include <iostream>
#include <string>
#include <vector>

#include "MissionSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/Player.h"
#include "missions/LH_MissionForm.h"
#include "missions/SM_MissionInSpectForm.h"
#include "missions/SM_SelectList.h"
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
std::string gDeletedShot;

bool Sent(const testsupport::GameServerPeer& Peer, const std::string& Payload) {
  for (const std::string& p : Peer.Payloads())
    if (p == Payload) return true;
  return false;
}

void ClickAt(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  screens::Click(Form, Client, at.X + Element.Width / 2, at.Y + Element.Height / 2);
}

void CtrlQ(TForm1& Form) {
  platform::InputEvent e;
  e.kind = platform::EventKind::KeyDown;
  e.key = 'Q';
  e.shift = platform::ssCtrl;
  Form.HandleEvent(e);
  e.kind = platform::EventKind::KeyUp;
  Form.HandleEvent(e);
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::MissionAnswer(payload)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::WalkerMissions()) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [] { return Player->FindQuestSlot(10002) == 2 && Player->DailyCount(10003) == 1; }),
      "24/6 gives the walker two missions and 24/15 the dungeon's count");
  screens::RunTicks(form, client, 300);
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  CtrlQ(form);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return LH_MissionForm && LH_MissionForm->Visible && LH_MissionForm->List->LineCount() == 2; }),
      "Ctrl+Q opens the mission log with both missions");
  ok &= screens::Check(LH_MissionForm->List->ItemTag(0) == 10001, "the beginner mission comes first");
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(LH_MissionForm->TrackButtons[2]->Visible,
                       "10002's step has goals: it has a track button");
  ClickAt(form, client, *LH_MissionForm->TrackButtons[2]);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return SM_MissionInSpectForm->IndexOf(10002) != 0 && SM_MissionInSpectForm->Visible; }),
      "its track button puts 10002 into the tracker");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 100);
  screens::RunTicks(form, client, 400);
  std::vector<uint16_t> logShot = x.Grab(kW, kH);

  LH_MissionForm->List->SelectLine(1);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(LH_MissionForm->SelMissionId == 10002 && LH_MissionForm->DeleteButton->Visible,
                       "10002 selected shows its delete button");
  ClickAt(form, client, *LH_MissionForm->DeleteButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "the delete button asks to confirm");
  screens::RunTicks(form, client, 800);
  if (DialogBox && DialogBox->OkButton) ClickAt(form, client, *DialogBox->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] { return Sent(peer, std::string("\x18\x03\x12\x27\x02", 5)); }),
                       "OK sends 24/3 with 10002 and its step 2");
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return Player->FindQuestSlot(10002) == 0 && LH_MissionForm->List->LineCount() == 1; }),
      "the answer (24/4) takes its line away");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 100);
  screens::RunTicks(form, client, 600);
  ok &= screens::Save(gDeletedShot, x.Grab(kW, kH), kW, kH);
  return logShot;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: missions_screenshot <sample folder> <log.png> <deleted.png>\n";
    return 2;
  }
  gDeletedShot = argv[3];
  return screens::RunWorldShot(argc, argv, "missions_screenshot", kOwnId, kMap, kX, kY, Walk);
}
