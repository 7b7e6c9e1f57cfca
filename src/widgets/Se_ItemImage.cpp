// The item icon: its record, its picture and its drawing (count, marks, glows and veils).
#include "widgets/Se_ItemImage.h"

#include <algorithm>
#include <string>

#include "render/Blend16.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kGlowPictures[] = {0, 15101, 15102, 15103};

const char* const kWeaponFrames[] = {"icon_WeaponLvCase_G", "icon_WeaponLvCase_B", "icon_WeaponLvCase_P",
                                     "icon_WeaponLvCase_O"};

// Gives -1 while there is no picture cache; the drawing code below skips negative indexes.
int FindPicture(const char* name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
}

bool IsEquipPosition(uint8_t slot) {
  return slot >= 1 && slot <= 13;
}

}  // namespace

bool KindHidesDurability(uint8_t Kind) {
  switch (Kind) {
    case 21:
    case 22:
    case 29:
    case 31:
    case 35:
    case 37:
      return true;
    default:
      return false;
  }
}

// Only slots 1 to 7 can glow. Steps 1 to 4 give level 1, 5 to 8 give 2, 9 and 10 give 3; step 11
// gives 0 again, not 3.
uint8_t UpgradeGlowLevel(uint8_t EquipSlot, uint8_t Step) {
  if (EquipSlot == 0 || EquipSlot >= 8) return 0;
  if (Step == 0 || Step > 10) return 0;
  if (Step <= 4) return 1;
  if (Step <= 8) return 2;
  return 3;
}

TSe_ItemImage::TSe_ItemImage(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSe_ItemImage";
  PressSound = 255;
}

TSe_ItemImage::~TSe_ItemImage() {
  // A drag must never call back into a freed icon.
  if (Se_DragItem) Se_DragItem->Forget(this);
  // The glow hooks are handed this pointer when a glow starts and is drawn, so they must hear of
  // the icon's end before it goes stale.
  if (ItemHooks.FreeGlow) ItemHooks.FreeGlow(this);
}

// The glow levels are not reset here. With Record[12] zeroed, the next visible Render with Effects
// on brings UpgradeGlow back to 0.
void TSe_ItemImage::Empty() {
  Picture = -1;
  std::fill(std::begin(Record), std::end(Record), 0);
  Count = 0;
  CarriedSlot = 0;
}

// The id is stored low byte first: bytes 0x39, 0x30 make 0x3039, which is 12345. Byte 2 is the
// count, so Count ends up between 0 and 255.
void TSe_ItemImage::SetItem(const uint8_t (&ItemRecord)[kRecordSize]) {
  rItemInfo item;
  if (!FindItemInfo(static_cast<uint16_t>(ItemRecord[0] | ItemRecord[1] << 8), item)) {
    Empty();
    return;
  }
  Picture = ItemPictureIndex(item);
  std::copy(std::begin(ItemRecord), std::end(ItemRecord), Record);
  Count = ItemRecord[2];
}

// Builds a record with only id and count set. Its durability therefore reads 0, and an equippable
// item gets the "Icon_break0" mark in Paint unless SlotKind hides it.
void TSe_ItemImage::SetItemNumber(uint16_t Id, int32_t ItemCount) {
  uint8_t record[kRecordSize] = {};
  record[0] = static_cast<uint8_t>(Id);
  record[1] = static_cast<uint8_t>(Id >> 8);
  record[2] = static_cast<uint8_t>(ItemCount);
  SetItem(record);
}

void TSe_ItemImage::SetSlotKind(uint8_t Kind, uint8_t Owner) {
  SlotKind = Kind;
  OwnerIndex = Owner;
}

// A failed lookup is remembered as well, so an unknown id is not searched for on every frame. The
// returned pointer refers to info_, which is overwritten when the id next changes.
const rItemInfo* TSe_ItemImage::Info() {
  const uint16_t id = ItemId();
  if (id != infoId_) {
    infoId_ = id;
    info_ = rItemInfo{};
    infoFound_ = FindItemInfo(id, info_);
  }
  return infoFound_ ? &info_ : nullptr;
}

// Render comes here each frame, so StartGlow must run only when the level changes. The min keeps
// the index inside the four entries of kGlowPictures.
void TSe_ItemImage::SetGlow(uint8_t& Level, uint8_t NewLevel) {
  if (!Effects || Level == NewLevel) return;
  Level = NewLevel;
  if (!ItemHooks.StartGlow) return;
  const TPoint at = GetAbsolutePos();
  ItemHooks.StartGlow(this, kGlowPictures[std::min<uint8_t>(NewLevel, 3)], at.X + 17, at.Y + 17);
}

void TSe_ItemImage::UpdateUpgradeGlow() {
  const rItemInfo* item = Info();
  SetGlow(UpgradeGlow, item ? UpgradeGlowLevel(item->EquipSlot, Record[12]) : 0);
}

void TSe_ItemImage::UpdateGemGlow() {
  const rItemInfo* item = Info();
  // The refining pearls glow by grade.
  const bool pearl = item && item->Class == 70 && item->SubClass == 3 && item->UseType == 64;
  // Of the pearls, only Grade 10 lights up, at level 3; other grades turn the glow off.
  SetGlow(GemGlow, pearl && item->Grade == 10 ? 3 : 0);
}

