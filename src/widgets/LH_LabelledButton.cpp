/*
 * Switches a button between two pictures and draws a label beside it. Render copies the index that
 * matches Checked into Picture before the base class renders, so a change of Checked needs no
 * further call; Paint draws from Picture.
 */
#include "widgets/LH_LabelledButton.h"

#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"

TLH_LabelledButton::TLH_LabelledButton(TSe_GrBasic* Parent, const std::string& CheckedName,
                                       const std::string& UncheckedName)
    : TSe_FixedButton(Parent) {
  SetupPicture("", 0, 0, 16, 16, false);
  if (Se_CachePicDB) {
    CheckedPicture = Se_CachePicDB->FindPicture(CheckedName);
    UncheckedPicture = Se_CachePicDB->FindPicture(UncheckedName);
  }
}

void TLH_LabelledButton::SetLabel(const std::string& Text, uint32_t TextColorValue,
                                  uint32_t OutlineColorValue, uint8_t Style) {
  if (Text.empty()) return;
  SetCaption(Text);
  LabelTextColor = TextColorValue;
  LabelOutlineColor = OutlineColorValue;
  LabelStyle = Style;
}

void TLH_LabelledButton::Render(TSe_HInputDevice& Input) {
  Picture = Checked ? CheckedPicture : UncheckedPicture;
  TSe_FixedButton::Render(Input);
}

void TLH_LabelledButton::Paint() {
  const TPoint at = GetAbsolutePos();
  if (Picture >= 0 && Se_CachePicDB) {
    // The states are rows stacked downwards: with SrcY 0, SrcHeight 16 and ButtonState 2, rows 32
    // to 48 are drawn.
    const int32_t top = SrcY + ButtonState * SrcHeight;
    Se_CachePicDB->DrawPartMasked(Picture, at.X, at.Y, TRect{SrcX, top, SrcX + SrcWidth, top + SrcHeight});
  }
  if (Caption.empty() || !DrawFont) return;
  const int x = at.X + Width + 2;
  // Sizes other than 12 and 24 are drawn at 16; the Y offsets differ by size.
  if (LabelFontSize == 12) {
    DrawFont->TextOut12(x, at.Y + 2, Caption, LabelTextColor, LabelOutlineColor, LabelStyle, false);
  } else if (LabelFontSize == 24) {
    DrawFont->TextOut24(x, at.Y - 4, Caption, LabelTextColor, LabelOutlineColor, LabelStyle);
  } else {
    DrawFont->TextOut16(x, at.Y, Caption, LabelTextColor, LabelOutlineColor, LabelStyle, false);
  }
}
