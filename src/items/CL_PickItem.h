#pragma once
#include "widgets/CY_ItemImage.h"

// A cabinet icon of the wardrobe: a press on a held item starts a drag and, when the icon is
// pickable, toggles its pick, shown as a yellow veil.
class TCL_PickItem : public TCY_ItemImage {
 public:
  explicit TCL_PickItem(TSe_GrBasic* Parent, bool IsPickable);

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

  bool Picked = false;
  bool Pickable = false;
};
