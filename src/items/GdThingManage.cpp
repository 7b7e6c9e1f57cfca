#include "items/GdThingManage.h"

#include "widgets/Se_HInputDevice.h"

void TGdThingManage::UpdateAndDraw() {
  TGdThing* hovered = nullptr;
  for (auto& item : Items) {
    if (!item) continue;
    item->UpdateScreenPoint();
    if (!Se_HInputDevice) continue;
    item->Render(*Se_HInputDevice);
    if (item->Shown && item->MouseOver) hovered = item.get();
  }
  if (hovered) hovered->DrawLabel();
}

TGdThing* TGdThingManage::Place(uint8_t Key) {
  if (Key >= kSlots) return nullptr;
  Items[Key] = std::make_unique<TGdThing>(Key);
  return Items[Key].get();
}

void TGdThingManage::ClearGroundItems() {
  for (auto& item : Items) item.reset();
}
