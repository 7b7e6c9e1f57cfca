/*
 * Shows the extra bag at Position above the carried slots and turns drags, double-clicks and marks
 * into requests. Storing and withdrawing send the position byte followed by slot bytes through
 * SendSlots, as 23/36 and 23/37; putting on and taking off a bag send 23/46 and 23/47. A press on
 * an icon makes the window the receiver of the drag, and Drop picks the action from the kinds of
 * source and target. The window itself changes no item data: each paint reloads the icons from
 * Player.
 */
#include "items/SM_BackPackForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/SM_HumanItem.h"
#include "items/SM_PackItem.h"
#include "items/ThingData.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "tables/FItem.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"

namespace tk = item_talk;

namespace {

constexpr int32_t kWidth = 255, kHeight = 550;
// Items with this restriction flag are refused by StoreOne.
constexpr uint8_t kNoStore = 0x20;
constexpr uint8_t kSortBar = 1;
// Exactly Ctrl with the left or the right button: the split dialog.
constexpr uint32_t kCtrlLeft = 12, kCtrlRight = 20;
constexpr uint16_t kSortMs = 2000;

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                       const char* Hint) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, false);
  button->SetHintText(tk::B5Text(Hint));
  return button;
}

bool ValidPosition(int Position) {
  return Position >= 1 && Position <= TSM_BackPackForm::kPositions;
}

// A non-null result also proves that Player is set, and callers rely on this when they go on to
// read Player's carried slots.
TPlayer::TExtraBag* Bag(int Position) {
  return Player && ValidPosition(Position) ? &Player->ExtraBags[size_t(Position)] : nullptr;
}

// Slots count from 1; slot 0 and numbers past kSlots give null, as does a missing Player.
const TThing* CarriedAt(int Slot) {
  return Player && Slot >= 1 && Slot <= TSM_BackPackForm::kSlots ? &Player->BagItems[size_t(Slot)] : nullptr;
}

// An item whose usable date is still ahead never stacks, whatever the table allows. Without a
// server clock, now is 0 and a date above 0 counts as ahead.
int StackLimit(const TItemBytes& Item) {
  const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0.0;
  if (thing_data::DateAt(Item, thing_data::kUsableDate) > now) return 1;
  return FItem ? FItem->MaxStack(item_stack::ItemIdOf(Item)) : 1;
}

}  // namespace

// Returns the first slot that is free or can take the whole amount, or 0. An amount is never
// split: with a limit of 50, a stack of 45 accepts 5 but not 6. Stacks join only with equal item
// number and bind kind.
int TSM_BackPackForm::RoomFor(const TItemBytes& Item, int Count, const std::array<TThing, kSlots + 1>& Slots,
                              int Limit) {
  const uint16_t id = item_stack::ItemIdOf(Item);
  const int stack = StackLimit(Item);
  for (int s = 1; s <= Limit && s < int(Slots.size()); ++s) {
    const TThing& t = Slots[size_t(s)];
    if (t.ItemId() == 0 || t.Count() == 0) return s;
    if (t.ItemId() == id && t.Record[thing_data::kBindKind] == Item[thing_data::kBindKind] &&
        stack >= t.Count() + Count)
      return s;
  }
  return 0;
}

// The size is capped at kSlots, so it can serve as a loop limit for the icons and the bag's slots.
// No bag at the position gives 0.
int TSM_BackPackForm::BagSize(int Position) {
  const TPlayer::TExtraBag* bag = Bag(Position);
  if (!bag || bag->BagItemId == 0 || !FItem) return 0;
  return std::min<int>(FItem->BagSize(bag->BagItemId), kSlots);
}

