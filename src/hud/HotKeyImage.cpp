/*
 * Implements a quick slot that holds an item, a skill, an emote or an action as a kind and a
 * 16-bit number. The Assign methods check the number, empty the slot, set the new content and its
 * picture, and report through Changed. A press on a filled slot starts a drag on the shared
 * Se_DragItem, whose drop comes back to DropOnSlot. That method moves, swaps or clears contents
 * through the same Assign methods, with Notify muting the report when a slot is dropped on itself.
 */
#include "hud/HotKeyImage.h"

#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/EmoteImages.h"
#include "hud/Se_EmotiomForm.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

void Box(const char* Utf8, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(Utf8), Ms);
}

int32_t FindPicture(const std::string& Name, const std::string& Fallback) {
  if (!Se_CachePicDB) return -1;
  const int32_t found = Se_CachePicDB->FindPicture(Name);
  // The fallback can be missing as well, so callers may still get a negative number, which Paint
  // skips.
  return found >= 0 ? found : Se_CachePicDB->FindPicture(Fallback);
}

// The emote window's icon of an emote (0..24 and 99) or an action (25..49); nullptr for others.
const TAnimateImage* EmoteIcon(uint8_t Kind, int32_t Number) {
  if (!Se_EmotiomForm) return nullptr;
  if (Kind == THotKeyImage::kEmote) {
    // The first emote needs a number of its own because AssignEmote ignores 0.
    if (Number == TSe_EmotiomForm::kEmoteZeroTag) return Se_EmotiomForm->Emotes[0];
    return Number >= 0 && Number < TSe_EmotiomForm::kIcons ? Se_EmotiomForm->Emotes[size_t(Number)] : nullptr;
  }
  // Action numbers continue after the emotes, so 25 is the first entry of Actions.
  const int32_t k = Number - TSe_EmotiomForm::kIcons;
  return k >= 0 && k < TSe_EmotiomForm::kIcons ? Se_EmotiomForm->Actions[size_t(k)] : nullptr;
}

bool ValidEmote(uint8_t Kind, int32_t Number) {
  if (Kind == THotKeyImage::kEmote) return (Number >= 0 && Number <= 24) || Number == 99;
  return Number >= 25 && Number <= 49;
}

}  // namespace

bool IsHotKeyItem(uint8_t Class, uint8_t UseType, uint32_t UseValue) {
  switch (Class) {
    case 16:
    case 17:
    case 19:
    case 49:
    case 50:
    case 75:
      return true;
    default:
      // Items of other classes qualify by their use: type 65 with any value, type 68 with the
      // value 2.
      return UseType == 65 || (UseType == 68 && UseValue == 2);
  }
}

THotKeyImage::THotKeyImage(TSe_GrBasic* Parent) : Tse_SkillButton(Parent) {
  Name = "THotKeyImage";
  SlotKind = 5;
}

THotKeyImage::~THotKeyImage() {
  // The drag item may still hold this slot as source and drop owner, along with a callback that
  // captures it. Without this call a later drop would reach a destroyed object.
  if (Se_DragItem) Se_DragItem->Forget(this);
}

void THotKeyImage::SetNumber(uint16_t Id) {
  // The number is stored low byte first: 12001 (0x2EE1) becomes 0xE1, 0x2E.
  Record[0] = static_cast<uint8_t>(Id);
  Record[1] = static_cast<uint8_t>(Id >> 8);
}

void THotKeyImage::Changed() {
  if (Notify && OnChange) OnChange(*this);
}

void THotKeyImage::AssignItem(uint16_t ItemId) {
  // An item the player does not carry clears the slot, whereas a refused item class below leaves
  // the old content in place.
  if (!Player || Player->CarriedCount(ItemId) == 0) return ClearSlot();
  const uint8_t itemClass = FItem ? FItem->ItemClass(ItemId) : 0;
  if (itemClass >= 1 && itemClass <= 3) return Box("此物無法放置", 1000);
  Empty();
  ContentKind = kItem;
  SetNumber(ItemId);
  Picture = FItem ? FItem->GetPicture(ItemId) : -1;
  SetHintText("");
  Changed();
}

