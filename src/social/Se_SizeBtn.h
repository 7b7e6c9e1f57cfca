#pragma once
#include <cstdint>

#include "widgets/Se_FixedButton.h"

struct rSurface16;

// The corner handle that resizes its window: dragged, it follows the mouse while the window draws
// the outline of the new size; released, the window takes that size (even, at least the minimum).
// Mode 1 sits in the top-right corner and keeps the bottom edge; mode 2 in the bottom-left corner
// and keeps the right edge.
class TSe_SizeBtn : public TSe_FixedButton {
 public:
  explicit TSe_SizeBtn(TSe_GrBasic* Parent = nullptr);

  void ApplyResize();
  // The outline of the new size while dragged, in screen coordinates.
  TRect Outline() const;
  // Draws that outline into Target while dragged.
  void DrawOutline(const rSurface16* Target) const;

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  int32_t MinWidth = 200;
  int32_t MinHeight = 100;
  uint8_t ResizeMode = 1;
  bool Resizing = false;
  bool Disabled = false;
  int32_t GrabOffsetX = 0, GrabOffsetY = 0;
  TNotifyEvent OnResized;
};
