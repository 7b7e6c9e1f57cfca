// Drives the IP lock window and the line switch window through the real client window against the
// test server (server list, status feed and game server in this process): a server is chosen from
// the list, the walker logs in and enters the world, the IP lock wizard walks its four pages in
// round trips with the server, the line switch lists the group's lines, the other line is chosen and
// confirmed, the server logs 1/50 with it and moves the client (1/11) to that line, where the
// client presents the server's ticket (1/52), ignores the first online time (71/3) and tells the
// next. Under Xvfb (see iplock.sh) it grabs each screen into the output folder; without a display
// (ctest, SDL's dummy driver) it only walks. Exits with 1 when a step fails.
// Usage: iplock_screenshot <sample folder> [output folder]
#include <iostream>
#include <string>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "IpLockSteps.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LH_IPBurglarLock.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;

class Shot : public screens::ServerWalk {
 public:
  Shot(const screens::XScreen& x, std::string out) : ServerWalk(x, "iplock_screenshot", std::move(out)) {}

 private:
  void AddSteps(testserver::GameServer& game) override {
    testserver::AddIpLockSteps(game);
    // The account has a character: the login enters the world on the sample folder's large map.
    game.On(1, 1, [](testserver::GameServer& s, const std::string& payload) {
      s.Send(testsupport::LoginAccepted(kOwnId, testsupport::ReadLogin(payload).account));
      s.Send(testserver::OwnRecord(kOwnId, 1002, 550, 590, "Walker"));
      s.Send(testserver::SceneReady());
      s.Send(testserver::StatsRecord(20));
    });
  }
  int Walk() override {
    if (!LogIn(2) || !EnterWorld()) return 1;
    // The security menu that opens the IP lock window is not built: it is shown as it will show it.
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

  // The login has placed the walker in the world.
  bool EnterWorld() {
    if (!Until("the walker is in the world", [] { return FCtrl->InWorld && Map && Map->MapWidth > 0; }))
      return false;
    Frames(1500);                 // the entry transition
    Form->CloseConfirmed = true;  // nobody answers the closing question over the world
    return true;
  }

  // The first online time (71/3) after the move is the old line's count and is ignored.
  int OnlineTimeAfterTheMove() {
    const auto onlineTime = [](int32_t Minutes) {
      std::string m{char(71), char(3)};
      for (int32_t v : {Minutes, 0})
        for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
      return m;
    };
    Game->Send(onlineTime(95));
    Frames(500);
    if (HumManage->OnlineTime.Received || HumManage->OnlineTime.Minutes == 95)
      return Fail("the first 71/3 after the move was taken");
    Game->Send(onlineTime(90));
    return Until("the next 71/3 counts and tells the hour",
                 [] {
                   return HumManage->OnlineTime.Minutes == 90 && NoticeBox && NoticeBox->Visible &&
                          NoticeBox->Lines.Count() > 0 &&
                          NoticeBox->Lines[0] == B5("您累計在線時間已滿 1 小時");
                 })
               ? 0
               : 1;
  }

  int LineSwitch() {
    TLH_ChangeBranchForm& w = *LineSwitchWindow;
    Click(*MainStatus->Buttons[12]);  // the status panel's line button
    if (!Until("the line switch opens", [&w] { return w.Visible; })) return 1;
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
    // The server's 1/11 moves the client to its line 2 entry and a new connection.
    if (!Until("the client connects again as the server list's second line", [] {
          return Player && Player->RelogFlag && Se_SelectServer->ServerIndex == 1 && FCtrl->Connected == 1 &&
                 !FCtrl->InWorld;
        }))
      return 1;
    Settle(500);
    Save("lineswitch-3-moved");
    // The new line asks the client to present itself; it answers with the ticket of 1/11.
    int ticks = 0;
    const std::string ticket = testserver::Hex(testserver::kLineTicket);
    if (!Until("the server logs 1/52 with the ticket", [&] {
          if (ticks++ % 40 == 0) Game->Send(std::string{char(1), char(32)});
          return LoggedAround("01 34", ticket);
        }))
      return 1;
    if (OnlineTimeAfterTheMove()) return 1;
    std::cout << Tool << ": the server logged 78/1, 78/2, 78/3, 1/50 with line 2 and 1/52 with " << ticket
              << "\n";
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
