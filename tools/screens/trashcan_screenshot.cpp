// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the item and trash-can
// requests as tools/testserver does, receives his items and the feature switches with the trash
// can on and 5000 money, and opens the personal trash can. A press picks the elixir stack, the discard arrow
// sends 23/78 and the stack moves into the can on 23/127 and 23/9 (first shot); a double-click on it asks the
// fee, OK sends 23/79 and it comes back on 23/128, 23/8 and 26/2 (second shot). Meant to run under Xvfb (see
// trashcan.sh). Exits with 1 when any of that does not happen. Usage: trashcan_screenshot <sample folder>
// <in-the-can.png> <taken-back.png>
#include <iostream>
#include <string>

#include "CrowdSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "TrashSteps.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_HumanItem.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr size_t kTrashCanSwitch = 9;

void Centre(const TSe_GrBasic& Element, int& X, int& Y) {
  const TPoint at = Element.GetAbsolutePos();
  X = at.X + Element.Width / 2;
  Y = at.Y + Element.Height / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: trashcan_screenshot <sample folder> <in-the-can.png> <taken-back.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "trashcan_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::TrashSteps trash;
  peer.SetOnPayload([&trash](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : trash.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  std::string switches{char(1), char(15)};
  switches.resize(2 + 51, '\0');
  switches[2 + kTrashCanSwitch] = 1;
  peer.SendFrame(switches);
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  peer.SendFrame(std::string{char(26), char(1), char(0x88), char(0x13), 0, 0});  // 5000 money for the fee
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return Player->BagItems[1].Count() == 5 && Player->Gold == 5000; }),
      "23/5 fills the carried slots and 26/1 gives 5000 money");
  ok &= screens::Check(MS_PersonTrashCan != nullptr, "the trash can is built with the game windows");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[3]);
  MS_PersonTrashCan->Show();
  ok &= screens::Check(screens::CloseFirstTimeHelp(form, *platform),
                       "the first opening shows the trash can's help, and its button closes it");
  screens::RunTicks(form, *platform, 400);

  int px = 0, py = 0;
  Centre(*MS_PersonTrashCan->CarriedIcons[1], px, py);
  screens::Mouse(form, platform::EventKind::MouseMove, px, py);
  screens::RunTicks(form, *platform, 120);
  screens::Press(form, platform::EventKind::MouseDown, px, py);
  screens::RunTicks(form, *platform, 40);
  screens::Press(form, platform::EventKind::MouseUp, px, py);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 1000, [] { return MS_PersonTrashCan->CarriedIcons[1]->Picked; }),
      "a press picks the elixir stack");
  Centre(*MS_PersonTrashCan->DiscardButton, px, py);
  screens::Mouse(form, platform::EventKind::MouseMove, px, py);
  screens::RunTicks(form, *platform, 120);
  screens::Press(form, platform::EventKind::MouseDown, px, py);
  screens::RunTicks(form, *platform, 40);
  screens::Press(form, platform::EventKind::MouseUp, px, py);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x17\x4E\x01\x01\x05", 5)); }),
      "the discard arrow sends 23/78 (one pair: slot 1, count 5)");
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [] { return Player->TrashItems[1].Count() == 5 && Player->BagItems[1].Count() == 0; }),
      "on 23/127 and 23/9 the stack leaves slot 1 for the can");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  Centre(*MS_PersonTrashCan->TrashIcons[1], px, py);
  screens::Mouse(form, platform::EventKind::MouseMove, px, py);
  screens::RunTicks(form, *platform, 120);
  for (int i = 0; i < 2; ++i) {
    screens::Press(form, platform::EventKind::MouseDown, px, py, i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(form, *platform, 20);
    screens::Press(form, platform::EventKind::MouseUp, px, py);
    screens::RunTicks(form, *platform, 20);
  }
  ok &=
      screens::Check(screens::RunTicks(form, *platform, 2000,
                                       [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton; }),
                     "a double-click on the can's stack asks the fee");
  if (DialogBox && DialogBox->OkButton) {
    Centre(*DialogBox->OkButton, px, py);
    screens::Mouse(form, platform::EventKind::MouseMove, px, py);
    screens::RunTicks(form, *platform, 120);
    screens::Press(form, platform::EventKind::MouseDown, px, py);
    screens::RunTicks(form, *platform, 40);
    screens::Press(form, platform::EventKind::MouseUp, px, py);
  }
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return screens::Sent(peer, std::string("\x17\x4F\x01", 3)); }),
                       "OK sends 23/79 (trash place 1)");
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [] { return Player->TrashItems[1].Count() == 0 && Player->BagItems[1].Count() == 5; }),
      "on 23/128 and 23/8 the stack comes back to slot 1");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 600);
  return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[3]);
}
