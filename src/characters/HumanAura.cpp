/*
 * Gives a figure its aura lights and its two effect pictures, and draws both. Equipment is summed
 * into a byte, the byte picks an aura index, and SetAura turns that index into one or two lights
 * owned by the figure. The figure's draw code calls the behind half before the body and the front
 * half after it; the front half also keeps the two lights in step. An effect picture starts at a
 * screen point, then follows the figure by a stored offset until its motion ends.
 */
#include <array>
#include <cmath>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "render/FigureServices.h"

namespace cs = character_seams;

namespace {

// The aura table: light behind, light in front (0 none); every entry plays 12 frames of 150 ms
// 46 px below the figure's point.
struct TAuraEntry {
  uint16_t Behind;
  uint16_t Front;
};
constexpr uint8_t kAuraFrames = 12;
constexpr uint32_t kAuraDelayMs = 150;
constexpr int32_t kAuraOffsetX = 0, kAuraOffsetY = 46;

// Light numbers run in pairs from 10000: index 3 gives 10006 behind and nothing in front, index 4
// gives 10008 behind and 10009 in front.
constexpr TAuraEntry AuraEntry(int Index) {
  if (Index <= 3) return {static_cast<uint16_t>(10000 + 2 * Index), 0};
  const auto behind = static_cast<uint16_t>(10000 + 2 * Index);
  return {behind, static_cast<uint16_t>(behind + 1)};
}

std::unique_ptr<TLight> StartAuraLight(uint16_t Number) {
  if (Number == 0) return nullptr;
  auto light = std::make_unique<TLight>();
  light->StartNumbered(Number, kAuraDelayMs, 1, kAuraFrames, kAuraFrames, 1, 0, 0, 255, true, 0, 0, 0, 0.36,
                       1, 1.0);
  light->SetScale(1.0);
  return light;
}

}  // namespace

void THuman::SetAuraFromEquipment() {
  static constexpr std::array<int, 16> kThresholds{0,  12, 21, 30,  39,  48,  57,  66,
                                                   75, 84, 93, 102, 111, 120, 127, 134};
  uint8_t sum = 0;  // a byte sum: it wraps as the figure's byte did
  for (int slot = 1; slot <= 7; ++slot) {
    const TEquip& e = Equip[size_t(slot)];
    // Empty slots and items whose record has the low bit of byte 26 set add nothing.
    if (e.ItemId() == 0 || (e.Record[26] & 1) != 0) continue;
    sum = static_cast<uint8_t>(sum + e.Record[12]);
    // Only the part above 2 counts: a value of 5 adds 3, a value of 2 adds nothing.
    if (e.Record[13] > 2) sum = static_cast<uint8_t>(sum + e.Record[13] - 2);
  }
  sum = static_cast<uint8_t>(sum + 5 * UpgradeStar);
  uint8_t aura = 0;
  // Searching from the top makes the highest threshold reached win: a sum of 35 passes 30 but not
  // 39, so the aura is 3. The first threshold is 0, so the loop finds an entry for any sum.
  for (int n = 15; n >= 0; --n)
    if (sum >= kThresholds[size_t(n)]) {
      aura = static_cast<uint8_t>(n);
      break;
    }
  SetAura(aura);
}

// The old lights go first, so index 0 or one above 15 leaves the figure without an aura. Each call
// builds new lights, even for the index already set, which restarts the animation.
void THuman::SetAura(uint8_t Index) {
  Aura1.reset();
  Aura2.reset();
  AuraIndex = Index;
  if (Index < 1 || Index > 15) return;
  const TAuraEntry e = AuraEntry(Index);
  Aura1 = StartAuraLight(e.Behind);
  Aura2 = StartAuraLight(e.Front);
  AuraOffsetX = kAuraOffsetX;
  AuraOffsetY = kAuraOffsetY;
}

namespace {

void DrawAuraLight(const THuman& f, TLight& Light) {
  // Figures are halved on maps of kind 0, and so are their auras.
  const figure_services::WorldState world = figure_services::CurrentWorld();
  const bool halved = world.LocalMapKind == 0 && !world.InFight && f.MapKind != 255;
  Light.SetScale(halved ? 0.5 : 1.0);
  Light.X = f.ScreenX + f.AuraOffsetX;
  // Halved figures sit at 46 - 19 = 27 px below ScreenY, and the jump height is used at full size
  // only.
  if (halved)
    Light.Y = f.ScreenY + f.AuraOffsetY - 19;
  else
    Light.Y = (f.Jumping ? f.LiftedScreenY : f.ScreenY) + f.AuraOffsetY;
  Light.Draw();
}

bool AuraDrawn(const THuman& f, const std::unique_ptr<TLight>& Light) {
  if (!Light || !cs::Ask(cs::SceneHooks.AuraShown, true)) return false;
  return f.IsNotTransformed() && !f.IsFallenFighter();
}

}  // namespace

