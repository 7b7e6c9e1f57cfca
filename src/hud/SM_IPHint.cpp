/*
 * Tells the player that login from this IP address is refused, and returns the client to the login
 * on OK. ServiceAddress has to be set before Show, which measures it to choose the width; Render
 * reads it again each time it draws.
 */
#include "hud/SM_IPHint.h"

#include <algorithm>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"

TSM_IPHint::TSM_IPHint() {
  Name = "TSM_IPHint";
  SetupPicture("panel13-2", 0, 0, 460, 110, true, 0, 0, 126, 126);
  SetMargins(25, 25, 25, 25);
  StateRows = false;
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_OK", 194, 72, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  Visible = false;
}

namespace {

const char* const kRefusal = "您目前的IP位址不允許登入此帳號，請洽客服人員為您協助處理。";

}  // namespace

void TSM_IPHint::Show() {
  // At least 460 wide; wider when the refusal or a long service address would run past the frame.
  const int32_t text = std::max(TDrawFont::TextWidth(B5(kRefusal), 16),
                                TDrawFont::TextWidth(B5("客服中心：") + ServiceAddress, 16));
  // Leaves the 10 pixels on each side that Render's offset assumes: a 480-pixel text gives a width
  // of 500. The button and the centring below use the new Width, so this comes first.
  SetSize(std::max<int32_t>(460, text + 20), Height);
  OkButton->X = (Width - OkButton->Width) / 2;
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  TSe_Form::Show();
}

void TSM_IPHint::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 10, at.Y + 10, B5(kRefusal), 0x11233B,
                      0x79BCCA, 2, false);
  DrawFont->TextOut16(at.X + 10, at.Y + 30, B5("客服中心：") + ServiceAddress, 0x11233B, 0x79BCCA, 2, false);
}

void TSM_IPHint::Confirm() {
  // Closes even when no reset function is set.
  Hide();
  if (ResetClientToLogin) ResetClientToLogin();
}
