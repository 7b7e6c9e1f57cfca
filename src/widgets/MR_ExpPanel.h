#pragma once
#include <cstdint>

#include "render/Pixel16.h"
#include "widgets/Se_panel.h"

// A value bar: a fill picture cut in proportion to Value / MaxValue, "value/maximum" written over
// it with the slash at LabelX, and an optional translucent backdrop over the frame's inside.
class TMR_ExpPanel : public TSe_panel {
 public:
  explicit TMR_ExpPanel(TSe_GrBasic* Parent = nullptr);

  void PreRender() override;
  void Paint() override;

  // The fill's width in pixels for a fill picture PictureWidth wide; 64-bit, so large experience
  // values do not overflow, and never wider than the picture.
  static int32_t FillWidth(int32_t PictureWidth, int64_t Value, int64_t MaxValue);

  int32_t BackPicture = -1;
  int32_t FillPicture = -1;
  int32_t Value = 0;
  int32_t MaxValue = 0;
  int32_t FillX = 0;
  int32_t FillY = 0;
  int32_t BackX = 0;
  int32_t BackY = 0;
  int32_t LabelX = 0;
  int32_t LabelY = 0;
  uint8_t BackdropAlpha = 120;
  TColor BackdropColor = 0;
  bool BackdropOn = false;
};
