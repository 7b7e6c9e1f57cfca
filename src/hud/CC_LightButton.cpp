/*
 * Draws a button as an animated light whose frame range follows the button state. Setup stores the
 * glow's settings, and Render starts the light when needed, moves it to the button and draws it.
 */
#include "hud/CC_LightButton.h"

#include "characters/Light.h"

TCC_LightButton::TCC_LightButton(TSe_GrBasic* Parent)
    : TSe_FixedButton(Parent), Light(std::make_unique<TLight>()) {}

// Defined here because the header only declares TLight, and unique_ptr needs the full type to
// delete it.
TCC_LightButton::~TCC_LightButton() = default;

void TCC_LightButton::Setup(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                            int32_t NewHeight, uint32_t NewFrameDelay, uint8_t NewFrames) {
  SetupPicture("", NewX, NewY, NewWidth, NewHeight, false);
  GlowPicture = PictureName;
  FrameDelay = NewFrameDelay;
  Frames = NewFrames;
}

// With 10 frames a third is 3, so states 0, 1 and 2 give 1-3, 4-6 and 7-9. States above 2 use the
// first range.
std::pair<uint8_t, uint8_t> TCC_LightButton::FrameRange(uint8_t Count, uint8_t State) {
  const int third = Count / 3;
  const int row = State > 2 ? 0 : State;
  return {uint8_t(row * third + 1), uint8_t((row + 1) * third)};
}

void TCC_LightButton::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_FixedButton::Render(Input);
  if (Frames < 3) return;  // no third of the glow to play
  const auto [first, last] = FrameRange(Frames, ButtonState);
  // Restarted only when the state changes, so each state's glow keeps running.
  if (Light->FirstFrame != first || Light->Number == 0)
    Light->Start(GlowPicture, FrameDelay, first, last, Frames, 1, 0, 0, 255, true, 0, 0, 0, 0.36, 1, 1.0);
  // Placed anew at each draw, at the middle of the bottom edge, so the glow follows a moved
  // button.
  const TPoint at = GetAbsolutePos();
  Light->X = at.X + Width / 2;
  Light->Y = at.Y + Height;
  Light->Draw();
}
