#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_GrBasic.h"

// A light drawn element for things that sit on the map or follow the mouse rather than live in a
// window: no parent, no owner registry, no children. It sparkles with the "blink" strip.
class TSe_itemObject : public TSe_GrBasic {
 public:
  static constexpr uint8_t kSparkleFrames = 11;
  static constexpr uint8_t kSparklePeriod = 101;

  TSe_itemObject();

  // Picture by name ("1000" when missing), position and size, and the source cell.
  void SetupObject(const std::string& PictureName, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                   bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  int32_t GrabX = 0;
  int32_t GrabY = 0;
  int32_t SparklePicture = -1;
  uint8_t Phase = 0;

 protected:
  // The source cell transparently, again added at level 15 with the mouse over it.
  void PaintCell(int32_t X, int32_t Y);
  // The sparkle cell at (X, Y) while the phase is 10 or less, then the next phase.
  void PaintSparkle(int32_t X, int32_t Y, bool Additive);
  // The hit test at the mouse, the mouse-over and focus flags.
  void MarkObjectHit(TSe_HInputDevice& Input);
};
