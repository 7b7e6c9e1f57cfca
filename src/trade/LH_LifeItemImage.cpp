/*
 * Draws a material icon with its carried and required counts, and drops both counts when the item
 * is cleared.
 */
#include "trade/LH_LifeItemImage.h"

#include <string>

#include "text/DrawFont.h"

void TLH_LifeItemImage::ClearItem() {
  TLH_ItemImage::ClearItem();
  RequiredCount = 0;
  CarriedCount = 0;
}

void TLH_LifeItemImage::Paint() {
  TLH_ItemImage::Paint();
  if (ItemId() == 0 || SlotKind == 2 || RequiredCount == 0 || !DrawFont) return;
  const std::string text = std::to_string(CarriedCount) + "/" + std::to_string(RequiredCount);
  const TPoint at = GetAbsolutePos();
  // Ends the text near x 29 at 6 pixels a character: "3/10" starts at 29 - 24 = 5.
  DrawFont->TextOut12(at.X + 29 - 6 * int32_t(text.size()), at.Y + 18, text, 0xFFFFFF, 0, 2, false);
}
