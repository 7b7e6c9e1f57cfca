// Fireworks, water balls and falling items: the effects that fly over the map.
#include <cmath>
#include <cstdlib>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/CombineBitmapManage.h"
#include "map/FT_EffectManage.h"
#include "map/Map.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/FigureServices.h"
#include "runtime/ClientGlobals.h"
#include "runtime/EffectView.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"

namespace {

int32_t ViewX() {
  return Map ? Map->ViewX : 0;
}
int32_t ViewY() {
  return Map ? Map->ViewY : 0;
}

// Scene-coordinate pictures are drawn in the map's view.
struct MapViewOffset {
  // These initialisers run before the constructor body, so x and y hold the former shared offset
  // by the time the body overwrites it. The destructor puts it back on every way out of the scope,
  // so drawing that follows isn't shifted by the map view.
  int32_t x = effect_view::OffsetX, y = effect_view::OffsetY;
  MapViewOffset() {
    effect_view::OffsetX = ViewX();
    effect_view::OffsetY = ViewY();
  }
  ~MapViewOffset() {
    effect_view::OffsetX = x;
    effect_view::OffsetY = y;
  }
};

// The figure a server id names: the local player for its own id, null for an unknown one.
THuman* FigureById(int32_t Id) {
  // The player is tested before the figure list, so the player's own id resolves even while
  // HumManage is null.
  if (Player && Player->Id == Id) return Player.get();
  if (!HumManage) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  return slot == 0 ? nullptr : HumManage->FigureAt(slot);
}

// Puts back the action saved before a throw, but only while the figure still shows 30, 31, 34 or
// 35. A figure that has since begun something else keeps both its action and its facing.
void RestoreAction(THuman& figure, uint8_t action, int32_t faceX, int32_t faceY) {
  const uint8_t shown = figure.Action;
  if (shown != 30 && shown != 31 && shown != 34 && shown != 35) return;
  figure.FaceToward(faceX, faceY);
  figure.SetAction(action);
}

}  // namespace

// ---- Fireworks ------------------------------------------------------------------------------

void TFT_EffectManage::StartFireworks(int32_t X, int32_t Y, int32_t Count) {
  // Each firework takes the first idle slot. When none is left the rest of the throw is dropped,
  // while those already placed play on.
  if (!CombineBitmapManage) return;
  for (int32_t k = 1; k <= Count; ++k) {
    rThrownEffect* slot = nullptr;
    for (rThrownEffect& e : Thrown)
      if (e.Idle()) {
        slot = &e;
        break;
      }
    if (!slot) return;
    // The two pictures are created on a slot's first use and kept after the effect ends, so later
    // throws reuse them.
    if (!slot->Fire) slot->Fire = std::make_unique<TFireLight>(*CombineBitmapManage);
    if (!slot->Base) slot->Base = std::make_unique<TPictureS>(*CombineBitmapManage);
    // A picture without image data ends the throw.
    if (!slot->Fire->SetPicture(static_cast<uint16_t>(14058 + k), false, 0, 0) ||
        !slot->Base->SetPicture(static_cast<uint16_t>(14053 + k), false, 0, 0))
      return;
    TFireLight& f = *slot->Fire;
    // From here the slot no longer counts as idle. Phase 1 leaves the final place and picture to
    // FirstFireworkStep on the next run; until then PosX and PosY hold the origin of the whole
    // throw.
    f.Phase = 1;
    f.ThrowKind = 3;
    f.IndexInThrow = static_cast<uint8_t>(k - 1);
    f.ThrowCount = static_cast<uint8_t>(Count);
    f.PlayState = 1;
    f.PosX = X;
    f.PosY = Y;
    ++ThrownCount;
  }
}

void TFT_EffectManage::FirstFireworkStep(rThrownEffect& e) {
  TFireLight& f = *e.Fire;
  uint16_t fire = 0;
  uint16_t base = 0;
  if (f.ThrowCount == 5) {
    // Five fireworks get fixed pictures and stand 70 pixels apart: indexes 0 to 4 land at X-130,
    // X-60, X+10, X+80 and X+150.
    f.PosX = f.PosX + f.IndexInThrow * 70 - 130;
    fire = static_cast<uint16_t>(14059 + f.IndexInThrow);
    base = static_cast<uint16_t>(14054 + f.IndexInThrow);
  } else {
    const int32_t r = rtl::Random(5);
    fire = static_cast<uint16_t>(14059 + r);
    base = static_cast<uint16_t>(14054 + r);
    // Centres any other count on X: three fireworks stand at X-70, X and X+70. The picture is
    // drawn at random, with fire and base sharing r so that they match.
    f.PosX = f.PosX + f.IndexInThrow * 70 - (f.ThrowCount - 1) * 35;
  }
  const int32_t jitter = rtl::Random(2) == 0 ? -rtl::Random(10) : rtl::Random(10);
  const int32_t height = Player ? Player->FigureHeight : 0;
  // The absolute value folds a place above the top edge back down: with Y 50, no jitter and a
  // height of 60, 50 - 160 = -110 becomes 110.
  f.PosY = std::abs(f.PosY + jitter - (height + 100));
  for (TPictureS* p : {static_cast<TPictureS*>(&f), e.Base.get()}) {
    const bool isFire = p == &f;
    const uint16_t number = isFire ? fire : base;
    // A failed picture skips only its own animation; the other of the pair still starts.
    if (!p->SetPicture(number, false, 0, 0)) continue;
    p->SetColourEffect(255, 0, 30, 10, 0);
    const uint8_t frames = p->FrameCount();
    p->StartAnimation(number, 1, false, 1, frames, isFire ? f.PosX : f.PosX + 5, f.PosY, 0, 0, 0.36, 0.6f,
                      isFire ? 4 : 0, true, true, 10, 10);
  }
  // Must be set even when a picture failed, or the next run would shift PosX and PosY a second
  // time.
  f.Phase = 2;
}

