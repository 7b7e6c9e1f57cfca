/*
 * Draws the bank and carried slots from Player's data and turns marks, double-clicks and drags
 * into bank requests. Paint refills both grids before drawing, and a request changes no slot here,
 * so a move shows once Player's own data has changed. The four deposit and withdraw methods check
 * for room, put slot numbers into MessageText and pass through Send, which hands the page and the
 * list to FConnect. SelectedPage ties grid, room checks and requests to the same page.
 */
#include "items/SM_BankForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/BankRoom.h"
#include "items/BankSeams.h"
#include "items/ItemSeams.h"
#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "tables/FItem.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;

namespace {

constexpr uint8_t kCarriedKind = 1, kBankKind = 12, kAnyOwner = 255;
constexpr uint8_t kExpansionClass = 38;
constexpr uint32_t kCtrlLeft = 12;

// Null without a player or for a slot outside 1..25, so callers need one test. An empty slot still
// gives a pointer, with ItemId 0, and it points into Player's live data.
const TThing* CarriedAt(int Slot) {
  return Player && Slot >= 1 && Slot <= TSM_BankForm::kSlots ? &Player->BagItems[size_t(Slot)] : nullptr;
}

// The ranges are checked before the arrays are indexed. The page's usable count is not looked at
// here; callers that care compare with UsableCount.
const TBaseThing* BankAt(int Page, int Slot) {
  if (!Player || Page < 1 || Page > TSM_BankForm::kPages || Slot < 1 || Slot > TSM_BankForm::kSlots)
    return nullptr;
  return &Player->BankPages[size_t(Page)].Slots[size_t(Slot)];
}

// Room for Item among the page's slots 1..Last.
bool BankRoom(const TBaseThing& Item, int Page, int Last) {
  // Entry 0 stays null so that an index equals its slot number.
  std::array<const TBaseThing*, TSM_BankForm::kSlots + 1> slots{};
  for (int s = 1; s <= TSM_BankForm::kSlots; ++s) slots[size_t(s)] = BankAt(Page, s);
  return bank_room::RoomFor(Item, slots.data(), Last) != 0;
}

bool CarriedRoom(const TBaseThing& Item) {
  std::array<const TBaseThing*, TSM_BankForm::kSlots + 1> slots{};
  for (int s = 1; s <= TSM_BankForm::kSlots; ++s) slots[size_t(s)] = CarriedAt(s);
  return bank_room::RoomFor(Item, slots.data(), TSM_BankForm::kSlots) != 0;
}

// Fact gives 0 when no slot is ridden, and the first test keeps that 0 from matching a Slot of 0.
bool IsRiddenSlot(int Slot) {
  const int64_t ridden = item_seams::Fact(item_seams::TUseFact::RiddenSlot);
  return ridden != 0 && ridden == Slot;
}

}  // namespace

// The base paint comes first so that the lock picture lies on top of the cell.
void TSM_BankSlotIcon::Paint() {
  TSM_HumanItem::Paint();
  if (!Locked || !Se_CachePicDB) return;
  const int32_t index = Se_CachePicDB->FindPicture("ItemLocked");
  const TPoint at = GetAbsolutePos();
  if (index >= 0) Se_CachePicDB->DrawPartMasked(index, at.X, at.Y, TRect{0, 0, kCell, kCell});
}

// The item window and the money windows both end here. Their Hide methods call it only if the
// window was visible.
void EndBankUse(bool Remote) {
  if (Remote) {
    if (FConnect) FConnect->SedMsg(30, 8);
    return;
  }
  if (bank_seams::Hooks.ContinueMapEvent) bank_seams::Hooks.ContinueMapEvent();
}