void TSe_ItemImage::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  // The offsets shift the hit area, not the drawing: at X 100 with HitOffsetX 4 and Width 32,
  // MouseX 96 to 127 counts as over the icon.
  const int32_t left = at.X - HitOffsetX;
  const int32_t top = at.Y - HitOffsetY;
  MouseOver = Input.MouseX >= left && Input.MouseY >= top && Input.MouseX < left + Width &&
              Input.MouseY < top + Height && Layer == MouseLayer();
  // Set before the children are rendered, so that a child under the mouse can still claim it.
  if (MouseOver) Input.FStopObject = this;
  if (!IsBlockedByModal(this)) Focused = Input.FFocusedObject == this;
  // Both levels must be current before painting, because PaintGlow reads them.
  UpdateUpgradeGlow();
  UpdateGemGlow();
  PaintOnLayer();
  RenderChildren(Input);
}

void TSe_ItemImage::Hide() {
  TSe_GrBasic::Hide();
}

// Tints a rectangle directly in the 16-bit pixels of the layer's own target; without a target or
// its pixels nothing is drawn.
void TSe_ItemImage::Veil(int32_t AtX, int32_t AtY, int32_t W, int32_t H, uint8_t R, uint8_t G, uint8_t B,
                         uint8_t Alpha) {
  const rSurface16* target = Layer == 1 ? UITargets.Side : UITargets.Main;
  if (!target || !target->Pixels) return;
  const uint32_t argb = uint32_t{Alpha} << 24 | uint32_t{R} << 16 | uint32_t{G} << 8 | B;
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, AtX, AtY, W, H, argb, false);
}

// Centres on the 32-pixel cell, whatever the picture's size: one 40 wide starts 4 pixels left of
// AtX, one 24 wide starts 4 pixels right of it.
void TSe_ItemImage::DrawCentred(int32_t Index, int32_t AtX, int32_t AtY) {
  if (Index < 0 || !Se_CachePicDB) return;
  const int32_t w = Se_CachePicDB->PictureWidth(Index);
  const int32_t h = Se_CachePicDB->PictureHeight(Index);
  Se_CachePicDB->DrawPartMasked(Index, AtX - (w - kCell) / 2, AtY - (h - kCell) / 2, TRect{0, 0, w, h});
}

// Runs before the base Paint, so the black ground and the glow stay beneath what that draws.
void TSe_ItemImage::PaintGlow(int32_t AtX, int32_t AtY) {
  if (!Effects || (UpgradeGlow == 0 && GemGlow == 0)) return;
  Veil(AtX, AtY, SrcWidth, SrcHeight, 0, 0, 0, 255);
  if (ItemHooks.DrawGlow) ItemHooks.DrawGlow(this, AtX + 16, AtY + 16);
}

void TSe_ItemImage::PaintMarks(int32_t AtX, int32_t AtY) {
  if (Picture < 0 || !DrawFont) return;
  if (Record[28] & 1) DrawFont->TextOut12(AtX, AtY, "!", kRed, 0, 2, false);
  // The digits are right-aligned at 6 pixels each: count 5 starts at AtX + 22, count 120 at AtX +
  // 10.
  if (SlotKind != 2 && Count >= 1) {
    const std::string digits = std::to_string(Count);
    DrawFont->TextOut12(AtX + 28 - 6 * static_cast<int>(digits.size()), AtY + 18, digits, kWhite, 0, 2,
                        false);
  }
}

// The order of the calls is the stacking order: background, highlight, glow, icon, marks, frame,
// break mark, then the veils over everything.
void TSe_ItemImage::Paint() {
  const TPoint at = GetAbsolutePos();
  if (ShowBack) DrawCentred(BackPicture, at.X, at.Y);
  if (FocusHighlight && Picture >= 0 && Se_HInputDevice && Se_HInputDevice->FStopObject == this) {
    Veil(at.X, at.Y, SrcWidth, SrcHeight, 225, 108, 1, 80);
  }
  PaintGlow(at.X, at.Y);
  TSe_GrBasic::Paint();
  PaintMarks(at.X, at.Y);

  FramePicture = -1;
  const uint8_t weaponLevel = Record[13];
  if (WeaponFrame && weaponLevel >= 1 && weaponLevel <= 4)
    FramePicture = FindPicture(kWeaponFrames[weaponLevel - 1]);
  DrawCentred(FramePicture, at.X, at.Y);

  BreakPicture = -1;
  const rItemInfo* item = ItemId() != 0 ? Info() : nullptr;
  // Durability 0 shows the broken mark and 1 to 5 the worn one; values from 6 up and negative ones
  // show none.
  if (item && !KindHidesDurability(SlotKind) && IsEquipPosition(item->EquipSlot)) {
    const int16_t durability = Durability();
    if (durability == 0) {
      BreakPicture = FindPicture("Icon_break0");
    } else if (durability >= 1 && durability <= 5) {
      BreakPicture = FindPicture("Icon_break1");
    }
  }
  if (BreakPicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(BreakPicture, at.X, at.Y);
  // This bit forces the broken mark, whatever the durability, the slot kind or the item table say.
  if (Record[26] & 1) {
    BreakPicture = FindPicture("Icon_break0");
    if (BreakPicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(BreakPicture, at.X, at.Y);
  }

  if (SlotKind == 1 && CarriedSlotLocked(CarriedSlot)) Veil(at.X, at.Y, Width, Height, 180, 180, 180, 150);
  if (Dim1) Veil(at.X, at.Y, Width, Height, 13, 13, 13, 150);
  // Dim1 and Dim2 are independent; with both set the icon is darkened twice.
  if (Dim2) Veil(at.X, at.Y, Width, Height, 13, 13, 13, 150);
}
