/*
 * Takes a typed item code and sends it with 35/6, on Enter or on the OK button. Redeem passes the
 * code through PendingCode, which is filled only while SedMsg runs, so the message has to pick it
 * up within that call.
 */
#include "trade/FicItemCodeUI.h"

#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/MallTalk.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kWidth = 410, kHeight = 350;

}  // namespace

TFicItemCodeUI::TFicItemCodeUI() {
  Name = "TFicItemCodeUI";
  SetupPicture("Form_A04", 0, 0, kWidth, kHeight, false);
  // Centres the window: on an 800 x 600 screen it lands at 195, 125.
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  SetCloseButtonPos(kWidth - 25, 4);
  CodeBox = new TMS_Editor(this);
  CodeBox->SetupPicture("", 83, 205, 245, 24, false);
  CodeBox->SetMaxLength(16);
  CodeBox->SetTextColor(0xFFFFFF);
  CodeBox->OnEnter = [this] { Redeem(); };
  OkButton = new TSe_FixedButton(this);
  OkButton->SetupPicture("btn_OK", 165, 255, 72, 25, false);
  OkButton->OnLeftUp = [this] { Redeem(); };
  Visible = false;
}

void TFicItemCodeUI::Redeem() {
  // Cuts the text to 16 bytes again, so the limit holds here whatever the box lets through. An
  // empty code gets a message and nothing is sent.
  const std::string code = CodeBox->GetText().substr(0, 16);
  if (code.empty()) return mall_talk::Box(B5("虛寶碼序號未輸入"), 2000);
  PendingCode = code;
  if (FConnect) FConnect->SedMsg(35, 6);
  PendingCode.clear();
  CodeBox->SetText("");
}

void TFicItemCodeUI::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 180, at.Y + 67, GetGameText(4465), 0xFFFFFF, 0x1E2F40, 2, false);
  DrawFont->TextOut12(at.X + 120, at.Y + 131, GetGameText(4466), 0xFFFFFF, 0x1E2F40, 2, false);
}
