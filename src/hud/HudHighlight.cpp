#include "hud/HudHighlight.h"

#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "runtime/EffectView.h"

THudHighlight::THudHighlight(uint16_t Picture) : number_(Picture) {}
THudHighlight::~THudHighlight() = default;

uint8_t THudHighlight::Draw(int32_t X, int32_t Y, const rSurface16& Target) {
  if (!picture_) {
    if (!CombineBitmapManage || !CombineBitmapManage->Slot(number_)) return 0;
    // Lent first: the pack's frames are known once the picture is.
    auto picture = std::make_unique<TPictureS>(*CombineBitmapManage, number_, false);
    const uint8_t frames = picture->FrameCount();
    if (frames == 0 ||
        !picture->StartAnimation(number_, 1, true, 1, frames, X, Y, X, Y, 0, 1.0f, 0, false, true, 10, 10))
      return 0;
    picture->SetColourEffect(255, 0, 0, 0, 0);  // opaque, its own colours
    picture_ = std::move(picture);
  }
  // Screen coordinates: the scene's view offset, which the picture subtracts, is given back.
  picture_->SetOffset(X - picture_->X + effect_view::OffsetX, Y - picture_->Y + effect_view::OffsetY);
  rSurface16 target = Target;  // the view is a copy; its pixels are the target's
  return picture_->DrawFrame(target);
}
