/*
 * Lets the player pick a quantity from a carried slot and passes it to the move, drop or use hook.
 * An Open call stores the mode and source slot and fills the editor; unless it finishes at once or
 * finds a split locked, it sets Maximum and shows the window. Typing is limited by ClampToMax, the
 * arrows by the slot's present count. Confirm checks the number against the slot again, calls the
 * hook for OpenMode and hides the window.
 */
#include "widgets/CY_ThrowThingNumMenu.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 90;
constexpr uint8_t kDropOneAtATimeClass = 53;  // '5'

TSe_FixedButton* Button(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                        TNotifyEvent onUp) {
  auto* button = new TSe_FixedButton(parent);
  button->SetupPicture(picture, x, y, w, h, true);
  button->OnLeftUp = std::move(onUp);
  return button;
}

// Clamps instead of just casting, because a cast would wrap 257 to slot 1, a real slot. Clamped,
// it becomes 255, and negatives become 0; ReadCarriedSlot rejects both.
uint8_t ToSlot(int Slot) {
  return static_cast<uint8_t>(std::clamp(Slot, 0, 255));
}

}  // namespace

TCY_ThrowThingNumMenu::TCY_ThrowThingNumMenu() {
  Name = "TCY_ThrowThingNumMenu";
  SetupPicture("panel13-2", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, true,
               0, 0, 126, 126);
  SetMargins(20, 20, 20, 20);

  Editor = new TSe_Editor(this);
  Editor->SetupPicture("Editor_S", 94, 16, 76, 24, true, 0, 0, 61, 24);
  Editor->SetMargins(5, 5, 5, 5);
  Editor->TextColor = 0xF6F6F6;
  Editor->OutlineColor = 0x1E2F40;
  Editor->TextStyle = 2;
  Editor->SetAlignment(2);
  Editor->SetInputFilter(1);
  Editor->OnEnter = [this] { Confirm(); };
  Editor->OnChange = [this] { ClampToMax(); };

  OkButton = Button(this, "btn_ok_B", 25, 46, 72, 25, [this] { Confirm(); });
  CancelButton = Button(this, "btn_Cancel", 105, 46, 72, 25, [this] { Hide(); });
  CancelButton->SetHintText("[ESC]");
  UpArrow = Button(this, "Arrow_up1", 172, 15, 11, 12, [this] { Increment(); });
  DownArrow = Button(this, "Arrow_dw1", 172, 29, 11, 12, [this] { Decrement(); });
}

int64_t TCY_ThrowThingNumMenu::Number(int64_t Fallback) const {
  const std::string& text = Editor->Text;
  // Ten digits at most keep the sum far inside 64 bits, so the INT32_MAX test below sees the true
  // value: "2147483648" gives Fallback.
  if (text.empty() || text.size() > 10) return Fallback;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return Fallback;
    value = value * 10 + (c - '0');
  }
  return value <= INT32_MAX ? value : Fallback;
}

// Reads the slot afresh on each call, so a stack that shrank while the window was open is noticed.
// An empty or unreadable slot counts 0.
int32_t TCY_ThrowThingNumMenu::SourceCount() const {
  rCarriedSlot slot;
  return ReadCarriedSlot(SourceSlot, slot) && slot.ItemId != 0 ? slot.Count : 0;
}

