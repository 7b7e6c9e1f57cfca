/*
 * Fills an item icon from an id and count or from a whole record. Both setters look the item up
 * first and clear the icon if it is unknown; otherwise they write Record and finish in ShowItem.
 */
#include "widgets/LH_ItemImage.h"

#include <algorithm>
#include <string>

#include "render/Se_CachePicDB.h"
#include "widgets/PortraitHooks.h"

TLH_ItemImage::TLH_ItemImage(TSe_GrBasic* Parent) : TCY_ItemImage(Parent) {
  CursorKind = 0;
  PressSound = 255;
  ReleaseSound = false;
  Draggable = false;
  FocusHighlight = false;
}

void TLH_ItemImage::ClearItem() {
  std::fill(std::begin(Record), std::end(Record), 0);
  Picture = -1;
  CarriedSlot = 0;
}

void TLH_ItemImage::SetItem(uint16_t ItemId, uint8_t ItemCount) {
  rItemLook item;
  if (!FindItemLook(ItemId, item)) {
    ClearItem();
    return;
  }
  std::fill(std::begin(Record), std::end(Record), 0);
  // Low byte first, as SetItemRecord reads it: id 1000 is stored as 232, 3.
  Record[0] = static_cast<uint8_t>(ItemId);
  Record[1] = static_cast<uint8_t>(ItemId >> 8);
  Record[2] = ItemCount;
  // Weapons, armour and ornaments show their grade as the weapon-level frame.
  if (item.Class >= 1 && item.Class <= 3) Record[13] = static_cast<uint8_t>(item.Grade);
  ShowItem(item);
}

void TLH_ItemImage::SetItemRecord(const uint8_t (&ItemRecord)[kRecordSize]) {
  rItemLook item;
  if (!FindItemLook(static_cast<uint16_t>(ItemRecord[0] | ItemRecord[1] << 8), item)) {
    ClearItem();
    return;
  }
  std::copy(std::begin(ItemRecord), std::end(ItemRecord), Record);
  // SetItem writes only Record[2] and leaves Count alone.
  Count = ItemRecord[2];
  ShowItem(item);
}

void TLH_ItemImage::ShowItem(const rItemLook& item) {
  if (Se_CachePicDB) {
    Picture = Se_CachePicDB->FindPicture(std::to_string(item.Picture));
    // An item without a picture of its own falls back to picture "1000".
    if (Picture < 0) Picture = Se_CachePicDB->FindPicture("1000");
  }
  Name = item.Name;
}
