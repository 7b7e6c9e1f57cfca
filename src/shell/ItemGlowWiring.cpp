/*
 * Keeps one looping glow sprite per item icon and lets the icons start, draw and free it through
 * ItemHooks. The sprites sit in a map keyed by the icon's address, which the hooks share. An icon
 * must therefore call FreeGlow before it dies, or a later icon at the same address would find the
 * old sprite.
 */
#include "shell/ItemGlowWiring.h"

#include <memory>
#include <unordered_map>

#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "runtime/EffectView.h"
#include "runtime/FrameChange.h"
#include "widgets/ItemHooks.h"
#include "widgets/WidgetHooks.h"

namespace {

// Every glow loops in place at full size.
constexpr uint8_t kInPlace = 1, kFullSize = 10, kDrawMode = 11;
constexpr double kSpeed = 0.36;
constexpr float kDelayFactor = 0.6f;

std::unordered_map<const TSe_GrBasic*, std::unique_ptr<TPictureS>>& Glows() {
  static std::unordered_map<const TSe_GrBasic*, std::unique_ptr<TPictureS>> glows;
  return glows;
}

}  // namespace

void WireItemGlows() {
  ItemHooks.StartGlow = [](const TSe_GrBasic* Icon, int Picture, int32_t X, int32_t Y) {
    auto& glows = Glows();
    // A picture number outside 1 to 65535 means no glow, so the icon's earlier sprite goes too.
    if (Picture <= 0 || Picture > 0xFFFF || !CombineBitmapManage) {
      glows.erase(Icon);
      return;
    }
    const auto number = uint16_t(Picture);
    auto sprite = std::make_unique<TPictureS>(*CombineBitmapManage, number, false);
    const uint8_t frames = sprite->FrameCount();
    // Start and end point are both X, Y, which keeps the sprite in place.
    if (frames == 0 || !sprite->StartAnimation(number, kInPlace, true, 1, frames, X, Y, X, Y, kSpeed, kDelayFactor,
                                               kDrawMode, false, true, kFullSize, kFullSize)) {
      glows.erase(Icon);
      return;
    }
    glows[Icon] = std::move(sprite);
  };
  ItemHooks.DrawGlow = [](const TSe_GrBasic* Icon, int32_t X, int32_t Y) {
    const auto found = Glows().find(Icon);
    if (found == Glows().end() || !UITargets.Main || !UITargets.Main->Pixels) return;
    // A sprite started at X 100 whose icon is now at 130, with a view offset of 5, gets an X
    // offset of 35.
    TPictureS& sprite = *found->second;
    // The sprite stands at its start point; the offset carries it to where the icon is now.
    sprite.SetOffset(X - sprite.X + effect_view::OffsetX, Y - sprite.Y + effect_view::OffsetY);
    rSurface16 target = *UITargets.Main;
    if (sprite.DrawFrame(target) != 0) frame_change::Mark();
  };
  ItemHooks.FreeGlow = [](const TSe_GrBasic* Icon) { Glows().erase(Icon); };
}

void UnwireItemGlows() {
  ItemHooks.StartGlow = nullptr;
  ItemHooks.DrawGlow = nullptr;
  ItemHooks.FreeGlow = nullptr;
  Glows().clear();
}