TSM_BankForm::TSM_BankForm() {
  Name = "TSM_BankForm";
  SetupPicture("Form_Bank_Thing", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               true, 0, 0, kWidth, kHeight);
  SmallCloseButton = ItemButton(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  SmallCloseButton->OnLeftDown = [this] { Hide(); };
  for (int n = 1; n <= kPages; ++n) {
    auto* tab = new TSe_FixedButton(this);
    // Two neighbouring pages share a picture: n = 1 and 2 give TabBank1, 3 and 4 give TabBank2.
    // The tabs stand 52 apart, at x 222, 274, 326 and 378.
    tab->SetupPicture("TabBank" + std::to_string((n + 1) / 2), 222 + (n - 1) * 52, 37, 52, 29, false);
    tab->Tag = n;
    tab->OnLeftUpTag = [this](int32_t page) { SelectPage(page); };
    Tabs[size_t(n)] = tab;
  }
  for (int n = 1; n <= kSlots; ++n) {
    // Both grids use the same five-column layout: n = 7 gives col 36 and row 127, so its bank icon
    // stands at x 67 and its carried icon at x 282.
    const int32_t col = 36 * ((n - 1) % 5), row = 91 + 36 * ((n - 1) / 5);
    auto* bank = new TSM_BankSlotIcon(this);
    bank->SetupPicture("", 31 + col, row, 32, 32, false);
    bank->SetSlotKind(kBankKind, kAnyOwner);
    bank->SelectionEnabled = true;
    // The tag is the slot number; the double-click handlers receive it and Drop reads it from the
    // drag's source.
    bank->Tag = n;
    bank->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    bank->OnDblClickTag = [this](int32_t slot) { WithdrawOne(slot); };
    BankIcons[size_t(n)] = bank;
    auto* carried = new TSM_HumanItem(this, TSM_HumanItem::THost::Bank);
    carried->SetupPicture("", 246 + col, row, 32, 32, false);
    carried->SetSlotKind(kCarriedKind, kAnyOwner);
    carried->SelectionEnabled = true;
    carried->Tag = n;
    carried->OnLeftDownTag = [this](int32_t) { TakeDrop(); };
    // Stall-marked and ridden slots are stopped before the request is built.
    carried->OnDblClickTag = [this](int32_t slot) {
      const TThing* t = CarriedAt(slot);
      if (t && !t->StallMark && !IsRiddenSlot(slot)) DepositOne(slot);
    };
    CarriedIcons[size_t(n)] = carried;
  }
  DepositButton = ItemButton(this, "Arrow_L4", 217, 135, 20, 24, "存入");
  DepositButton->OnLeftUp = [this] { Deposit(); };
  WithdrawButton = ItemButton(this, "Arrow_R4", 217, 195, 20, 24, "領出");
  WithdrawButton->OnLeftUp = [this] { Withdraw(); };
  CloseButton = ItemButton(this, "btn_close", 190, 283, 72, 25);
  CloseButton->OnLeftDown = [this] { Hide(); };
  // Must follow the loops above, because SelectPage uses every tab and bank icon without a null
  // check.
  SelectPage(SelectedPage);
  Visible = false;
}

TSM_BankForm::~TSM_BankForm() = default;

// A missing player or a bad page counts as 0 usable slots, which makes RefreshBankGrid lock the
// whole grid.
int TSM_BankForm::UsableCount(int Page) {
  if (!Player || Page < 1 || Page > kPages) return 0;
  return std::min<int>(Player->BankPages[size_t(Page)].State, kSlots);
}

// The notice appears only for a real expansion item whose two pages are both full; a wrong item
// fails silently. With sub-class 2, page 3 at 25 and page 4 at 20, the item may still be used.
bool TSM_BankForm::CanExpandBank(int CarriedSlot) {
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || !FItem || FItem->ItemClass(t->ItemId()) != kExpansionClass) return false;
  const uint8_t sub = FItem->ItemSubClass(t->ItemId());
  if (sub != 1 && sub != 2) return false;
  const int first = sub == 1 ? 1 : 3;
  if (UsableCount(first) != kSlots || UsableCount(first + 1) != kSlots) return true;
  tk::Notice("可用格數到達上限！");
  return false;
}

void TSM_BankForm::Show() {
  TSe_FixedForm::Show();
  ClearMarks();
}

void TSM_BankForm::Hide() {
  // Read before the base Hide, so that hiding a window that is already hidden does not end the
  // bank use again.
  const bool wasShown = Visible;
  ClearMarks();
  TSe_FixedForm::Hide();
  if (wasShown) EndBankUse(Remote);
}

void TSM_BankForm::ClearMarks() {
  for (int n = 1; n <= kSlots; ++n) {
    if (CarriedIcons[size_t(n)]) CarriedIcons[size_t(n)]->Picked = false;
    if (BankIcons[size_t(n)]) BankIcons[size_t(n)]->Picked = false;
  }
}

