#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "widgets/Se_FixedButton.h"

class TLight;

// A button without a picture of its own: a looping glow under it shows its state, each state
// (normal, hover, pressed) playing its own third of the glow's frames.
class TCC_LightButton : public TSe_FixedButton {
 public:
  explicit TCC_LightButton(TSe_GrBasic* Parent = nullptr);
  ~TCC_LightButton() override;

  void Setup(const std::string& PictureName, int32_t X, int32_t Y, int32_t Width, int32_t Height,
             uint32_t FrameDelay, uint8_t Frames);
  void Render(TSe_HInputDevice& Input) override;
  // First and last frame of a state's third of Frames (a remainder is never played).
  static std::pair<uint8_t, uint8_t> FrameRange(uint8_t Frames, uint8_t State);

  std::string GlowPicture;
  uint32_t FrameDelay = 0;
  uint8_t Frames = 0;
  std::unique_ptr<TLight> Light;
};
