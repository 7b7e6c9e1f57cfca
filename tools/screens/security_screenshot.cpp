// Drives the trade security code windows and the secondary code dialog through the real client
// window against the test server (server list, status feed and game server in this process): the
// server opens the trade code window (10/1), six pad digits are clicked into each field and OK must
// make the server log 10/1 with that code, whose answer (10/3 kind 1) raises "交易密碼設定成功";
// then the server asks for the secondary code (10/4, third purpose), it is typed twice on the
// on-screen keyboard and the server must log 10/7 with its count and bytes. Meant to run under
// Xvfb (see security.sh); exits with 1 when a step fails.
// Usage: security_screenshot <sample folder> <output folder>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "GameServer.h"
#include "LoginSteps.h"
#include "ScreenHarness.h"
#include "SecuritySteps.h"
#include "ServerList.h"
#include "login/LH_DarkPassWordForm.h"
#include "login/LH_MinKeyboard.h"
#include "login/LH_TradeCodeEditor.h"
#include "login/LH_TradeCodeForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_SelectText.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr char kTradeCode[] = "135790";
constexpr char kSecondCode[] = "KV92";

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
    testserver::AddSecuritySteps(game);
    game_ = &game;
    std::ofstream(folder + "/Setup.ini", std::ios::binary)
        << "[System]\r\nServerListAddress=" << list.ListUrl()
        << "\r\nLightAddress=127.0.0.1\r\nLightPort=" << list.FeedPort() << "\r\nGamePort=" << game.Port()
        << "\r\n";
    std::ofstream(folder + "/config.ini", std::ios::binary)
        << "[System]\r\nReadAgree=1\r\nFullScreen=2\r\nScreenSize=0\r\n";

    auto platform = screens::OpenClient(x_, "security_screenshot", folder);
    if (!platform) return 1;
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
                 Se_SelectServer->ServerList->LineCount() > 0;
        }))
      return 1;
    ClickLine(*Se_SelectServer->ServerList, 0);
    if (!Until("the game server greets", [] { return FCtrl && FCtrl->Connected == 1; })) return 1;
    if (!Until("the login window drops in",
               [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; }))
      return 1;
    Se_IDPassored->Hide();
    return TradeCode() || SecondCode();
  }

  int TradeCode() {
    game_->Send(std::string("\x0A\x01", 2));
    if (!Until("the server opens the trade code window",
               [] { return LH_TradeCodeForm->Visible && LH_TradeCodeInputForm->Visible; }))
      return 1;
    TLH_TradeCodeInputForm& dialog = *LH_TradeCodeInputForm;
    for (int pad = 1; pad <= 2; ++pad)
      for (const char* c = kTradeCode; *c; ++c) ClickPadDigit(pad, *c - '0');
    Frames(200);
    Save("security-1-trade-code");
    if (dialog.FirstField->Text != kTradeCode || dialog.SecondField->Text != kTradeCode)
      return Fail("the pads typed " + dialog.FirstField->Text + " and " + dialog.SecondField->Text);
    Click(*dialog.OkButton);
    if (!Until("the server logs 10/1 with the code", [this] { return Logged("0A 01 31 33 35 37 39 30"); }))
      return 1;
    const std::string notice = B5("交易密碼設定成功");
    if (!Until("the code is set", [&] {
          return MsgFlash && !MsgFlash->Messages.empty() && MsgFlash->Messages.back().Text == notice;
        }))
      return 1;
    Frames(150);
    Save("security-2-code-set");
    if (LH_TradeCodeForm->Visible || dialog.Visible) return Fail("the windows stayed open after the result");
    return 0;
  }

  int SecondCode() {
    game_->Send(std::string("\x0A\x04\x02", 3));
    TLH_DarkPassWordForm& dialog = *LH_DarkPassWordForm;
    if (!Until("the server asks for the secondary code",
               [&] { return dialog.Visible && LH_MinKeyboard && LH_MinKeyboard->Visible; }))
      return 1;
    Frames(100);
    for (const char* c = kSecondCode; *c; ++c) ClickKey(*c);
    Click(*dialog.Fields[1]);
    for (const char* c = kSecondCode; *c; ++c) ClickKey(*c);
    Frames(200);
    Save("security-3-second-code");
    if (dialog.Fields[0]->Text != kSecondCode || dialog.Fields[1]->Text != kSecondCode)
      return Fail("the keyboard typed " + dialog.Fields[0]->Text + " and " + dialog.Fields[1]->Text);
    Click(*dialog.OkButton);
    if (!Until("the server logs 10/7 with the code", [this] { return Logged("0A 07 04 4B 56 39 32"); }))
      return 1;
    if (!Until("the code is verified", [] { return !LH_DarkPassWordForm->Visible; })) return 1;
    std::cout << "security_screenshot: the server logged 10/1 and 10/7 with the typed codes\n";
    return 0;
  }

  void ClickPadDigit(int pad, int digit) {
    for (int slot = 0; slot < TLH_TradeCodeInputForm::kPadKeys; ++slot) {
      TSe_Button* key = LH_TradeCodeInputForm->DigitButtons[size_t((pad - 1) * 10 + slot)];
      if (key->Tag == digit) {
        Click(*key);
        return;
      }
    }
  }
  void ClickKey(char c) {
    for (TSe_Button* key : LH_MinKeyboard->Keys) {
      if (TLH_MinKeyboard::KeyChar(key->Tag) == c) {
        Click(*key);
        return;
      }
    }
  }
  bool Logged(const std::string& hex) {
    std::lock_guard lock(mutex_);
    for (const std::string& line : requests_)
      if (line == hex) return true;
    return false;
  }
  int Fail(const std::string& why) {
    std::cerr << "security_screenshot: " << why << "\n";
    return 1;
  }
  bool Until(const char* what, const std::function<bool()>& done) {
    if (screens::RunTicks(*form_, *platform_, 15000, done)) {
      std::cout << "security_screenshot: " << what << "\n";
      return true;
    }
    Fail(std::string("timed out waiting until ") + what);
    return false;
  }
  void Frames(int ms) { screens::RunTicks(*form_, *platform_, ms); }
  void Click(const TSe_GrBasic& element) {
    const TRect r = element.GetScreenRect();
    screens::Click(*form_, *platform_, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Frames(60);
  }
  void ClickLine(const TSe_SelectText& list, int line) {
    const TRect r = list.GetScreenRect();
    screens::Click(*form_, *platform_, r.Left + 20,
                   r.Top + (line - list.TopLine) * list.RowHeight + list.RowHeight / 2);
    Frames(100);
  }
  void Save(const std::string& name) { screens::Save(out_ + "/" + name + ".png", x_.Grab(kW, kH), kW, kH); }

  const screens::XScreen& x_;
  std::string out_;
  TForm1* form_ = nullptr;
  platform::Platform* platform_ = nullptr;
  testserver::GameServer* game_ = nullptr;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: security_screenshot <sample folder> <output folder>\n";
    return 2;
  }
  screens::XScreen x;
  Shot shot(x, argv[2]);
  return shot.Run(argv[1]);
}