// A mark belongs to a slot position, not to an item, so bank marks are dropped when the page
// changes; otherwise they would point at other items. Carried marks stay, which lets the player
// mark items first and then choose the page.
void TSM_BankForm::SelectPage(int Page) {
  if (Page < 1 || Page > kPages) return;
  if (Page != SelectedPage)
    for (int n = 1; n <= kSlots; ++n) BankIcons[size_t(n)]->Picked = false;
  SelectedPage = Page;
  for (int n = 1; n <= kPages; ++n) Tabs[size_t(n)]->Latched = n == Page;
  RefreshBankGrid();
}

void TSM_BankForm::RefreshBankGrid() {
  const int usable = UsableCount(SelectedPage);
  for (int n = 1; n <= kSlots; ++n) {
    TSM_BankSlotIcon* icon = BankIcons[size_t(n)];
    const TBaseThing* slot = BankAt(SelectedPage, n);
    // With 10 usable slots, slots 11 to 25 are locked and emptied, even if Player holds a record
    // there.
    icon->Locked = n > usable;
    if (!slot || icon->Locked || slot->ItemId() == 0 || slot->Count() == 0) {
      icon->Empty();
      continue;
    }
    // The buffer holds kRecordSize bytes, so the slot's Record must not be longer than that.
    uint8_t record[TSM_HumanItem::kRecordSize];
    std::copy(slot->Record.begin(), slot->Record.end(), record);
    icon->SetItem(record);
    // On a bank icon this field holds the bank slot number.
    icon->CarriedSlot = uint8_t(n);
  }
}

void TSM_BankForm::RefreshCarriedGrid() {
  for (int n = 1; n <= kSlots; ++n) {
    TSM_HumanItem* icon = CarriedIcons[size_t(n)];
    const TThing* t = CarriedAt(n);
    // A slot with LockMark looks empty although Player still has the item; Drop refuses to move it
    // as well.
    if (!t || t->LockMark) {
      icon->Empty();
      continue;
    }
    icon->ShowSlot(*t, uint8_t(n));
  }
}

void TSM_BankForm::Paint() {
  RefreshCarriedGrid();
  RefreshBankGrid();
  TSe_FixedForm::Paint();
}

// Page and list must be stored before SedMsg, which is given only the message codes. Marks are
// cleared even without a connection.
void TSM_BankForm::Send(uint8_t Sub) {
  if (FConnect) {
    FConnect->State.Trade.BankPage = uint8_t(SelectedPage);
    FConnect->State.Trade.BankList = MessageText;
    FConnect->SedMsg(30, Sub);
  }
  ClearMarks();
}

// Items without room are left out and the rest still go: with 2, 5 and 9 marked and no room for 5,
// the notice appears and the list holds the bytes 2 and 9. Only the page's usable slots count as
// room.
void TSM_BankForm::Deposit() {
  MessageText.clear();
  bool marked = false, refused = false;
  const int usable = UsableCount(SelectedPage);
  for (int n = 1; n <= kSlots; ++n) {
    const TThing* t = CarriedAt(n);
    if (!CarriedIcons[size_t(n)]->Picked || !t || t->ItemId() == 0) continue;
    marked = true;
    if (BankRoom(*t, SelectedPage, usable))
      MessageText += char(n);
    else
      refused = true;
  }
  if (refused) tk::Notice("錢莊容量不足");
  if (!MessageText.empty()) return Send(2);
  // The marked flag keeps this hint from following the capacity notice when items were chosen but
  // none fitted.
  if (!marked) tk::Notice("請在右側選擇想要儲存的物品");
  ClearMarks();
}

// Unlike Deposit, this is all or nothing: the first marked item without carried room empties the
// list and nothing is sent. The marks stay set in that case, so the player can free a slot and try
// again.
void TSM_BankForm::Withdraw() {
  MessageText.clear();
  for (int n = 1; n <= kSlots; ++n) {
    const TBaseThing* t = BankAt(SelectedPage, n);
    if (!BankIcons[size_t(n)]->Picked || !t || t->ItemId() == 0) continue;
    if (!CarriedRoom(*t)) {
      MessageText.clear();
      return tk::Notice("您身上物品欄已滿");
    }
    MessageText += char(n);
  }
  if (!MessageText.empty()) return Send(1);
  tk::Notice("請在左側選擇想要提領的物品");
  ClearMarks();
}

