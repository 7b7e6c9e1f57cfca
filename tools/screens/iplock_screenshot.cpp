// Drives the IP lock window and the line switch window through the real client window against the
// test server (server list, status feed and game server in this process): a server is chosen from
// the list, the IP lock wizard walks its four pages in round trips with the server, then the line
// switch lists the group's lines, the other line is chosen and confirmed, and the server must log
// 1/50 with it. Under Xvfb (see iplock.sh) it grabs each screen into the output folder; without a
// display (ctest, SDL's dummy driver) it only walks. Exits with 1 when a step fails.
// Usage: iplock_screenshot <sample folder> [output folder]
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameServer.h"
#include "IpLockSteps.h"
#include "LoginSteps.h"
#include "ScreenHarness.h"
#include "ServerList.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LH_IPBurglarLock.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "platform/Platform.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

class Shot {
 public:
  Shot(const screens::XScreen& x, std::string out) : x_(x), out_(std::move(out)) {}

  int Run(const std::string& folder) {
    testserver::ListAndFeed list(testserver::DefaultServers());
    testserver::GameServer game({}, [this](const std::string& hex) {
      std::lock_guard lock(mutex_);
      requests_.push_back(hex);
    });
    testserver::AddLoginSteps(game);
    testserver::AddIpLockSteps(game);
    std::ofstream(folder + "/Setup.ini", std::ios::binary)
        << "[System]\r\nServerListAddress=" << list.ListUrl()
        << "\r\nLightAddress=127.0.0.1\r\nLightPort=" << list.FeedPort() << "\r\nGamePort=" << game.Port()
        << "\r\n";
    std::ofstream(folder + "/config.ini", std::ios::binary)
        << "[System]\r\nReadAgree=1\r\nFullScreen=2\r\nScreenSize=0\r\n";

    std::unique_ptr<platform::Platform> platform;
    if (x_.Ok()) {
      platform = screens::OpenClient(x_, "iplock_screenshot", folder);
    } else {
      platform = platform::CreateSdlPlatform();
      if (platform) platform->programFolder = folder + "/";
    }
    if (!platform) return Fail("no video driver");
    platform_ = platform.get();
    TForm1 form(*platform);
    form_ = &form;
    form.FormCreate();
    form.WaitForLoadingThread();
    const int result = Walk();
    form.Close();
    return result;
  }

 private:
  int Walk() {
    if (!Until("the server list drops in", [] {
          return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5 &&
                 Se_SelectServer->ServerList->LineCount() > 1;
        }))
      return 1;
    ClickLine(*Se_SelectServer->ServerList, 0);
    if (!Until("the game server greets", [] { return FCtrl && FCtrl->Connected == 1; })) return 1;
    if (!Until("the login window drops in",
               [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; }))
      return 1;
    // The security menu that opens these windows is not built: they are shown as it will show them.
    Se_IDPassored->Hide();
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

  bool Logged(const std::string& hex) {
    std::lock_guard lock(mutex_);
    for (const std::string& line : requests_)
      if (line == hex) return true;
    return false;
  }
  int Fail(const std::string& why) {
    std::cerr << "iplock_screenshot: " << why << "\n";
    return 1;
  }
  bool Until(const char* what, const std::function<bool()>& done) {
    if (screens::RunTicks(*form_, *platform_, 15000, done)) {
      std::cout << "iplock_screenshot: " << what << "\n";
      return true;
    }
    Fail(std::string("timed out waiting until ") + what);
    return false;
  }
  void Frames(int ms) { screens::RunTicks(*form_, *platform_, ms); }
  // Lets drawing settle before a grab; nothing to wait for without one.
  void Settle(int ms) {
    if (Grabbing()) Frames(ms);
  }
  bool Grabbing() const { return x_.Ok() && !out_.empty(); }
  void Click(const TSe_GrBasic& element) {
    const TRect r = element.GetScreenRect();
    screens::Click(*form_, *platform_, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Frames(40);
  }
  void ClickLine(const TSe_SelectText& list, int line) {
    const TRect r = list.GetScreenRect();
    screens::Click(*form_, *platform_, r.Left + 20,
                   r.Top + (line - list.TopLine) * list.RowHeight + list.RowHeight / 2);
    Frames(40);
  }
  void Save(const std::string& name) {
    if (Grabbing()) screens::Save(out_ + "/" + name + ".png", x_.Grab(kW, kH), kW, kH);
  }

  const screens::XScreen& x_;
  std::string out_;
  TForm1* form_ = nullptr;
  platform::Platform* platform_ = nullptr;
  std::mutex mutex_;
  std::vector<std::string> requests_;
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