void TFT_EffectManage::RunThrownEffects(int) {
  if (ThrownCount <= 0 || !figure_services::BackBuffer) return;
  frame_change::Mark();
  MapViewOffset view;
  for (rThrownEffect& e : Thrown) {
    // Idle() is also true without a Fire object, so Fire can be dereferenced after this test.
    if (e.Idle() || !e.Base) continue;
    TFireLight& f = *e.Fire;
    if (f.Phase == 1) FirstFireworkStep(e);
    if (f.Phase < 2) continue;
    // The base goes first so that the firework is painted over it.
    e.Base->DrawFrame(*figure_services::BackBuffer);
    f.DrawFrame(*figure_services::BackBuffer);
    // A play has ended only when Motion is 0 and the last frame is reached. The first end rewinds
    // for a second play, the second one frees the slot.
    if (f.Motion != 0 || f.Frame != f.LastFrame) continue;
    if (f.PlayState == 1) {
      // Once more from the start.
      f.PlayState = 2;
      f.Frame = f.FirstFrame;
      f.Motion = 1;
      continue;
    }
    // Idle() compares all seven of these fields with zero, so leaving one set would keep the slot
    // occupied.
    f.Phase = f.ThrowKind = f.IndexInThrow = f.ThrowCount = f.PlayState = 0;
    f.PosX = f.PosY = 0;
    if (ThrownCount > 0) --ThrownCount;
  }
}

void TFT_EffectManage::ResetThrownCount() {
  ThrownCount = 0;
  // Slots left mid-play would never free again.
  for (rThrownEffect& e : Thrown) {
    // Without a Fire object the slot is idle at once; StartFireworks builds both pictures again
    // when it next takes it.
    e.Fire.reset();
    e.Base.reset();
  }
}

// ---- Water balls ----------------------------------------------------------------------------

