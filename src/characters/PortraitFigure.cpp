/*
 * Draws a portrait or preview by handing its look to a private THuman. Each drawing or
 * recalculating method first copies the look into that body, then lets the body do the work.
 * Results the look needs, such as dye digits, layer flags and frame numbers, are copied back
 * afterwards. ReadLook goes the other way and fills a look from a figure, while DrawStanding runs
 * the drawing calls in their layer order.
 */
#include "characters/PortraitFigure.h"

#include <algorithm>

#include "characters/Horse.h"
#include "render/FigureSets.h"
#include "render/role_show.h"

TPortraitFigure::TPortraitFigure(int32_t PickIndex) : THumanLook(PickIndex), body_(PickIndex) {}

// Runs before every draw, so plain fields are simply overwritten, while the aura and mount are
// touched only when they differ. Fields set on the body alone are lost here if the look holds them
// too.
void TPortraitFigure::CopyLookIntoBody() {
  THuman& b = body_;
  b.Id = Id;
  b.Name = Name;
  // The creation preview's look has kind 0; it previews a player, so it draws the layered body.
  b.Kind = Kind == 0 && (BodySet == 1 || BodySet == 2) ? uint8_t{kKindPlayer} : Kind;
  b.BodySet = BodySet;
  b.BodyId = BodyId;
  b.FaceId = FaceId;
  b.HairId = HairId;
  b.LayerFlags = LayerFlags;
  b.CostumeFlags = LookFlags;
  std::copy(std::begin(DyeDigits), std::end(DyeDigits), b.DyeDigits);
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    // Item numbers are stored low byte first: 0x1234 becomes 0x34, then 0x12. Only these two bytes
    // of the record are written.
    b.Equip[slot].Record[0] = static_cast<uint8_t>(Equipment[slot] & 0xFF);
    b.Equip[slot].Record[1] = static_cast<uint8_t>(Equipment[slot] >> 8);
  }
  for (int slot = 0; slot < kCostumeSlots; ++slot) {
    b.Costumes[slot][0] = static_cast<uint8_t>(Costume[slot] & 0xFF);
    b.Costumes[slot][1] = static_cast<uint8_t>(Costume[slot] >> 8);
  }
  b.SpriteRow = SpriteRow;
  b.ActionCode = ActionCode;
  b.HoldFrame = HoldFrame;
  b.ScreenX = ScreenX;
  b.ScreenY = ScreenY;
  b.MapKind = MapKind;
  if (b.AuraIndex != Aura) b.SetAura(static_cast<uint8_t>(Aura));
  // The horse is rebuilt only when the mount number changes; making a new one on each paint would
  // throw away its state. Number 0 removes it and clears the riding fields.
  if (mount_ != MountNpc) {
    mount_ = MountNpc;
    b.Horse.reset();
    if (MountNpc != 0) {
      b.Horse = std::make_unique<THorse>();
      b.Horse->SetHorse(MountNpc);
    }
    b.Riding = MountNpc != 0;
    b.HasMount = MountNpc != 0;
    b.MountHeight = b.Horse ? b.Horse->HorseHeight : 0;
  }
}

// Always recalculates from the items, whatever the argument. The digits must be copied back, or
// the next copy into the body would overwrite them with the old ones.
void TPortraitFigure::RecalcDyeDigits(bool) {
  CopyLookIntoBody();
  body_.RecalcDyeDigits(true);
  std::copy(std::begin(body_.DyeDigits), std::end(body_.DyeDigits), DyeDigits);
}

void TPortraitFigure::UpdateLayerFlags() {
  CopyLookIntoBody();
  body_.UpdateLayerFlags();
  LayerFlags = body_.LayerFlags;
}

void TPortraitFigure::DrawAuraBehind() {
  CopyLookIntoBody();
  body_.DrawAuraBehind();
}

void TPortraitFigure::DrawAuraInFront() {
  CopyLookIntoBody();
  body_.DrawAuraInFront();
}

void TPortraitFigure::DrawMount(bool Front) {
  CopyLookIntoBody();
  if (!body_.Horse) return;
  if (Front)
    body_.Horse->DrawFront(body_);
  else
    body_.Horse->DrawBehind(body_);
}

void TPortraitFigure::DrawBodyLayers(int Mode, int Alpha, int Colour, int ForceFrame) {
  CopyLookIntoBody();
  body_.DrawBodyLayers(Mode, static_cast<uint8_t>(Alpha), static_cast<uint32_t>(Colour),
                       static_cast<uint8_t>(ForceFrame));
  // The body advances its own animation, so its frame and frame count are handed back for users of
  // the look.
  CurrentFrame = body_.Frame;
  FrameCount = body_.FrameCount;
}

// Copies appearance only. Position, action, sprite row and mount are left as they are in the
// target look.
void ReadLook(const THuman& f, THumanLook& out) {
  out.Id = f.Id;
  out.Name = f.Name;
  out.Kind = f.Kind;
  out.BodySet = f.BodySet;
  out.BodyId = f.BodyId;
  out.FaceId = f.FaceId;
  out.HairId = f.HairId;
  out.LayerFlags = f.LayerFlags;
  out.LookFlags = f.CostumeFlags;
  std::copy(std::begin(f.DyeDigits), std::end(f.DyeDigits), out.DyeDigits);
  for (int slot = 0; slot < THumanLook::kEquipSlots; ++slot) out.Equipment[slot] = f.Equip[slot].ItemId();
  for (int slot = 0; slot < THumanLook::kCostumeSlots; ++slot)
    out.Costume[slot] = static_cast<uint16_t>(f.Costumes[slot][0] | f.Costumes[slot][1] << 8);
  out.Aura = f.AuraIndex;
}

std::pair<int32_t, int32_t> BodyFrameSize(uint8_t BodySet, uint16_t BodyId, uint8_t Row) {
  static constexpr const char* kSets[3] = {"001", "002", "003"};
  // Guards the index into kSets, which has entries for sets 0 to 2 only.
  if (BodySet > 2) return {1, 1};
  Trole_show* set = FigureSet(kSets[BodySet]);
  // Body 5 of set 1 is looked up in "002" as figure 5 + 1000 * 2 = 2005.
  if (!set || !set->LoadFrameHeader(BodyId + 1000 * (BodySet + 1), 0, Row)) return {0, 0};
  return {set->Width, set->Height};
}

// The fields are set first because each call below copies them into the body. The calls run from
// back to front, so the body covers the mount's rear part and is covered by its front part.
void DrawStanding(THumanLook& f, int32_t X, int32_t Y) {
  f.Hidden = 0;
  f.ScreenX = X;
  f.ScreenY = Y;
  f.SpriteRow = kSpeakerRow;
  f.MapKind = 255;
  f.DrawAuraBehind();
  f.DrawMount(false);
  f.DrawBodyLayers(1, 255, 0, f.HoldFrame);
  f.DrawMount(true);
  f.DrawAuraInFront();
}
