// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer and shows the buff window: the server's buff slot (5/17),
// booster (23/73), bad luck (24/8), horns (23/118) and experience coupon (23/77) each light their
// icon in the row at the top right, and the mouse on the buff icon opens its detail box with the
// item buff's bonuses and remaining time. Grabs the row with that box. Exits with 1 when any of that
// does not happen. Meant to run under Xvfb (see buffs.sh).
// Usage: buffs_screenshot <sample folder> <buffs.png>
#include <iostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/MR_BuffForm.h"
#include "hud/MR_BuffPanel.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/MR_ExpPanel.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

bool Lit(std::initializer_list<int> Icons) {
  if (!MR_BuffForm || !MR_BuffForm->Visible) return false;
  for (int n : Icons)
    if (!MR_BuffForm->Icon(n)->Visible) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: buffs_screenshot <sample folder> <buffs.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "buffs_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(20));
  for (const std::string& m : testserver::BuffStates(kOwnId)) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Lit({3, 4, 5, 6, 8});
                                         }),
                       "the coupon, horns, booster, bad luck and buff slot light their icons");
  ok &= screens::Check(MR_BuffForm && MR_BuffForm->X == 1024 - 205 && MR_BuffForm->Icon(3)->X == 0 &&
                           MR_BuffForm->Icon(8)->X == -128,
                       "the row grows leftward from (screen width - 205, 10)");
  if (MR_BuffForm) {
    const TRect r = MR_BuffForm->Icon(8)->GetScreenRect();
    for (int i = 0; i < 6; ++i) {
      screens::Mouse(form, platform::EventKind::MouseMove, r.Left + 14 + i % 2, r.Top + 14);
      screens::RunTicks(form, *platform, 40);
    }
  }
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 1000,
          [] { return MR_BuffForm && MR_BuffForm->DetailBox->Visible && MR_BuffForm->DetailIcon == 8; }),
      "the mouse on the buff icon opens its detail box");
  if (MR_BuffForm) {
    const std::string text = MR_BuffForm->DetailText(8);
    ok &= screens::Check(
        text.find(B5("力量+20")) != std::string::npos && text.find(B5("物理暴擊率+10%")) != std::string::npos,
        "the item buff lists its two bonuses");
  }
  screens::RunTicks(form, *platform, 300);
  const std::vector<uint16_t> shot = x.Grab(1024, 768);
  form.CloseConfirmed = true;  // nobody answers the closing question here
  return screens::FinishPeerShot(form, ok, shot, argv[2]);
}
