// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the item and improvement
// requests as tools/testserver does, and gives him his items and the improvement goods. The
// equipment window's upgrade button opens the strengthening window; a click on the sword and one on
// the strengthening stone load them, OK sends 47/1 without the risk question (a free attempt below
// +3), and the server's 23/9 and 47/1 make the sword +1 with the result panel beside the window
// (first shot). Meant to run under Xvfb (see upgrade.sh). Exits with 1 when any of that does not
// happen. Usage: upgrade_screenshot <sample folder> <strengthened.png>
#include <iostream>
#include <string>

#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "UpgradeSteps.h"
#include "characters/Player.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_ShowMsgPanel.h"
#include "items/SM_EquipForm.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kSword = 7210;
constexpr int kSwordSlot = 6, kStoneSlot = 7;

bool Sent(const testsupport::GameServerPeer& Peer, const std::string& Payload) {
  for (const std::string& p : Peer.Payloads())
    if (p == Payload) return true;
  return false;
}

void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  screens::Click(Form, Client, at.X + Element.Width / 2, at.Y + Element.Height / 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: upgrade_screenshot <sample folder> <strengthened.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "upgrade_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::UpgradeSteps upgrade;
  peer.SetOnPayload([&upgrade](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : upgrade.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  for (const std::string& m : testserver::UpgradeItems()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] { return Player->BagItems[kSwordSlot].ItemId() == kSword; }),
                       "23/8 puts the sword into slot 6 and the goods beside it");
  ok &= screens::Check(SM_EquipForm && LH_EQUpgrade, "the equipment and strengthening windows are built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[2]);

  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);
  ClickOn(form, *platform, *SM_EquipForm->EqUpgradeButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [] { return LH_EQUpgrade->Visible; }),
                       "the equipment window's upgrade button opens the strengthening window");
  SM_EquipForm->Hide();
  screens::RunTicks(form, *platform, 200);
  ClickOn(form, *platform, *LH_EQUpgrade->Grid[kSwordSlot]);
  ClickOn(form, *platform, *LH_EQUpgrade->Grid[kStoneSlot]);
  ok &= screens::Check(LH_EQUpgrade->EquipSource == kSwordSlot && LH_EQUpgrade->MaterialSource == kStoneSlot,
                       "clicks on the sword and the stone load them");
  ClickOn(form, *platform, *LH_EQUpgrade->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return Sent(peer, std::string{47, 1, kSwordSlot, kStoneSlot, 0, 0, 0}); }),
      "OK sends 47/1 (sword, stone, no charm, no risk accepted: a free attempt)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Player->BagItems[kSwordSlot].Record[12] == 1 &&
                                                  LH_EQUpgrade->ResultPanel->Visible;
                                         }),
                       "47/1 makes the sword +1 and the result panel tells it");
  ok &= screens::Check(Player->BagItems[kStoneSlot].Count() == 9, "23/9 takes one stone");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 600);
  return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[2]);
}