// Ignores the marks and sends a list of one byte, but Send still clears them all afterwards.
void TSM_BankForm::DepositOne(int CarriedSlot) {
  if (bank_seams::Hooks.SlotGameShown && bank_seams::Hooks.SlotGameShown())
    return tk::Box("轉轉樂進行中，無法點擊", 2000);
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || t->ItemId() == 0 || t->Count() == 0) return;
  // A single item looks over all 25 slots of the page, opened or not: the server decides.
  if (!BankRoom(*t, SelectedPage, kSlots)) return tk::Notice("錢莊容量不足");
  MessageText = std::string(1, char(CarriedSlot));
  Send(2);
}

void TSM_BankForm::WithdrawOne(int BankSlot) {
  const TBaseThing* t = BankAt(SelectedPage, BankSlot);
  if (!t || t->ItemId() == 0 || t->Count() == 0) return;
  if (!CarriedRoom(*t)) return tk::Notice("您身上物品欄已滿");
  MessageText = std::string(1, char(BankSlot));
  Send(1);
}

// Every icon's press hands the drag's end to the window, which knows both ends of a move.
void TSM_BankForm::TakeDrop() {
  // Se_DragItem is a global object, so the handler is set anew on each press.
  if (!Se_DragItem) return;
  Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { Drop(drag, target); };
  Se_DragItem->DropOwner = this;
}

void TSM_BankForm::Drop(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Source) return;
  TSe_GrBasic* source = Drag->Source;
  // Cleared once taken, so a second call for the same drag returns at the first test.
  Drag->Source = nullptr;
  const int from = source->Tag;
  // TSM_BankSlotIcon derives from TSM_HumanItem, so the base cast matches both kinds and bank
  // icons must be ruled out. For the same reason the target is tested for a bank slot first below.
  const bool fromCarried = source->Parent == this && dynamic_cast<TSM_HumanItem*>(source) &&
                           !dynamic_cast<TSM_BankSlotIcon*>(source);
  const bool fromBank = source->Parent == this && dynamic_cast<TSM_BankSlotIcon*>(source);
  const TThing* carried = fromCarried ? CarriedAt(from) : nullptr;
  if (fromCarried) {
    if (!carried) return;
    if (IsRiddenSlot(from)) return tk::Notice("騎乘中不可進行操作");
    if (carried->LockMark) return;
  }
  const bool toOwn = Target && Target->Parent == this;
  if (toOwn && dynamic_cast<TSM_BankSlotIcon*>(Target)) {
    if (fromCarried) DepositOne(from);
    return;
  }
  if (toOwn && dynamic_cast<TSM_HumanItem*>(Target)) {
    if (fromBank) return WithdrawOne(from);
    if (!fromCarried) return;
    const int to = Target->Tag;
    const TThing* b = CarriedAt(to);
    // A carried item may land only on an empty slot or on the same item id; different items are
    // not swapped.
    if (to == from || !b || (b->ItemId() != 0 && b->ItemId() != carried->ItemId())) return;
    // This exact PressShift value asks for a split; any other moves the whole count.
    if (Drag->PressShift == kCtrlLeft) {
      if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenSplit(from, to);
    } else {
      if (ItemHooks.MoveItem) ItemHooks.MoveItem(from, carried->Count(), to);
      if (MouseInfo) MouseInfo->SetGameCursor(0);
    }
    return ClearMarks();
  }
  if (fromCarried && item_seams::OwnerHooks.AssignHotKey &&
      item_seams::OwnerHooks.AssignHotKey(Target, carried->ItemId())) {
    if (MouseInfo) MouseInfo->SetGameCursor(0);
    return;
  }
  // Past this point the drop hit no control and came from a carried slot outside a fight, so it
  // means throwing the item away.
  if (Target || !fromCarried || item_seams::Fact(item_seams::TUseFact::FightState) != 0) return;
  if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenDrop(from);
  ClearMarks();
}
