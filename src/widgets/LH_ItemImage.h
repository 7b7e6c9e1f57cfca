#pragma once
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// An item icon filled from an item id and a count, or from a whole item record; reward, exchange,
// life-skill, fight-soul and shop windows use it. The count the icon draws is left to its owner.
class TLH_ItemImage : public TCY_ItemImage {
 public:
  explicit TLH_ItemImage(TSe_GrBasic* Parent = nullptr);

  // The record zeroed, no picture, carried-slot index 0; the count stays.
  virtual void ClearItem();
  void SetItem(uint16_t ItemId, uint8_t Count);
  void SetItemRecord(const uint8_t (&Record)[kRecordSize]);

 private:
  void ShowItem(const struct rItemLook& Item);
};
