// Drives the trade security code windows and the secondary code dialog through the real client
// window against the test server (server list, status feed and game server in this process): the
// server opens the trade code window (10/1), six pad digits are clicked into each field and OK must
// make the server log 10/1 with that code, whose answer (10/3 kind 1) raises "交易密碼設定成功";
// then the server asks for the secondary code (10/4, third purpose), it is typed twice on the
// on-screen keyboard and the server must log 10/7 with its count and bytes. Meant to run under
// Xvfb (see security.sh); exits with 1 when a step fails.
// Usage: security_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>

#include "GameServer.h"
#include "SecuritySteps.h"
#include "ServerWalk.h"
#include "login/LH_DarkPassWordForm.h"
#include "login/LH_MinKeyboard.h"
#include "login/LH_TradeCodeEditor.h"
#include "login/LH_TradeCodeForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr char kTradeCode[] = "135790";
constexpr char kSecondCode[] = "KV92";

class Shot : public screens::ServerWalk {
 public:
  Shot(const screens::XScreen& x, std::string out) : ServerWalk(x, "security_screenshot", std::move(out)) {
    ClickFrames = 60;
    LineFrames = 100;
  }

 private:
  void AddSteps(testserver::GameServer& game) override { testserver::AddSecuritySteps(game); }
  int Walk() override { return ReachLogin() ? TradeCode() || SecondCode() : 1; }

  int TradeCode() {
    Game->Send(std::string("\x0A\x01", 2));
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
    Game->Send(std::string("\x0A\x04\x02", 3));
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