void TFT_EffectManage::RevThrowItem(std::string_view Payload) {
  // Ten bytes cover the two 4-byte ids at 1 and 5 and the kind at 9.
  if (Payload.size() < 10) {
    Memo1.Add("23/141: short message dropped");
    return;
  }
  const int32_t throwerId = TPayloadCodec::I32At(Payload, 1);
  const int32_t targetId = TPayloadCodec::I32At(Payload, 5);
  const uint8_t kind = TPayloadCodec::ByteAt(Payload, 9);
  THuman* thrower = FigureById(throwerId);
  THuman* target = FigureById(targetId);
  if (!thrower || !target) return;
  int slot = -1;
  for (int i = 0; i < kWaterBallSlots; ++i)
    if (!WaterBalls[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  auto w = std::make_unique<rWaterBall>();
  // Places and actions are copied before the poses below change them. The ball therefore flies to
  // where the target stood at the throw, even if the target walks on, and the old actions can be
  // restored later.
  w->LandX = target->MapX;
  w->LandY = target->MapY;
  w->TargetAction = target->Action;
  w->ThrowerX = thrower->MapX;
  w->ThrowerY = thrower->MapY;
  w->ThrowerAction = thrower->Action;
  w->ThrowerId = throwerId;
  w->TargetId = targetId;
  thrower->FaceToward(w->LandX, w->LandY);
  if (thrower == Player.get())
    thrower->SetAction(34);
  else
    thrower->StartPose(34);
  if (slot < 0) return;
  const uint16_t item = kind == 2 ? 50002 : 50001;
  w->Ball.ItemId = item;
  w->Ball.ThrowKind = kind == 2 ? 2 : 1;
  std::string picture = "1000";
  if (FItem) {
    const uint16_t record = FItem->RecordIndex(item);
    if (record != 0) picture = std::to_string(FItem->Records.Word(record, 25));
  }
  w->State = 1;
  // Start and end are screen positions, map pixels less the view origin, and both lie 30 pixels
  // above the figures' map points.
  w->Ball.Start(picture, 500, 1, 1, 1, TLight::kArcAndEnd, w->ThrowerX - ViewX(), w->ThrowerY - ViewY() - 30,
                255, true, 1, w->LandX - ViewX(), w->LandY - ViewY() - 30, 0.26, 1, 1.0);
  WaterBalls[static_cast<size_t>(slot)] = std::move(w);
  ++WaterBallCount;
}

// Moves a ball from flight (1) through impact (2) to splash (3). Impact lasts a single step, and
// RunWaterBalls does the drawing for states 1 and 3.
void TFT_EffectManage::StepWaterBall(rWaterBall& w) {
  switch (w.State) {
    case 1:
      if (w.Ball.Number == 0) {
        w.State = 2;
        return;
      }
      // The landing point is fixed on the map, so its screen position is worked out again each
      // step to follow a scrolling view.
      w.Ball.TargetX = w.LandX - ViewX();
      w.Ball.TargetY = w.LandY - ViewY() - 30;
      return;
    case 2: {
      if (THuman* thrower = FigureById(w.ThrowerId))
        RestoreAction(*thrower, w.ThrowerAction, w.LandX, w.LandY);
      THuman* target = FigureById(w.TargetId);
      // The target reacts only if it is still within 20 pixels of the landing point on both axes:
      // for LandX 500, a MapX of 520 is hit and 521 is not. The splash plays either way.
      if (target && std::abs(target->MapX - w.LandX) <= 20 && std::abs(target->MapY - w.LandY) <= 20) {
        target->FaceToward(w.ThrowerX, w.ThrowerY);
        target->SetAction(30);
      }
      int32_t number = 0;
      uint8_t last = 0;
      uint8_t level = 255;
      if (w.Ball.ThrowKind == 2) {
        number = rtl::Random(2) == 0 ? 10763 : 10764;
        last = number == 10763 ? 13 : 11;
      } else {
        number = 10040 + 6 + rtl::Random(3);
        last = number == 10046 ? 13 : number == 10047 ? 11 : 4;
        level = number == 10048 ? 255 : 30;
      }
      w.Splash.StartNumbered(number, 100, 1, last, last, TLight::kPlayOnce, w.LandX - ViewX(),
                             w.LandY - ViewY(), level, false, 0, 0, 0, 0.36, 1, 1.0);
      w.State = 3;
      return;
    }
    default:
      break;
  }
}

void TFT_EffectManage::RunWaterBalls() {
  if (WaterBallCount <= 0) return;
  frame_change::Mark();
  for (auto& slot : WaterBalls) {
    if (!slot) continue;
    rWaterBall& w = *slot;
    StepWaterBall(w);
    if (w.State == 1) {
      w.Ball.Update();
      w.Ball.Draw();
    } else if (w.State == 3) {
      // These two pictures need a shift of 40 right and 120 down to sit on the landing point.
      const bool shifted = w.Splash.Number == 10047 || w.Splash.Number == 10764;
      w.Splash.X = w.LandX - ViewX() + (shifted ? 40 : 0);
      w.Splash.Y = w.LandY - ViewY() + (shifted ? 120 : 0);
      w.Splash.Draw();
      if (w.Splash.Number != 0) continue;
      if (THuman* target = FigureById(w.TargetId))
        RestoreAction(*target, w.TargetAction, w.ThrowerX, w.ThrowerY);
      // This destroys the object w refers to, so w must not be used afterwards. WaterBallCount has
      // to fall with it, as the run stops early at 0.
      slot.reset();
      --WaterBallCount;
    }
  }
}

// ---- Falling items --------------------------------------------------------------------------

void TFT_EffectManage::AddFallingItem(int32_t GroundItem, int32_t X, int32_t Y) {
  // With every slot taken the item is silently not shown.
  for (auto& slot : Falling) {
    if (slot) continue;
    slot = std::make_unique<TBribe>();
    slot->GroundItem = GroundItem;
    slot->TargetX = X;
    slot->TargetY = Y;
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;
    // On an 800 x 600 screen a target Y of 1500 starts at 300, 1000 starts at 400, and 500 starts
    // at 0.
    slot->Y = Y > w + 400 ? Y - (w + 400) : Y > h ? Y - h : 0;
    slot->Spawn(rWeatherView{ViewX(), ViewY(), w, h}, platform::GetTickCount());
    // Cleared after Spawn so that the item waits its turn in RunFallingItems.
    slot->Active = false;
    ++FallingCount;
    return;
  }
}

void TFT_EffectManage::RunFallingItems() {
  if (FallingCount <= 0) return;
  frame_change::Mark();
  const uint32_t now = platform::GetTickCount();
  // One waiting item starts per frame.
  for (auto& slot : Falling)
    if (slot && !slot->Active && !slot->Landed) {
      slot->Active = true;
      // Both ticks restart here, so the time spent waiting doesn't count as falling time.
      slot->FrameTick = slot->MoveTick = now;
      break;
    }
  const rWeatherView view{ViewX(), ViewY(), ScreenWidth, ScreenHeight};
  for (auto& slot : Falling) {
    if (!slot || !slot->Active) continue;
    slot->Update(now);
    if (slot->Landed) {
      if (EffectHooks.ItemLanded) EffectHooks.ItemLanded(slot->GroundItem);
      // The unsigned difference stays right when the tick counter wraps to 0.
      if (now - slot->FrameTick >= 10) {
        slot.reset();
        --FallingCount;
      }
      continue;
    }
    slot->Draw(view);
  }
}

void TFT_EffectManage::ClearFallingItems() {
  for (auto& slot : Falling) slot.reset();
  FallingCount = 0;
}