TSM_BackPackForm::TSM_BackPackForm() {
  Name = "TSM_BackPackForm";
  SetupPicture("form_backpack", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetCloseButtonPos(kWidth - 25, 14);
  for (int n = 1; n <= kPositions; ++n) {
    auto* pack = new TSM_Pack(this);
    pack->SetupPicture("", 41 + (n - 1) * 36, 60, 32, 32, false);
    pack->Tag = n;
    // The press first prepares a possible drag. Only a position that holds a bag is then selected,
    // so clicking an empty one leaves the view unchanged.
    pack->OnLeftDownTag = [this](int32_t position) {
      TakeDrop();
      if (Packs[size_t(position)]->ItemId() != 0) SelectPosition(position);
    };
    Packs[size_t(n)] = pack;
  }
  for (int n = 1; n <= kSlots; ++n) {
    // Both grids share one five-column layout: n = 13 gives col 72 and row 72, so the bag icon is
    // at (113, 178) and the carried one at (113, 401).
    const int32_t col = 36 * ((n - 1) % 5), row = 36 * ((n - 1) / 5);
    auto* slot = new TSM_PackItem(this);
    slot->SetupPicture("", 41 + col, 106 + row, 32, 32, false);
    slot->Tag = n;
    slot->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    slot->OnDblClickTag = [this](int32_t s) {
      // No double-click withdrawal while a refining runs, as it could change the carried slots the
      // refining works with.
      if (item_seams::Fact(item_seams::TUseFact::RefiningBusy)) return tk::Box("煉化進行中", 2000);
      WithdrawOne(s);
    };
    BagIcons[size_t(n)] = slot;
    auto* carried = new TSM_HumanItem(this, TSM_HumanItem::THost::Bag);
    carried->SetupPicture("", 41 + col, 329 + row, 32, 32, false);
    carried->SetSlotKind(1, 255);
    carried->SelectionEnabled = true;
    carried->Tag = n;
    carried->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    carried->OnDblClickTag = [this](int32_t s) { StoreOne(s); };
    Carried[size_t(n)] = carried;
  }
  WithdrawButton = MakeButton(this, "Arrow_D4", 82, 295, 24, 24, "領出");
  WithdrawButton->OnLeftUp = [this] { WithdrawMarked(); };
  StoreButton = MakeButton(this, "Arrow_U4", 154, 295, 24, 24, "存入");
  StoreButton->OnLeftUp = [this] { StoreMarked(); };
  SortButton = MakeButton(this, "btn_SortThing", 195, 295, 41, 21, "");
  SortButton->OnLeftUp = [this] { SortBag(); };
  BottomCloseButton = MakeButton(this, "btn_close", 93, 514, 72, 25, "[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TSM_BackPackForm::~TSM_BackPackForm() = default;

void TSM_BackPackForm::ClearMarks() {
  for (int n = 1; n <= kSlots; ++n) {
    BagIcons[size_t(n)]->Picked = false;
    Carried[size_t(n)]->Picked = false;
  }
  for (int n = 1; n <= kPositions; ++n) Packs[size_t(n)]->Picked = false;
}

void TSM_BackPackForm::SelectPosition(int NewPosition) {
  if (!ValidPosition(NewPosition)) return;
  Position = NewPosition;
  // A running sort was started for the position held in TimedAction, so changing the view cancels
  // it. The marks go too, because they refer to slots of the previous bag.
  if (ActionTimeBar && ActionTimeBar->Visible) ActionTimeBar->Cancel();
  ClearMarks();
}

void TSM_BackPackForm::Hide() {
  ClearMarks();
  TLH_Form::Hide();
}

void TSM_BackPackForm::ShowBeside(const TSe_GrBasic* EquipWindow) {
  if (EquipWindow) {
    const int32_t right = EquipWindow->X + EquipWindow->Width;
    // Opens to the right of the equipment window if that edge is still on screen, otherwise to its
    // left: with a screen 800 wide, X = 300 and width 255 give 555, while X = 600 gives 855, so
    // this window goes to 600 - 255 = 345.
    X = right < int32_t(ScreenWidth) ? right : EquipWindow->X - Width;
    Y = EquipWindow->Y;
  }
  Show();
}

// Sends nothing itself: the position is left in TimedAction and a bar of 2000 ms is started. Slot
// 0 is unused, so the test for an empty bag begins at slot 1.
void TSM_BackPackForm::SortBag() {
  if (!ValidPosition(Position) || !Player) return;
  if (Player->BusyState != 0) return tk::Box("忙碌中，無法重整", 2000);
  if (item_seams::Fact(item_seams::TUseFact::FightState) != 0) return tk::Box("戰鬥中，無法使用。", 2000);
  const TPlayer::TExtraBag& bag = Player->ExtraBags[size_t(Position)];
  const bool empty =
      std::none_of(bag.Slots.begin() + 1, bag.Slots.end(), [](const TThing& t) { return t.ItemId() != 0; });
  if (empty) return;
  if (FConnect) FConnect->State.Item.TimedAction = uint8_t(Position);
  if (ActionTimeBar) ActionTimeBar->Start(kSortBar, kSortMs);
}

// Every icon's press hands the drag's end to the window, which knows both ends of a move.
void TSM_BackPackForm::TakeDrop() {
  if (!Se_DragItem) return;
  Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { Drop(drag, target); };
  Se_DragItem->DropOwner = this;
}

// Handles the end of a drag: carried to carried moves or splits, carried to bag slot stores,
// carried to bag position puts a bag on, and the reverse directions withdraw or take off.
void TSM_BackPackForm::Drop(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Source) return;
  TSe_GrBasic* source = Drag->Source;
  // The source is detached before any test, so none of the early returns leaves it in the drag
  // object.
  Drag->Source = nullptr;
  auto* fromCarried = dynamic_cast<TSM_HumanItem*>(source);
  // Tag is a slot number for carried and bag icons but a bag position for a pack icon.
  const int from = source->Tag;
  if (fromCarried) {
    const TThing* t = CarriedAt(from);
    if (!t) return;
    if (from == item_seams::Fact(item_seams::TUseFact::RiddenSlot)) return tk::Notice("騎乘中不可進行操作");
    if (t->LockMark) return;
  }
  auto* toCarried = dynamic_cast<TSM_HumanItem*>(Target);
  // Other windows use the same icon class, the trash can among them, so the parent must be this
  // window.
  if (toCarried && toCarried->Parent == this) {
    const int to = Target->Tag;
    if (fromCarried) {
      // Another carried slot that is empty or holds the same item.
      const TThing* a = CarriedAt(from);
      const TThing* b = CarriedAt(to);
      if (to == from || !b || (b->ItemId() != 0 && b->ItemId() != a->ItemId())) return;
      if (Drag->PressShift == kCtrlLeft || Drag->PressShift == kCtrlRight) {
        if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenSplit(from, to);
      } else {
        // The whole stack is moved; part of one goes through the split dialog above.
        if (ItemHooks.MoveItem) ItemHooks.MoveItem(from, a->Count(), to);
        if (MouseInfo) MouseInfo->SetGameCursor(0);
      }
      return ClearMarks();
    }
    if (dynamic_cast<TSM_Pack*>(source)) return UnequipBag(to, from);
    // The request names only the bag slot, so the carried slot under the pointer does not matter.
    if (dynamic_cast<TSM_PackItem*>(source)) return WithdrawOne(from);
    return;
  }
  if (fromCarried && dynamic_cast<TSM_PackItem*>(Target) && Target->Parent == this) return StoreOne(from);
  if (fromCarried && dynamic_cast<TSM_Pack*>(Target) && Target->Parent == this)
    return EquipBag(from, Target->Tag);
  // Targets outside this window are offered to the hot-key hook, which reports whether it accepted
  // the item.
  if (fromCarried && item_seams::OwnerHooks.AssignHotKey &&
      item_seams::OwnerHooks.AssignHotKey(Target, CarriedAt(from)->ItemId())) {
    if (MouseInfo) MouseInfo->SetGameCursor(0);
    return ClearMarks();
  }
  // Released over no widget, a carried item opens the drop dialog, except during a fight.
  if (!Target && fromCarried && item_seams::Fact(item_seams::TUseFact::FightState) == 0 &&
      CY_ThrowThingNumMenu)
    CY_ThrowThingNumMenu->OpenDrop(from);
  ClearMarks();
}

// RequestText must be complete before the call, since SedMsg receives only the message numbers.
// The marks are cleared with or without a connection.
void TSM_BackPackForm::SendSlots(uint8_t Sub) {
  if (FConnect) {
    FConnect->State.Item.BagList = RequestText;
    FConnect->SedMsg(23, Sub);
  }
  ClearMarks();
}

// Stores the whole stack or nothing. Slot 7 into the bag at position 2 is sent as the bytes 2, 7.
void TSM_BackPackForm::StoreOne(int CarriedSlot) {
  const TThing* t = CarriedAt(CarriedSlot);
  const TPlayer::TExtraBag* bag = Bag(Position);
  if (!t || !bag || t->ItemId() == 0 || t->StallMark || t->LockMark) return;
  if (item_seams::Fact(item_seams::TUseFact::RiddenSlot) == CarriedSlot) return;
  if (FItem && FItem->HasRestrictFlags(t->ItemId(), kNoStore)) return;
  if (RoomFor(t->Record, t->Count(), bag->Slots, BagSize(Position)) == 0)
    return tk::Notice("您的行囊空間不足！");
  RequestText = {char(Position), char(CarriedSlot)};
  SendSlots(36);
}

void TSM_BackPackForm::WithdrawOne(int BagSlot) {
  const TPlayer::TExtraBag* bag = Bag(Position);
  // The size test also keeps the index inside the bag's slots, as BagSize never exceeds kSlots.
  if (!bag || BagSlot < 1 || BagSlot > BagSize(Position)) return;
  const TThing& t = bag->Slots[size_t(BagSlot)];
  if (t.ItemId() == 0) return;
  if (RoomFor(t.Record, t.Count(), Player->BagItems, kSlots) == 0) return tk::Notice("您身上物品欄已滿");
  RequestText = {char(Position), char(BagSlot)};
  SendSlots(37);
}

// Marked items that fit are sent even if others are refused, and one notice covers all the
// refusals. Slots 3 and 9 for position 1 become 1, 3, 9. Each item is measured alone against the
// bag as it stands now.
void TSM_BackPackForm::StoreMarked() {
  const TPlayer::TExtraBag* bag = Bag(Position);
  if (!bag || bag->BagItemId == 0) return;
  std::string slots;
  bool refused = false;
  for (int n = 1; n <= kSlots; ++n) {
    const TThing& t = Player->BagItems[size_t(n)];
    if (!Carried[size_t(n)]->Picked || t.ItemId() == 0) continue;
    if (RoomFor(t.Record, t.Count(), bag->Slots, BagSize(Position)) != 0)
      slots += char(n);
    else
      refused = true;
  }
  if (refused) tk::Notice("您的行囊空間不足！");
  if (slots.empty()) return;
  RequestText = char(Position) + slots;
  SendSlots(36);
}

// Mirrors StoreMarked, measuring against the carried slots. At a position without a bag BagSize is
// 0, so the loop does not run and nothing is sent.
void TSM_BackPackForm::WithdrawMarked() {
  const TPlayer::TExtraBag* bag = Bag(Position);
  if (!bag) return;
  std::string slots;
  bool refused = false;
  for (int n = 1; n <= BagSize(Position); ++n) {
    const TThing& t = bag->Slots[size_t(n)];
    if (!BagIcons[size_t(n)]->Picked || t.ItemId() == 0) continue;
    if (RoomFor(t.Record, t.Count(), Player->BagItems, kSlots) != 0)
      slots += char(n);
    else
      refused = true;
  }
  if (refused) tk::Notice("您身上物品欄已滿");
  if (slots.empty()) return;
  RequestText = char(Position) + slots;
  SendSlots(37);
}

// Only an opened position accepts a bag. The view switches to it at once, before the server has
// answered.
void TSM_BackPackForm::EquipBag(int CarriedSlot, int NewPosition) {
  const TPlayer::TExtraBag* bag = Bag(NewPosition);
  if (!bag || !bag->Usable || !CarriedAt(CarriedSlot)) return;
  Position = NewPosition;
  if (FConnect) {
    FConnect->State.Item.BagItemSlot = uint8_t(CarriedSlot);
    FConnect->State.Item.BagSlot = uint8_t(NewPosition);
    FConnect->SedMsg(23, 46);
  }
  ClearMarks();
}

// Here NewPosition is where the bag is now and CarriedSlot is where it was dropped. All 25 slots
// are searched, not just those within the bag's size, and an occupied target slot ends the attempt
// silently.
void TSM_BackPackForm::UnequipBag(int CarriedSlot, int NewPosition) {
  const TPlayer::TExtraBag* bag = Bag(NewPosition);
  const TThing* target = CarriedAt(CarriedSlot);
  if (!bag || !target) return;
  Position = NewPosition;
  for (int s = 1; s <= kSlots; ++s)
    if (bag->Slots[size_t(s)].ItemId() != 0) return tk::Notice("您的行囊裡還有物品歐！請先清空後再卸下行囊");
  if (target->ItemId() != 0) return;
  if (FConnect) {
    FConnect->State.Item.BagSlot = uint8_t(NewPosition);
    FConnect->SedMsg(23, 47);
  }
}

// Accepts only an item of class 38 and subclass 8, and only while at least one position is still
// closed. A true result also clears the marks.
bool TSM_BackPackForm::CanOpenBagPosition(int CarriedSlot) {
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || !FItem || FItem->ItemClass(t->ItemId()) != 38 || FItem->ItemSubClass(t->ItemId()) != 8)
    return false;
  bool allOpen = true;
  for (int p = 1; p <= kPositions; ++p) allOpen &= Player->ExtraBags[size_t(p)].Usable != 0;
  if (allOpen) return tk::Notice("全部行囊都已開啟！"), false;
  ClearMarks();
  return true;
}

void TSM_BackPackForm::Refresh() {
  if (!Player) return;
  for (int p = 1; p <= kPositions; ++p) {
    const TPlayer::TExtraBag& bag = Player->ExtraBags[size_t(p)];
    TSM_Pack& pack = *Packs[size_t(p)];
    if (bag.BagItemId != 0)
      pack.SetItemNumber(bag.BagItemId, 1);
    else
      pack.Empty();
    pack.SetHintText(bag.BagItemId != 0 ? tk::ItemName(bag.BagItemId) : std::string());
    pack.Locked = bag.Usable == 0;
    pack.Selected = p == Position && bag.BagItemId != 0;
  }
  // Slots past the bag's size are emptied and marked unusable: a size of 10 leaves 1 to 10 usable
  // and blocks 11 to 25.
  const int size = BagSize(Position);
  const TPlayer::TExtraBag* bag = Bag(Position);
  for (int n = 1; n <= kSlots; ++n) {
    TSM_PackItem& icon = *BagIcons[size_t(n)];
    const TThing& t = bag->Slots[size_t(n)];
    if (n <= size && t.ItemId() != 0 && t.Count() != 0) {
      uint8_t record[TSM_PackItem::kRecordSize];
      std::copy(t.Record.begin(), t.Record.end(), record);
      icon.SetItem(record);
    } else {
      icon.Empty();
    }
    icon.Unusable = n > size;
    Carried[size_t(n)]->ShowSlot(Player->BagItems[size_t(n)], uint8_t(n));
  }
}

void TSM_BackPackForm::Paint() {
  // The icons are reloaded before the base class paints them, and the title is drawn afterwards so
  // that it lies on top of the background.
  Refresh();
  TLH_Form::Paint();
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  const int32_t title = Se_CachePicDB->FindPicture("Title_Pack");
  if (title >= 0)
    Se_CachePicDB->DrawPartMasked(
        title, at.X + 109, at.Y + 15,
        TRect{0, 0, Se_CachePicDB->PictureWidth(title), Se_CachePicDB->PictureHeight(title)});
}
