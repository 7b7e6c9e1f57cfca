/*
 * Plays one animation at a time: Start prepares the picture, and each Draw paints a frame and
 * reports whether the play goes on.
 */
#include "items/ResultAnimation.h"

#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "runtime/EffectView.h"
#include "runtime/FrameChange.h"

TResultAnimation::TResultAnimation() = default;
TResultAnimation::~TResultAnimation() = default;

void TResultAnimation::Start(uint16_t Number) {
  number_ = Number;
  running_ = true;
  picture_.reset();
  // running_ is already true here, so a missing picture is reported as finished by the next Draw,
  // as a normal end would be.
  if (!CombineBitmapManage || !CombineBitmapManage->Slot(Number)) return;
  auto picture = std::make_unique<TPictureS>(*CombineBitmapManage, Number, false);
  const uint8_t frames = picture->FrameCount();
  if (frames == 0 || !picture->StartAnimation(Number, 1, false, 1, frames, 0, 0, 0, 0, 0, 1.0f, 0, false, true, 10, 10))
    return;
  picture->SetColourEffect(255, 0, 0, 0, 0);
  picture_ = std::move(picture);
}

bool TResultAnimation::Draw(int32_t X, int32_t Y, const rSurface16* Target) {
  if (!running_) return false;
  if (!picture_ || !Target || !Target->Pixels) return running_ = false;
  // The offset is relative to the picture's own position: X = 300 with a picture X of 20 gives
  // 280, plus the view offset.
  picture_->SetOffset(X - picture_->X + effect_view::OffsetX, Y - picture_->Y + effect_view::OffsetY);
  rSurface16 target = *Target;
  // A one-shot play stops its motion when it wraps past its last frame.
  if (picture_->DrawFrame(target) == 0 || picture_->Motion == 0) return running_ = false;
  frame_change::Mark();
  return true;
}
