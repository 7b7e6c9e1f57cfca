#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

// A small framed icon playing an animation whose frames are stacked vertically in one picture.
class TMR_BuffPanel : public TSe_panel {
 public:
  explicit TMR_BuffPanel(TSe_GrBasic* Parent = nullptr);

  // The picture by name; each frame is the picture's width and 1/Frames of its height.
  void SetAnimation(const std::string& PictureName, uint8_t Frames, uint16_t IntervalMs);
  void Paint() override;

  int32_t AnimPicture = -1;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 0;
  uint32_t LastStep = 0;
  uint16_t IntervalMs = 100;
};
