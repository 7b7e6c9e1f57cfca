/*
 * Keeps a private look record and draws it as a standing figure inside the widget. The setters
 * only change that record; Paint places it within the widget's bounds and draws it in layers. Face
 * and hair choices go through tables indexed by body set and birthplace, so those two must be set
 * before a choice is applied. Turning and actions share one row number, which combines the
 * action's first row with one of eight facings.
 */
#include "widgets/LH_RoleImage.h"

#include <algorithm>

#include "widgets/PortraitHooks.h"

namespace {

// The character-creation look choices, by body set 1 and 2.
constexpr uint8_t kFaces[2][5] = {{0, 1, 2, 3, 11}, {0, 4, 2, 3, 7}};
// By birthplace 1..3 (中原, 江南, 西北), body set and choice 1..3.
constexpr uint8_t kHair[3][2][3] = {{{1, 3, 4}, {2, 5, 7}}, {{1, 5, 6}, {2, 0, 3}}, {{1, 2, 7}, {2, 1, 4}}};
// The first dye digit of body parts 1..4.
constexpr int kPartDigits[4] = {6, 3, 12, 9};

// Reads four bytes, lowest first. It does no bounds check, so the caller must make sure that at +
// 4 does not pass the end.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

TLH_RoleImage::TLH_RoleImage(TSe_GrBasic* Parent, int32_t PickIndex) : TSe_Component(Parent) {
  CursorKind = 0;
  figure_ = MakePortraitFigure(PickIndex);
  ResetLook();
}

TLH_RoleImage::~TLH_RoleImage() = default;

void TLH_RoleImage::ResetLook() {
  THumanLook& f = *figure_;
  const THumanLook* local = PortraitHooks.LocalPlayer ? PortraitHooks.LocalPlayer() : nullptr;
  f.SetId(local != nullptr ? local->Id : 0);
  f.SpriteRow = 4;
  f.BodySet = 1;
  f.Birthplace = 1;
  std::fill(std::begin(f.LookBytes), std::end(f.LookBytes), 1);
  f.Name.clear();
  f.LookFlags = 0;
  f.Kind = 0;
  std::fill(std::begin(f.DyeDigits), std::end(f.DyeDigits), 4);
  std::fill(std::begin(f.Attributes), std::end(f.Attributes), 2);
}

void TLH_RoleImage::SetHuman(const THumanLook* Human) {
  if (Human != nullptr) figure_->AssignLook(*Human);
}

std::string TLH_RoleImage::GetName() const {
  return figure_ ? figure_->Name : std::string();
}

// For kinds 10 and 11 the zero-based choice is itself the face id. Otherwise the table decides:
// body set 2 with choice 5 gives face 7. A choice outside the table keeps the old face.
void TLH_RoleImage::SetFace(uint8_t Choice) {
  THumanLook& f = *figure_;
  const uint8_t gm = PortraitHooks.GmKindOf ? PortraitHooks.GmKindOf(f.Id) : 0;
  if (gm == 10 || gm == 11) {
    f.FaceId = static_cast<uint16_t>(Choice - 1);
    return;
  }
  // The table has rows for the two player body sets and choices 1..5 only.
  if (f.BodySet < 1 || f.BodySet > 2 || Choice < 1 || Choice > 5) return;
  f.FaceId = kFaces[f.BodySet - 1][Choice - 1];
}

void TLH_RoleImage::SetHair(uint8_t Choice) {
  THumanLook& f = *figure_;
  if (f.Birthplace < 1 || f.Birthplace > 3 || f.BodySet > 2) return;
  // Only in the creation window is Choice a position in the table: birthplace 2, body set 1,
  // choice 2 gives hair 5. Elsewhere it is already a hair id and is stored unchanged.
  const bool creating = PortraitHooks.IsCreationWindow && PortraitHooks.IsCreationWindow(Parent);
  if (!creating) {
    f.HairId = Choice;
    return;
  }
  if (Choice < 1 || Choice > 3 || f.BodySet < 1) return;
  f.HairId = kHair[f.Birthplace - 1][f.BodySet - 1][Choice - 1];
}

void TLH_RoleImage::SetPartColor(uint8_t D1, uint8_t D2, uint8_t D3, int Part) {
  if (Part >= 1 && Part <= 4) {
    uint8_t* digits = figure_->DyeDigits + kPartDigits[Part - 1];
    digits[0] = D1;
    digits[1] = D2;
    digits[2] = D3;
  }
  ApplyPartColor(Part);
}

void TLH_RoleImage::ApplyPartColor(int Part) {
  if (Part < 1 || Part > 4) return;
  const uint8_t* digits = figure_->DyeDigits + kPartDigits[Part - 1];
  // CurrentColours holds a single part's three digits, so each call replaces those of the part
  // applied before. Part 3, for instance, copies digits 12 to 14.
  std::copy(digits, digits + 3, figure_->CurrentColours);
}

void TLH_RoleImage::SetAction(uint8_t Action) {
  THumanLook& f = *figure_;
  f.ActionCode = Action;
  // The remainder by 8 carries the facing over to the new action, given action codes that are
  // multiples of 8: row 12 with action 16 becomes row 20.
  f.SpriteRow = static_cast<uint8_t>(Action + f.SpriteRow % 8);
}

void TLH_RoleImage::TurnLeft() {
  THumanLook& f = *figure_;
  // Wraps within the action's eight rows: with action 16, row 16 steps to 23 and not into another
  // action's rows.
  f.SpriteRow = f.SpriteRow <= f.ActionCode ? static_cast<uint8_t>(f.ActionCode + 7)
                                            : static_cast<uint8_t>(f.SpriteRow - 1);
}

void TLH_RoleImage::TurnRight() {
  THumanLook& f = *figure_;
  f.SpriteRow = f.SpriteRow >= f.ActionCode + 7 ? f.ActionCode : static_cast<uint8_t>(f.SpriteRow + 1);
}

void TLH_RoleImage::SetLookFlags(uint8_t Value) {
  figure_->LookFlags = Value;
}

void TLH_RoleImage::SetStarLevel(uint8_t Value) {
  figure_->StarLevel = Value;
}

void TLH_RoleImage::RefreshDye() {
  figure_->RecalcDyeDigits(true);
}

void TLH_RoleImage::SetAura(int32_t Index) {
  figure_->SetAura(Index);
}

void TLH_RoleImage::TryOnItem(uint16_t ItemId) {
  rItemLook item;
  if (!FindItemLook(ItemId, item)) return;
  THumanLook& f = *figure_;
  const int slot = item.EquipSlot;
  if (slot >= 1 && slot < THumanLook::kEquipSlots) f.Equipment[slot] = ItemId;
  // Without the hook the item is still worn, but the dye digits stay as they were.
  if (!PortraitHooks.UnpackDyeCode) return;
  // Colour codes of dye groups 1..4 and 5 for the figure's body set.
  for (int group = 1; group <= 5; ++group) {
    const size_t at = group <= 4 ? size_t(47 + 8 * group + 4 * f.BodySet) : size_t(83 + 4 * f.BodySet);
    // A record too short for this group's four bytes skips the group, which keeps ReadU32 inside
    // the data. Group 2 of body set 1 reads at 47 + 16 + 4 = 67.
    if (item.Record.size() < at + 4) continue;
    PortraitHooks.UnpackDyeCode(f, ReadU32(item.Record, at), slot, group);
  }
}

void TLH_RoleImage::Paint() {
  TSe_GrBasic::Paint();
  THumanLook& f = *figure_;
  f.Hidden = 0;
  const TPoint at = GetAbsolutePos();
  f.ScreenX = at.X + Width / 2 - 2;
  f.ScreenY = at.Y + Height - 8;
  f.HoldFrame = FrameValue;
  f.MapKind = 255;
  // Back to front: each call draws over the one before, so the body lies between the two mount
  // passes and the auras enclose everything.
  f.DrawAuraBehind();
  f.DrawMount(false);
  f.DrawBodyLayers(1, 255, 0, FrameValue);
  f.DrawMount(true);
  f.DrawAuraInFront();
}
