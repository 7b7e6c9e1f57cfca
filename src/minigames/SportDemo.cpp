/*
 * Runs a small scene in which one NPC-look figure walks over a JPEG backdrop, moved by Tick and
 * painted by Draw and DrawOverlay.
 */
#include "minigames/SportDemo.h"

#include "minigames/TableGameKit.h"
#include "render/Se_CachePicDB.h"

namespace {

constexpr int32_t kSpot = 300;
constexpr uint16_t kDemoNpc = 10001;

}  // namespace

TSportDemo::TSportDemo() {
  Backdrop = table_game::Jpeg("51007");
  ShadowPic = table_game::Picture("Shadow");
  Figure = std::make_unique<TDemoHum>();
  Figure->LoadNpcLook(kDemoNpc);
  // Map, screen and target positions start equal, so the figure begins at its target.
  Figure->MapX = Figure->ScreenX = Figure->TargetX = kSpot;
  Figure->MapY = Figure->ScreenY = Figure->TargetY = kSpot;
}

void TSportDemo::Draw() {
  table_game::DrawJpeg(Backdrop);
  // Drawn before the figure, so the shadow lies under it.
  if (Se_CachePicDB && ShadowPic >= 0) Se_CachePicDB->DrawPart(ShadowPic, kSpot, kSpot, ShadowRect, true);
  Figure->Draw(1, 255, 0);
}

void TSportDemo::DrawOverlay() {
  Figure->DrawNameOverlay();
}

void TSportDemo::Tick() {
  Figure->MoveTowardTarget();
}
