// Drives the IP lock window and the line switch window through the real client window against the
// test server (server list, status feed and game server in this process): a server is chosen from
// the list, the IP lock wizard walks its four pages in round trips with the server, then the line
// switch lists the group's lines, the other line is chosen and confirmed, and the server must log
// 1/50 with it. Under Xvfb (see iplock.sh) it grabs each screen into the output folder; without a
// display (ctest, SDL's dummy driver) it only walks. Exits with 1 when a step fails.
// Usage: iplock_screenshot <sample folder> [output folder]
#include <iostream>
#include <string>

#include "IpLockSteps.h"
#include "ServerWalk.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LH_IPBurglarLock.h"
#include "runtime/ClientGlobals.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

class Shot : public screens::ServerWalk {
 public:
  Shot(const screens::XScreen& x, std::string out) : ServerWalk(x, "iplock_screenshot", std::move(out)) {}

 private:
  void AddSteps(testserver::GameServer& game) override { testserver::AddIpLockSteps(game); }
  int Walk() override {
    if (!ReachLogin(2)) return 1;
    // The security menu that opens these windows is not built: they are shown as it will show them.
    return IpLock() || LineSwitch();
  }

  int IpLock() {
    TLH_IPBurglarLock& w = *LH_IPBurglarLock;
    w.Show();
    Settle(300);
    Save("iplock-1-explanation");
    Click(*w.OkButton);
    if (!Until("the server opens page 2", [&] { return w.Page == 2; })) return 1;
    Click(*w.Radios[0][TLH_IPBurglarLock::kFloating]);
    Click(*w.Radios[1][TLH_IPBurglarLock::kFixed]);
    Settle(200);
    Save("iplock-2-groups");
    Click(*w.NextButton);
    if (!Until("the server asks to confirm", [&] { return w.Page == 3; })) return 1;
    Save("iplock-3-confirm");
    Click(*w.NextButton);
    if (!Until("the server reports the result", [&] { return w.Page == 4; })) return 1;
    Settle(200);
    Save("iplock-4-result");
    // Group 1 floating and group 2 fixed on the address the server saw, the rest open.
    if (!Logged("4E 02 7F 00 00 00 7F 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00"))
      return Fail("the server did not log 78/2 with the two groups");
    Click(*w.BottomCloseButton);
    return w.Visible ? Fail("Close left the IP lock window open") : 0;
  }

  int LineSwitch() {
    TLH_ChangeBranchForm& w = *LineSwitchWindow;
    w.Show();
    Settle(300);
    if (w.LineList->LineCount() < 2) return Fail("the line switch lists fewer than two lines");
    ClickLine(*w.LineList, 1);
    Settle(200);
    Save("lineswitch-1-lines");
    Click(*w.OkButton);
    // The box opens in steps; its buttons take clicks once it is open.
    if (!Until("the question is asked",
               [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; }))
      return 1;
    Settle(300);
    Save("lineswitch-2-question");
    Click(*DialogBox->OkButton);
    if (!Until("the server logs 1/50 with line 2", [this] { return Logged("01 32 02"); })) return 1;
    std::cout << "iplock_screenshot: the server logged 78/1, 78/2, 78/3 and 1/50 with line 2\n";
    return 0;
  }
};

}  // namespace
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: iplock_screenshot <sample folder> [output folder]\n";
    return 2;
  }
  screens::XScreen x;
  Shot shot(x, argc > 2 ? argv[2] : "");
  return shot.Run(argv[1]);
}
