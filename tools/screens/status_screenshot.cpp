// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer, which answers the attribute requests as
// tools/testserver does, and receives his stats with five free points. Ctrl+A opens the status
// window; two presses on the strength "+" raise the working copy (second shot, OK and Cancel
// shown); OK sends 8/3 with the six values and the server's 8/1 answers bring strength 12 and three
// free points back into the window (first shot). Meant to run under Xvfb (see status.sh); exits
// with 1 when a step fails.
// Usage: status_screenshot <sample folder> <status.png> <status-pending.png>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "StatusSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/Se_StatusInfoForm.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gPendingShot;

// Six little-endian values in the order Intelligence, Strength, Spirit, Agility, Constitution, Energy.
std::string Six(std::initializer_list<uint16_t> Values) {
  std::string s;
  for (const uint16_t v : Values) s += std::string{char(v & 0xFF), char(v >> 8)};
  return s;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  auto steps = std::make_shared<testserver::StatusSteps>();
  peer.SetOnPayload([steps](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : steps->Answer(payload)) p.SendFrame(m);
  });
  peer.SendFrame(testserver::StatsRecord(20));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return Player && Player->Attr38 == 5; }),
                       "5/3 gives the walker five free points");
  screens::Key(form, 'A', platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return Se_StatusInfoForm && Se_StatusInfoForm->Visible; }),
      "Ctrl+A opens the status window");
  if (!ok) return x.Grab(kW, kH);
  screens::RunTicks(form, client, 200);
  for (int i = 0; i < 2; ++i) {
    screens::ClickOn(form, client, *Se_StatusInfoForm->PlusButtons[1]);
    screens::RunTicks(form, client, 100);
  }
  ok &= screens::Check(Se_StatusInfoForm->Pending() && Se_StatusInfoForm->WorkingCopy() &&
                           Se_StatusInfoForm->WorkingCopy()->SixAttrs[1] == 12 &&
                           Se_StatusInfoForm->WorkingCopy()->Attr38 == 3,
                       "two presses on strength's + raise the working copy to 12 with three points left");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gPendingShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *Se_StatusInfoForm->OkButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [&] {
            return screens::Sent(peer, std::string{char(8), char(3)} + Six({10, 12, 10, 10, 10, 10}));
          }),
      "OK sends 8/3 with the six values");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return Player->SixAttrs[1] == 12 && Player->Attr38 == 3; }),
      "the server's 8/1 answers set strength 12 and three free points");
  ok &= screens::Check(!Se_StatusInfoForm->Pending() && Se_StatusInfoForm->ShownCharacter() == Player.get(),
                       "the window shows the player again");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, client, 400);
  return x.Grab(kW, kH);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: status_screenshot <sample folder> <status.png> <status-pending.png>\n";
    return 2;
  }
  gPendingShot = argv[3];
  return screens::RunWorldShot(argc, argv, "status_screenshot", kOwnId, kMap, kX, kY, Walk);
}
