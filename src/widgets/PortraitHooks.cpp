/*
 * Puts fallbacks around two hooks: a missing or null figure becomes a plain THumanLook, and item
 * id 0 is not looked up.
 */
#include "widgets/PortraitHooks.h"

std::unique_ptr<THumanLook> MakePortraitFigure(int32_t PickIndex) {
  if (PortraitHooks.MakeFigure) {
    if (auto figure = PortraitHooks.MakeFigure(PickIndex)) return figure;
  }
  return std::make_unique<THumanLook>(PickIndex);
}

bool FindItemLook(uint16_t ItemId, rItemLook& Out) {
  return ItemId != 0 && PortraitHooks.FindItem && PortraitHooks.FindItem(ItemId, Out);
}