void THotKeyImage::AssignSkill(uint16_t SkillId) {
  if (SkillId == 0) return;
  Empty();
  ContentKind = kSkill;
  SetSkill(SkillId, 0);
  SetHintText("");
  uint8_t level = Player ? Player->SkillLevel(SkillId) : 0;
  // When the player himself lacks the skill, his generals are asked in order, and the first one
  // with a level above 0 supplies it.
  for (int32_t order = 1; Player && level == 0 && order <= Player->GeneralCount; ++order) {
    const TFollowNpc* general = Player->General(Player->FindGeneralByOrder(order));
    if (general) level = general->GeneralSkillLevel(SkillId);
  }
  Level = level;
  // With level 0 the skill stays in the slot, but OnChange is not called.
  if (level != 0) Changed();
}

void THotKeyImage::AssignEmote(int32_t Number) {
  // 0 leaves the slot as it is; other numbers outside the emote range clear it.
  if (Number == 0) return;
  if (!ValidEmote(kEmote, Number)) return ClearSlot();
  Empty();
  ContentKind = kEmote;
  SetNumber(static_cast<uint16_t>(Number));
  // Emote 7 uses "E107", and 99, the first emote, uses "E100", which also serves as the fallback.
  Picture = FindPicture("E" + std::to_string(Number == 99 ? 100 : Number + 100), "E100");
  const TAnimateImage* icon = EmoteIcon(kEmote, Number);
  SetHintText(icon ? icon->GetHintText() : "");
  Changed();
}

void THotKeyImage::AssignAction(int32_t Number) {
  if (Number == 0) return;
  if (!ValidEmote(kAction, Number)) return ClearSlot();
  Empty();
  ContentKind = kAction;
  SetNumber(static_cast<uint16_t>(Number));
  // Action numbers start at 25, so 25 maps to "btn_Action1" and 49 to "btn_Action25".
  Picture = FindPicture("btn_Action" + std::to_string(Number - 24), "btn_Action1");
  const TAnimateImage* icon = EmoteIcon(kAction, Number);
  SetHintText(icon ? icon->GetHintText() : "");
  Changed();
}

void THotKeyImage::AssignContent(uint8_t Kind, uint16_t Number) {
  switch (Kind) {
    case kItem:
      return AssignItem(Number);
    case kSkill:
      return AssignSkill(Number);
    case kEmote:
      return AssignEmote(Number);
    case kAction:
      return AssignAction(Number);
    case kEmpty:
      return ClearSlot();
    default:
      // An unknown kind leaves the slot and its content untouched.
      return;
  }
}

void THotKeyImage::ClearQuiet() {
  // The base class is named explicitly: a plain ClearSlot() would call this class's own version,
  // which calls ClearQuiet again without end.
  Tse_SkillButton::ClearSlot();
  ContentKind = kEmpty;
  OnLeftUpTag = nullptr;
  Disabled = false;
  HintFlag = false;
}

void THotKeyImage::ClearSlot() {
  ClearQuiet();
  Changed();
}

