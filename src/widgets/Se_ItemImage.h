#pragma once
#include <cstdint>

#include "widgets/Se_Component.h"

// An item, skill or action slot: one 49-byte item record, its picture and count. Least form: the
// fields and Empty; drawing the count and marks, dragging and dropping come with its own work.
class TSe_ItemImage : public TSe_Component {
 public:
  static constexpr int kRecordSize = 49;

  explicit TSe_ItemImage(TSe_GrBasic* Parent = nullptr);

  // No picture, the record zeroed, count 0, carried-slot index 0.
  virtual void Empty();

  uint8_t SlotKind = 0;
  uint8_t OwnerIndex = 0;
  uint8_t Record[kRecordSize] = {};
  uint8_t CarriedSlot = 0;
  int32_t Count = 0;
  bool Draggable = true;
  bool FocusHighlight = true;
};
