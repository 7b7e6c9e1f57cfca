// The item icon's mouse: the press that starts a drag, the drop and the right-click previews.
#include "runtime/Big5Text.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ItemImage.h"

namespace {

constexpr uint8_t kCarried = 1;
constexpr uint8_t kDisplayOnly = 3;
constexpr uint8_t kHotKey = 5;
constexpr uint8_t kInert = 33;
constexpr uint16_t kNoPreviewItem = 22715;
// Exactly Ctrl with the left button, or exactly Ctrl with the right button.
constexpr uint32_t kCtrlLeft = 12;
constexpr uint32_t kCtrlRight = 20;

// The conversion runs once, on first use, and the returned reference stays valid afterwards.
const std::string& LockedText() {
  static const std::string text = B5("此物品鎖定中，不能動作");
  return text;
}

// An unset hook counts as a no, so Preview moves on to its next choice.
bool Ask(const std::function<bool(uint16_t)>& hook, uint16_t id) {
  return hook && hook(id);
}

void Call(const std::function<void(uint16_t)>& hook, uint16_t id) {
  if (hook) hook(id);
}

}  // namespace

void TSe_ItemImage::LeftMouseDown(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  if (SlotKind == kInert) return;
  if (SlotKind == kCarried && CarriedSlotLocked(CarriedSlot)) {
    // A press that the hook reports as a double click is refused without the notice.
    if (!(ItemHooks.PressIsDoubleClick && ItemHooks.PressIsDoubleClick())) FlashNotice(LockedText());
    return;
  }
  if (Se_DragItem) {
    // Set on every accepted press, before it is known whether a drag follows. The lambda holds a
    // bare pointer to this icon, which is why the destructor calls Forget.
    Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { DropOn(drag, target); };
    Se_DragItem->DropOwner = this;
    Se_DragItem->OverlayMode = 0;
  }
  TSe_Component::LeftMouseDown(Shift, MouseX, MouseY);
  if (SlotKind == kDisplayOnly || (Picture < 0 && SecondPicture < 0) || !Visible || !Draggable) return;
  StartDrag(Shift, MouseX, MouseY);
}

void TSe_ItemImage::StartDrag(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  if (!Se_DragItem) return;
  // Begin has to run while Picture is still set, since the icon is blanked just below.
  Se_DragItem->Begin(this, Shift, MouseX, MouseY);
  Se_DragItem->ItemId = ItemId();
  Se_DragItem->Count = Count;
  // The icon stays blank until its window fills it again, whether the drop succeeds or not.
  Picture = -1;
  SetHintText("");
}

// Acts only for the drag that started here. Past the kInert check, each way out clears
// Drag->Source, so a second call for the same drag does nothing.
void TSe_ItemImage::DropOn(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || Drag->Source != this) return;
  if (SlotKind == kInert) return;
  const auto clearSource = [Drag] { Drag->Source = nullptr; };
  if (SlotKind == kCarried && CarriedSlotLocked(CarriedSlot)) {
    FlashNotice(LockedText());
    clearSource();
    return;
  }
  auto* target = dynamic_cast<TSe_ItemImage*>(Target);
  // A carried-slot index outside the player's slots moves nothing.
  if (SlotKind != kCarried || !target || target == this || target->SlotKind != kCarried ||
      target->CarriedSlot == CarriedSlot || !IsCarriedSlot(CarriedSlot) ||
      !IsCarriedSlot(target->CarriedSlot)) {
    clearSource();
    return;
  }
  // A move needs an empty target or one holding the same item: dragging item 500 onto 0 or 500
  // goes on, onto 501 it ends here.
  const uint16_t targetItem = target->ItemId();
  if (targetItem != 0 && targetItem != Drag->ItemId) {
    clearSource();
    return;
  }
  // Compared for equality, so Ctrl together with a further modifier makes a plain move instead of
  // opening the split menu.
  if (Drag->PressShift == kCtrlLeft || Drag->PressShift == kCtrlRight) {
    if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenSplit(Tag, target->Tag);
  } else {
    // Neither icon's record changes here; the hook gets both Tags and the count.
    if (ItemHooks.MoveItem) ItemHooks.MoveItem(Tag, Drag->Count, target->Tag);
    if (MouseInfo) MouseInfo->SetGameCursor(0);
  }
  clearSource();
}

void TSe_ItemImage::RightMouseUp(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  TSe_Component::RightMouseUp(Shift, MouseX, MouseY);
  if (SlotKind == kInert || SlotKind == kHotKey || ItemId() == kNoPreviewItem) return;
  Preview();
}

// The first matching case wins, so the order matters. A lucky bag with PackParam 1 shows nothing
// and does not fall through to the dye, fit or mall previews.
void TSe_ItemImage::Preview() {
  const uint16_t id = ItemId();
  const rItemInfo* item = Info();
  if (!item) return;
  if (item->LuckyBag) {
    if (item->PackParam == 1) return;
    Call(ItemHooks.ShowLuckyBag, id);
    if (ItemHooks.RaiseBagContinue) ItemHooks.RaiseBagContinue();
  } else if (item->Class == 38 && item->SubClass == 77) {
    Call(ItemHooks.ShowSelectablePack, id);
    if (ItemHooks.RaiseBagContinue) ItemHooks.RaiseBagContinue();
  } else if (Ask(ItemHooks.DyeCanPreview, id)) {
    Call(ItemHooks.DyePreview, id);
  } else if (Ask(ItemHooks.FitCanPreview, id)) {
    Call(ItemHooks.FitPreview, id);
  } else if (Ask(ItemHooks.MallCanPreview, id)) {
    Call(ItemHooks.MallPreview, id);
  }
}