void TCY_ThrowThingNumMenu::OpenSplit(int Source, int Target) {
  OpenMode = kSplit;
  SourceSlot = ToSlot(Source);
  TargetSlot = ToSlot(Target);
  rCarriedSlot source, target;
  ReadCarriedSlot(SourceSlot, source);
  ReadCarriedSlot(TargetSlot, target);
  rItemInfo sourceItem, targetItem;
  // An item without a table record counts as not stackable, like one with equipment position 1 to
  // 13; the proposal then stays 1.
  const bool stackable =
      FindItemInfo(source.ItemId, sourceItem) && !(sourceItem.EquipSlot >= 1 && sourceItem.EquipSlot <= 13);
  int32_t proposal = 1;
  if (target.ItemId != 0 && target.Count > 0 && stackable) {
    // Proposes what still fits on the target. With a limit of 100 and 80 on the target, a source
    // of 10 proposes 10 and a source of 30 proposes 100 - 80 = 20.
    if (source.Count + target.Count < sourceItem.MaxStack) {
      proposal = source.Count;
    } else {
      FindItemInfo(target.ItemId, targetItem);
      proposal = std::max(0, targetItem.MaxStack - target.Count);
    }
  }
  Editor->SetText(std::to_string(proposal));
  // Without a server clock the time is 0, so a slot with a positive LockedUntil counts as locked.
  const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0;
  // A slot that was never locked has no locked-until time.
  if (source.LockedUntil <= 0 || now > source.LockedUntil) {
    Maximum = source.Count;
    Show();
  } else {
    FlashNotice(B5("物品目前鎖定中，不可分堆"));
  }
}

void TCY_ThrowThingNumMenu::OpenDrop(int Source) {
  OpenMode = kDrop;
  SourceSlot = ToSlot(Source);
  rCarriedSlot source;
  ReadCarriedSlot(SourceSlot, source);
  rItemInfo item;
  if (FindItemInfo(source.ItemId, item) && item.Class == kDropOneAtATimeClass) {
    // Confirm takes its count from the editor, so the 1 has to be there before the call.
    Editor->SetText("1");
    Confirm();
    return;
  }
  Editor->SetText(std::to_string(source.Count));
  Maximum = source.Count;
  Show();
}

void TCY_ThrowThingNumMenu::OpenUse(int Source) {
  OpenMode = kUse;
  SourceSlot = ToSlot(Source);
  Editor->SetText("1");
  Maximum = SourceCount();
  Show();
}

void TCY_ThrowThingNumMenu::ClampToMax() {
  // With Maximum 20, "35" becomes 20 and "007" becomes 7. Text that Number can't read, empty
  // included, becomes 0.
  const int64_t value = std::min<int64_t>(Number(0), Maximum);
  Editor->SetText(std::to_string(value));
}

void TCY_ThrowThingNumMenu::Increment() {
  const int64_t n = Number(0);
  const int32_t count = SourceCount();
  // The limit is the live count, not Maximum; a number already above it falls back to the count.
  Editor->SetText(std::to_string(n < count ? n + 1 : count));
}

void TCY_ThrowThingNumMenu::Decrement() {
  const int64_t n = Number(0);
  if (Editor->Text.empty()) {
    Editor->SetText("0");
  } else if (n > 0) {
    Editor->SetText(std::to_string(n - 1));
  }
}

void TCY_ThrowThingNumMenu::Confirm() {
  // An empty editor confirms as 1, unlike in the arrow handlers, where it reads as 0.
  const int64_t n = Number(1);
  // A count of 0 or above the slot's present stock calls no hook, yet the window still closes.
  if (n > 0 && n <= SourceCount()) {
    const int count = static_cast<int>(n);
    switch (OpenMode) {
      case kSplit:
        if (ItemHooks.MoveItem) ItemHooks.MoveItem(SourceSlot, count, TargetSlot);
        break;
      case kDrop:
        if (ItemHooks.DropItem) ItemHooks.DropItem(SourceSlot, count);
        break;
      case kUse:
        if (ItemHooks.UseItem)
          ItemHooks.UseItem(SourceSlot, count, 0,
                            ItemHooks.EquipFormCharacter ? ItemHooks.EquipFormCharacter() : 0);
        break;
      case kNotOpened:
        break;
    }
  }
  Hide();
}

void TCY_ThrowThingNumMenu::Show() {
  TSe_Form::Show();
  // The number field takes the keys at once, so typing and Enter need no click first.
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
}

void TCY_ThrowThingNumMenu::Paint() {
  TSe_Form::Paint();
  if (DrawFont) DrawFont->TextOut16(X + 35, Y + 19, B5("數  量"), 0x91E8F4, 0x1E2F40, 2, false);
}
