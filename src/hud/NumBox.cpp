/*
 * Paints the panel, then the digit in Value around its middle; a Value outside 0 to 9, such as the
 * initial -1, or a missing font leaves it without one.
 */
#include "hud/NumBox.h"

#include <string>

#include "widgets/CL_Font.h"

namespace {
constexpr int kDigitFont = 1;
constexpr int32_t kNaturalScale = 10;
}  // namespace

TNumBox::TNumBox(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TNumBox";
  StateRows = false;
}

void TNumBox::Paint() {
  TSe_panel::Paint();
  if (Value < 0 || Value > 9 || !StripFont) return;
  const TPoint at = GetAbsolutePos();
  StripFont->DrawNumber(at.X + Width / 2, at.Y + Height / 2, std::to_string(Value), kDigitFont,
                        kNaturalScale);
}