void THotKeyImage::Paint() {
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (BackPicture >= 0) {
    const int32_t w = Se_CachePicDB->PictureWidth(BackPicture);
    const int32_t h = Se_CachePicDB->PictureHeight(BackPicture);
    // The background is centred and may be larger than the slot: a picture 4 pixels wider starts 2
    // pixels to the left.
    Se_CachePicDB->Draw(BackPicture, at.X + (Width - w) / 2, at.Y + (Height - h) / 2);
  }
  if (Picture >= 0) {
    if (ContentKind == kEmote)
      Se_CachePicDB->DrawPart(Picture, at.X + 2, at.Y, TRect{0, 2 * kCell, kCell, 3 * kCell});
    else
      Se_CachePicDB->DrawPart(Picture, at.X, at.Y, TRect{0, 0, kCell, kCell});
  }
  if (FramePicture >= 0)
    Se_CachePicDB->DrawPart(FramePicture, at.X, at.Y, TRect{0, State * Height, Width, (State + 1) * Height});
  if (Count > 0 && DrawFont) {
    const std::string digits = std::to_string(Count);
    // Counts 6 pixels per digit to align the number on the right: "5" starts at X + 22 and "120"
    // at X + 10.
    DrawFont->TextOut12(at.X - 6 * int32_t(digits.size()) + 28, at.Y + 18, digits, 0xFFFFFF, 0, 2, false);
  }
  // The key label uses the same corner as the count, so it gives way when there is a count.
  if (KeyLabel > 0 && Count == 0 && DrawFont) {
    const std::string label = "F" + std::to_string(KeyLabel);
    DrawFont->TextOut12(at.X - 6 * int32_t(label.size()) + 28, at.Y + 18, label, 0xFFFF, 0, 2, false);
  }
}

void THotKeyImage::DblClick() {
  if (OnDoubleClick) OnDoubleClick(*this);
  TSe_GrBasic::DblClick();
}

void THotKeyImage::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  // An empty slot ignores the press altogether, including the inherited handling.
  if (Picture < 0) return;
  TSe_Component::LeftMouseDown(Shift, PointX, PointY);
  if (Se_DragItem && Visible) {
    TSe_DragItem& drag = *Se_DragItem;
    drag.Begin(this, Shift, Se_HInputDevice ? Se_HInputDevice->MouseX : PointX,
               Se_HInputDevice ? Se_HInputDevice->MouseY : PointY);
    drag.ItemId = Number();
    drag.Count = Count;
    drag.SrcX = drag.SrcY = 0;
    drag.SrcWidth = drag.SrcHeight = kCell;
    drag.OverlayPicture = FramePicture;
    drag.OverlayMode = 2;
    // The callback captures this slot, which the destructor takes back through Forget.
    drag.OnDrop = [this](TSe_DragItem* d, TSe_GrBasic* target) { DropOnSlot(d, target); };
    drag.DropOwner = this;
  }
  // Tested after the drag has begun, so a held or disabled slot can still be dragged but does not
  // show the pressed state.
  if (Held || Disabled || IsBlockedByModal(this) || !HitTest(PointX, PointY)) return;
  Pressed = true;
  State = 2;
}

void THotKeyImage::RightMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_GrBasic::RightMouseDown(Shift, PointX, PointY);
}

void THotKeyImage::DropOnSlot(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  // Ignores a drag that is hidden or was started by another slot.
  if (!Drag || !Drag->Visible || Drag->Source != this) return;
  auto* target = dynamic_cast<THotKeyImage*>(Target);
  // Dropping on anything but a quick slot, or on nothing, removes the content from this slot.
  if (!target) {
    ClearSlot();
  } else {
    // Both contents are copied before the first assignment, which overwrites the target's kind and
    // number.
    const uint8_t oldKind = target->ContentKind;
    const uint16_t oldNumber = target->Number();
    const uint8_t kind = ContentKind;
    const uint16_t number = Number();
    // A drop on the same slot assigns its own content again, which should not be reported as a
    // change.
    Notify = target != this;
    target->AssignContent(kind, number);
    if (target != this) {
      ClearSlot();
      // Completes the swap: when an item is dropped on a slot with a skill, the skill moves here.
      // If the target was empty, this slot stays cleared.
      if (oldKind != kEmpty && oldNumber != 0) AssignContent(oldKind, oldNumber);
    }
    Notify = true;
    if (MouseInfo) MouseInfo->SetGameCursor(0);
  }
  // Ends the drag: a second drop call for it fails the source test at the top.
  Drag->Source = nullptr;
}
