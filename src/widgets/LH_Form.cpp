/*
 * Builds a dialog whose close button is stored as a distance from the right edge and a top.
 * SetupPicture and SetSize both end up in PlaceCloseButton, which works out the button's X from
 * the current Width, so the button follows the edge.
 */
#include "widgets/LH_Form.h"

#include <algorithm>

#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"

TLH_Form::TLH_Form() {
  Name = "TLH_Form";
  CloseRightOffset = 25;
  CloseTop = 15;
  const int32_t sw = ScreenWidth, sh = ScreenHeight;
  // CloseButton is still null during this call, so PlaceCloseButton does nothing until the button
  // is created below.
  SetupPicture("form_module", (sw - 242) / 2, (sh - 242) / 2, 242, 242, false);
  SetMargins(45, 50, 50, 53);
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close_s", Width - 25, 4, 17, 17, false);
  CloseButton->OnLeftUp = [this] { Hide(); };
  CanMinimise = false;
}

void TLH_Form::SetCloseButtonPos(int32_t NewX, int32_t NewY) {
  if (CloseButton) CloseButton->SetPosition(NewX, NewY);
  CloseRightOffset = Width - NewX;
  CloseTop = NewY;
}

void TLH_Form::ShowCloseButton(bool Show) {
  if (CloseButton) CloseButton->SetVisible(Show);
}

void TLH_Form::PlaceCloseButton() {
  if (CloseButton) CloseButton->SetPosition(Width - CloseRightOffset, CloseTop);
}

void TLH_Form::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                            int32_t NewHeight, bool NewUseSourceRect, int32_t NewSrcX, int32_t NewSrcY,
                            int32_t NewSrcWidth, int32_t NewSrcHeight) {
  TSe_Form::SetupPicture(PictureName, NewX, NewY, NewWidth, NewHeight, NewUseSourceRect, NewSrcX, NewSrcY,
                         NewSrcWidth, NewSrcHeight);
  PlaceCloseButton();
  const int32_t sw = ScreenWidth, sh = ScreenHeight;
  int32_t top = 125;
  // On a screen 600 high a form of 500 does not fit below 125, as 475 < 500; 300 - 500 is
  // negative, so top becomes 0.
  if (sh - 125 < Height) top = std::max(sh / 2 - Height, 0);
  SetPosition(sw / 2 - Width / 2, top);
}

void TLH_Form::SetSize(int32_t NewWidth, int32_t NewHeight) {
  TSe_Form::SetSize(NewWidth, NewHeight);
  PlaceCloseButton();
}

void TLH_Form::Paint() {
  TSe_Form::Paint();
  if (TitlePicture >= 0 || !TitleOn || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 43, at.Y + 4, Caption, 0x0000FFFF, 0, 2, false);
}