void THuman::DrawAuraBehind() {
  if (AuraDrawn(*this, Aura1)) DrawAuraLight(*this, *Aura1);
}

// The counters are matched after drawing and whether or not the front light was shown, so a
// difference is gone by the next draw.
void THuman::DrawAuraInFront() {
  if (AuraDrawn(*this, Aura2)) DrawAuraLight(*this, *Aura2);
  // The front light follows the back one frame for frame.
  if (Aura1 && Aura2 && Aura1->Counter != Aura2->Counter) {
    Aura2->Counter = Aura1->Counter;
    Aura2->FrameTime = Aura1->FrameTime;
    Aura2->DelayMs = Aura1->DelayMs;
  }
}

namespace {

// Returns null when there is no picture manager, the slot is missing or has no frames, or the
// animation does not start.
std::unique_ptr<TPictureS> StartEffect(uint16_t PictureNo, int32_t X, int32_t Y, double Scale,
                                       uint8_t BlitKind, uint8_t Translucency) {
  if (!CombineBitmapManage) return nullptr;
  // Lent first so that the frame count is known.
  auto picture = std::make_unique<TPictureS>(*CombineBitmapManage, PictureNo, false);
  const TCombineBitmap* source = CombineBitmapManage->Slot(PictureNo);
  if (!source || source->FrameCount == 0) return nullptr;
  // The pack's frames carry their anchor: the point is where the picture centres, not its corner.
  if (!picture->StartAnimation(PictureNo, 1, false, 1, source->FrameCount, X, Y, X, Y, 0.36, 1.0f, BlitKind,
                               false, true, 10, 10))
    return nullptr;
  picture->SetColourEffect(Translucency, 0, 0, 0, 0);
  // The picture takes its scale in tenths, so 1.0 becomes 10.
  const auto scale = static_cast<uint8_t>(std::lround(Scale * 10));
  picture->SetScale(scale, scale);
  return picture;
}

}  // namespace

// A failed start stores null, which also drops whatever was playing in this slot. The offset is
// measured from the figure's position at the time of the call.
void THuman::StartEffectPicture1(uint16_t PictureNo, int32_t X, int32_t Y, double Scale, uint8_t BlitKind,
                                 uint8_t Translucency) {
  EffectPicture1 = StartEffect(PictureNo, X, Y, Scale, BlitKind, Translucency);
  EffectOffset1X = X - ScreenX;
  EffectOffset1Y = Y - ScreenY;
}

void THuman::StartEffectPicture2(uint16_t PictureNo, int32_t X, int32_t Y, double Scale, uint8_t BlitKind,
                                 uint8_t Translucency) {
  EffectPicture2 = StartEffect(PictureNo, X, Y, Scale, BlitKind, Translucency);
  EffectOffset2X = X - ScreenX;
  EffectOffset2Y = Y - ScreenY;
}

void THuman::DrawEffectPicture(int Slot) {
  std::unique_ptr<TPictureS>& picture = Slot == 1 ? EffectPicture1 : EffectPicture2;
  if (!picture || !figure_services::BackBuffer) return;
  // A finished picture is released by the first draw after its motion ends.
  if (picture->Motion == 0) {  // played through
    picture.reset();
    return;
  }
  // Example: started at X 409 with the figure at 400, the offset is 9; once the figure is at 420
  // the picture is shifted by 420 + 9 - 409 = 20.
  const int32_t ox = Slot == 1 ? EffectOffset1X : EffectOffset2X;
  const int32_t oy = Slot == 1 ? EffectOffset1Y : EffectOffset2Y;
  // The picture keeps its start point; the offset carries it along with the figure.
  picture->SetOffset(ScreenX + ox - picture->X, ScreenY + oy - picture->Y);
  picture->DrawFrame(*figure_services::BackBuffer);
}

void THuman::ShowLevelUpEffect() {
  StartEffectPicture1(11038, ScreenX + 9, ScreenY - 105, 1.0, 4, 255);
  StartEffectPicture2(11039, ScreenX + 9, ScreenY - 105, 1.0, 0, 255);
  // Other figures show the two pictures only; the window mark and the level 12 tip are for the
  // local player.
  if (Kind != kKindLocalPlayer) return;
  quest_seams::Call(quest_seams::WindowHooks.MarkSystemBar, std::string("狀態[CTRL+A]"));
  if (Level == 12 && Player.get() == this) Player->ShowProfessionTip();
}
