/*
 * Builds three windows that go with the poke board: its rules, its prize list and the purchase of
 * lucky fingers. The first two set up all their controls in the constructor and stay hidden until
 * something shows them. The purchase window keeps no finger count of its own: it reads the board's
 * count through the global JD_PokeForm and sends its request through SlotHooks.
 */
#include "minigames/JD_PokeWindows.h"

#include "minigames/CC_Slot.h"
#include "minigames/JD_Poke.h"
#include "minigames/MiniGameKit.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace {

constexpr size_t kMaxPrizeText = 64 * 1024;

// Works out the position once from the current screen size; a later change of that size does not
// move the window.
void Centre(TSe_Form& Form, const char* Picture, int32_t Width, int32_t Height) {
  Form.SetupPicture(Picture, (ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2, Width, Height, false);
}

TSe_Button* SmallClose(TSe_Form& Form) {
  auto* close = new TSe_Button(&Form);
  // Placed from the form's right edge, so Centre has to give the form its width first: at 278 wide
  // the button lands at x 253.
  close->SetupPicture("btn_close_s", Form.Width - 25, 3, 17, 17, false);
  close->OnLeftUp = [&Form] { Form.Hide(); };
  return close;
}

}  // namespace

TJD_PokeHelp::TJD_PokeHelp() {
  Name = "TJD_PokeHelp";
  Centre(*this, "Form_PokeHelp", 460, 473);
  minigame_kit::MakeButton(this, "Btn_Start_B", 120, 435)->OnLeftUp = [this] { Hide(); };
  minigame_kit::MakeButton(this, "btn_Leave_Blue", 263, 435)->OnLeftUp = [] {
    // Closes the board, not this window; the check covers a click while no board exists.
    if (JD_PokeForm) JD_PokeForm->Hide();
  };
  SmallClose(*this);
  auto* exchange = new TSe_panel(this);
  exchange->SetupPicture("btn_Exchange", 22, 371, 117, 26, true, 0, 0, 115, 26);
  auto* twice = new TSe_panel(this);
  twice->SetupPicture("btn_Double", 22, 399, 115, 26, true, 0, 0, 115, 26);
  Visible = false;
}

void TJD_PokeHelp::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const std::string lines[] = {
      rtl::Format(B5("基本消費 1 個霜垣幸運指(價值 %d 官銀)"), TJD_BuyFingerForm::kPrice),
      B5("1.可使用[方向鍵]選擇盤面"),
      B5("2.按下[換盤]將隨機更換盤面"),
      B5("3.按下[雙倍加碼]消耗幸運指加倍，獎勵也加倍"),
      B5("選擇未戳洞的格子，反白後點滑鼠左鍵一下，"),
      B5("即可獲得獎品。每一小盒至少中一肆獎。"),
      B5("中前兩項大獎或登出入遊戲將自動洗盤。"),
  };
  for (int32_t k = 0; k < 7; ++k)
    DrawFont->TextOut12(at.X + 140, at.Y + 295 + 19 * k, lines[k], 9562356, 1978176, 2, false);
}

TSky_PokeAwardHelp::TSky_PokeAwardHelp(const std::string& Root) {
  Name = "TSky_PokeAwardHelp";
  Centre(*this, "Form_A03", 278, 300);
  SmallClose(*this);
  TSe_Button* close = minigame_kit::MakeButton(this, "Btn_Close", (278 - 72) / 2, 263);
  close->SetHintText("[ESC]");
  close->OnLeftUp = [this] { Hide(); };
  Lines = new TSe_Memo(this);
  Lines->ReadOnly = true;
  Lines->SetBounds(25, 55, 200, 240);
  Lines->SetTextColor(0);
  Lines->Clear();
  // A file that is missing or fails to read leaves the list empty, and the window is still made.
  if (const auto path = platform::ResolveExisting(Root, "txt\\Hole.txt")) {
    const platform::FileContents file = platform::ReadWholeFile(*path, kMaxPrizeText);
    if (file.Ok())
      for (const std::string& line : rtl::SplitLines(file.Text())) Lines->AddLine(line);
  }
  Visible = false;
}

int32_t TJD_BuyFingerForm::Held() const {
  return JD_PokeForm ? JD_PokeForm->Fingers : 0;
}

void TJD_BuyFingerForm::SendBuy(uint8_t Fingers) {
  // The count travels as one raw byte, not as digits. Without a Send hook nothing goes out, yet
  // the window closes all the same.
  if (SlotHooks.Send) SlotHooks.Send(88, 3, std::string(1, char(Fingers)));
  Hide();
}

void TJD_BuyFingerForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  minigame_kit::Draw("icon_ItemGrid_01", at.X + 20, at.Y + 41);
  minigame_kit::Draw("icon_Finger", at.X + 24, at.Y + 45);
  if (!DrawFont) return;
  const auto text = [&](int32_t x, int32_t y, const std::string& line) {
    DrawFont->TextOut16(at.X + x, at.Y + y, line, 9563124, 1978176, 1, false);
  };
  text(35, 17, B5("購買霜垣幸運指"));
  DrawFont->TextOut12(at.X + 47, at.Y + 65, "1", 0xFFFFFF, 0, 2, false);
  text(66, 50, B5("官銀：") + std::to_string(kPrice));
  // Price times the typed count, so 10 fingers show as 30.
  text(41, 121, rtl::Format(B5("總計 %4d兩"), TypedCount() * kPrice));
  text(26, 94, B5("幸運指"));
}
