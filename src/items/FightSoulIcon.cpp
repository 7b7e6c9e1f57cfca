/*
 * A fixed button that is created hidden and shows a slot number over its picture; SetSlot stores
 * the number and rewrites the hint, and Paint draws it.
 */
#include "items/FightSoulIcon.h"

#include <string>

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"

TFightSoulIcon::TFightSoulIcon(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {
  Name = "TFightSoulIcon";
}

TFightSoulIcon* TFightSoulIcon::Create(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* icon = new TFightSoulIcon(Parent);
  icon->SetupPicture("Icon_BattleSoul", X, Y, 32, 32, false);
  icon->Visible = false;
  return icon;
}

void TFightSoulIcon::SetSlot(int32_t N) {
  Slot = N;
  SetHintText(rtl::Format(B5("戰魂格：%d"), N));
}

void TFightSoulIcon::Paint() {
  TSe_FixedButton::Paint();
  // With a number of 0 or less only the button itself is drawn.
  if (Slot <= 0 || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut12(at.X + 12, at.Y + 12, std::to_string(Slot), 2890751, 1978176, 1, false);
}
