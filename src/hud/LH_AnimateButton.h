#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_FixedButton.h"

// A button with an animated overlay: a picture of frames as high as the button, stacked, drawn
// over it one after another every 100 ms while animating.
class TLH_AnimateButton : public TSe_FixedButton {
 public:
  static constexpr uint32_t kFrameMs = 100;

  explicit TLH_AnimateButton(TSe_GrBasic* Parent = nullptr);

  void SetOverlay(const std::string& PictureName);
  void SetAnimating(bool On) { Animating = On; }
  void Paint() override;

  int32_t Overlay = -1;
  int32_t CurrentFrame = 0;
  int32_t FrameCount = 0;
  bool Animating = false;
  uint32_t LastFrameTime = 0;
};
