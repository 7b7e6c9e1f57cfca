#pragma once
#include <cstdint>
#include <functional>

#include "widgets/CY_ItemImage.h"

// A carried-item icon of the own stall window (kind 6): marked to go into the goods, or locked
// while it is in them. Both draw a yellow veil.
class TCY_VenderBody : public TCY_ItemImage {
 public:
  static constexpr uint8_t kKind = 6;
  explicit TCY_VenderBody(TSe_GrBasic* Parent = nullptr);
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

  uint8_t Selected = 0;
  uint8_t Locked = 0;
  // A drag started from this icon: the window takes the drop.
  std::function<void(TCY_VenderBody&)> OnDragStart;
};

// A goods icon of the own stall window (kind 7): the carried slot it shows, marked to be taken out
// (not while the stall is open).
class TCY_VenderImage : public TCY_ItemImage {
 public:
  static constexpr uint8_t kKind = 7;
  explicit TCY_VenderImage(TSe_GrBasic* Parent = nullptr);
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  // Shows carried slot Slot (picture, count, hint, record); an empty slot clears the icon.
  void ShowGoodsItem(int Slot);
  void ClearGoodsIcon();

  uint8_t Selected = 0;
  int32_t GoodsSlot = 0;
};
