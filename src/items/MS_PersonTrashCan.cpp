/*
 * Builds discard, take-back and empty requests from picks, double-clicks and calls made by other
 * windows. Each action writes a byte string into RequestText, and Send stores that string in the
 * connection's item state, sends message 23 with the action's sub-number and clears the picks. The
 * checks here only spare requests that cannot succeed; no item is moved locally, and each paint
 * reloads the icons from Player. Taking back and emptying pass through a confirm dialog, and the
 * conditions are tested again when it is answered.
 */
#include "items/MS_PersonTrashCan.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/ItemSeams.h"
#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/SM_HumanItem.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/Se_Button.h"

namespace ps = purse_seams;
namespace tk = item_talk;

namespace {

constexpr int32_t kWidth = 450, kHeight = 310;
constexpr uint8_t kCarriedKind = 1, kTrashKind = 30, kAnyOwner = 255;
constexpr size_t kNoDiscardByte = 95;

bool TrashOn() {
  return ps::Ask(ps::SwitchHooks.TrashCanOn, false);
}

// A slot number of 0 from FirstFreeTrashSlot means the can is full, since slots count from 1.
bool TrashHasRoom() {
  return Player && Player->FirstFreeTrashSlot() != 0;
}

int FreeCarried() {
  return ThingManage ? ThingManage->FreeSlotCount() : 0;
}

// The fee is charged per slot, not per piece: 3 slots ask for 3 * 1000 = 3000, whatever the stacks
// hold.
std::string TakeBackQuestion(int Slots) {
  return rtl::Format(tk::B5Text("確定要收回 %d 個欄位道具，必須花費 %d 金？"), Slots,
                     Slots * TMS_PersonTrashCan::kFee);
}

}  // namespace

TMS_PersonTrashCan::TMS_PersonTrashCan() {
  Name = "TMS_PersonTrashCan";
  SetupPicture("Form_TrashCan", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               true, 0, 0, kWidth, kHeight);
  for (int n = 1; n <= kSlots; ++n) {
    // Five columns of 36 pixels: n = 7 gives col 36 and row 79 + 36 = 115, so the carried icon
    // sits at x 282 and the trash icon at x 67.
    const int32_t col = 36 * ((n - 1) % 5), row = 79 + 36 * ((n - 1) / 5);
    auto* carried = new TSM_HumanItem(this, TSM_HumanItem::THost::TrashCan);
    carried->SetupPicture("", 246 + col, row, 32, 32, false);
    carried->SetSlotKind(kCarriedKind, kAnyOwner);
    carried->SelectionEnabled = true;
    carried->Draggable = false;
    carried->Tag = n;
    // The count is read at the moment of the double-click, so the whole stack goes, not the amount
    // shown when the icon was last filled.
    carried->OnDblClickTag = [this](int32_t slot) {
      const TThing* t = ThingManage ? ThingManage->Carried(slot) : nullptr;
      if (t) DiscardSlot(slot, t->Count());
    };
    CarriedIcons[size_t(n)] = carried;
    auto* trash = new TSM_HumanItem(this, TSM_HumanItem::THost::TrashCan);
    trash->SetupPicture("", 31 + col, row, 32, 32, false);
    trash->SetSlotKind(kTrashKind, kAnyOwner);
    trash->SelectionEnabled = true;
    trash->Draggable = false;
    trash->Tag = n;
    trash->OnDblClickTag = [this](int32_t slot) { TrashDblClick(slot); };
    TrashIcons[size_t(n)] = trash;
  }
  DiscardButton = ItemButton(this, "Arrow_L4", 217, 135, 24, 20, "丟棄");
  DiscardButton->OnLeftUp = [this] { DiscardPicked(); };
  TakeBackButton = ItemButton(this, "Arrow_R4", 217, 195, 24, 20, "取回");
  TakeBackButton->OnLeftUp = [this] { TakeBackPicked(); };
  EmptyButton = ItemButton(this, "Btn_TidyUp", kWidth / 4 - 36, kHeight - 38, 72, 25);
  EmptyButton->OnLeftUp = [this] { AskEmpty(); };
  BottomCloseButton = ItemButton(this, "btn_close", 3 * kWidth / 4 - 36, kHeight - 38, 72, 25);
  BottomCloseButton->OnLeftDown = [this] { Hide(); };
  CornerCloseButton = ItemButton(this, "btn_close_s", kWidth - 25, 15, 16, 16);
  CornerCloseButton->OnLeftDown = [this] { Hide(); };
  Visible = false;
}

TMS_PersonTrashCan::~TMS_PersonTrashCan() = default;

// Counts occupied slots, not pieces: a stack of 20 adds 1. A slot with an item number but a zero
// count is taken as free.
int TMS_PersonTrashCan::ItemCount() {
  if (!Player) return 0;
  int n = 0;
  for (int i = 1; i <= kSlots; ++i) {
    const TThing& t = Player->TrashItems[size_t(i)];
    n += t.ItemId() != 0 && t.Count() != 0;
  }
  return n;
}

// Refuses when the switch is off, the number is 0 or unknown to the item table, or the table byte
// at kNoDiscardByte is set; TrashRefuses has the last word.
bool TMS_PersonTrashCan::CanDiscard(uint16_t Id) {
  if (!TrashOn() || Id == 0 || !FItem || FItem->RecordIndex(Id) == 0) return false;
  if (FItem->Records.Byte(FItem->RecordIndex(Id), kNoDiscardByte) != 0) return false;
  return !TSM_HumanItem::TrashRefuses(Id);
}

void TMS_PersonTrashCan::Show() {
  TSe_Form::Show();
  ClearPicks();
  // The tip opens on the first Show of this window object only; HelpShown is never reset here.
  if (!HelpShown) {
    HelpShown = true;
    item_seams::Open(item_seams::TUseWindow::OnlineTipOnce, 1);
  }
}

void TMS_PersonTrashCan::Hide() {
  ClearPicks();
  TSe_Form::Hide();
}

void TMS_PersonTrashCan::ClearPicks() {
  for (int n = 1; n <= kSlots; ++n) {
    if (CarriedIcons[size_t(n)]) CarriedIcons[size_t(n)]->Picked = false;
    if (TrashIcons[size_t(n)]) TrashIcons[size_t(n)]->Picked = false;
  }
}

// RequestText must be complete before the call, because SedMsg is given only the two message
// numbers and the list travels through State.Item. The picks are dropped even without a
// connection.
void TMS_PersonTrashCan::Send(uint8_t Sub) {
  if (FConnect) {
    FConnect->State.Item.TrashList = RequestText;
    FConnect->SedMsg(23, Sub);
  }
  ClearPicks();
}

// Sends a count byte, then a slot and amount pair for each item: slot 3 with 5 pieces and slot 7
// with 1 piece become 2, 3, 5, 7, 1. Locked or refused items are skipped without a notice.
void TMS_PersonTrashCan::DiscardPicked() {
  if (!Player) return;
  RequestText.clear();
  std::string pairs;
  int taken = 0;
  for (int n = 1; n <= kSlots; ++n) {
    const TThing& t = Player->BagItems[size_t(n)];
    if (!CarriedIcons[size_t(n)]->Picked || !TrashHasRoom() || t.LockMark || !CanDiscard(t.ItemId()))
      continue;
    pairs += char(n);
    pairs += char(t.Count());
    ++taken;
  }
  if (taken == 0) return;
  // The loop's room test sees the same can on each pass, so the total is compared here: with 23
  // slots in use and 3 items taken, 2 < 3 and nothing is sent.
  if (kSlots - ItemCount() < taken) return tk::Notice("垃圾桶空間不足！");
  RequestText = char(taken) + pairs;
  Send(78);
}

// Uses the same format as DiscardPicked with a count byte of 1. A locked item and a full can are
// reported; the ridden slot and items refused by CanDiscard end silently.
void TMS_PersonTrashCan::DiscardSlot(int CarriedSlot, int Count) {
  const TThing* t = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  if (!t || t->ItemId() == 0 || Count < 0 || t->Count() < Count) return;
  if (t->LockMark) return tk::Notice("此物品鎖定中，不能動作");
  if (item_seams::Fact(item_seams::TUseFact::RiddenSlot) == CarriedSlot || !CanDiscard(t->ItemId())) return;
  if (!TrashHasRoom()) return tk::Notice("垃圾桶空間不足！");
  RequestText = {char(1), char(CarriedSlot), char(Count)};
  Send(78);
}

// Unlike the carried discards, this request has no count byte: it is exactly owner (0..4), worn
// slot (1..13) and slot kind.
void TMS_PersonTrashCan::DiscardWorn(int Owner, int WornSlot, int SlotKind) {
  if (Owner < 0 || Owner > 4 || WornSlot < 1 || WornSlot > 13) return;
  if (!TrashHasRoom()) return tk::Notice("垃圾桶空間不足！");
  RequestText = {char(Owner), char(WornSlot), char(SlotKind)};
  Send(81);
}

void TMS_PersonTrashCan::DiscardCostume(int CostumeSlot) {
  if (CostumeSlot < 1 || CostumeSlot > 7) return;
  if (!TrashHasRoom()) return tk::Notice("垃圾桶空間不足！");
  RequestText = std::string(1, char(CostumeSlot));
  Send(82);
}

// Slots holds one byte per trash slot, so its length is both the number of free carried slots
// needed and the factor of the fee. An empty list gets the full-bag notice.
void TMS_PersonTrashCan::SendTakeBack(const std::string& Slots) {
  if (Slots.empty() || FreeCarried() < int(Slots.size())) return tk::Notice("您身上物品欄已滿");
  if (!Player || Player->Gold < int64_t(Slots.size()) * kFee) return tk::Notice("金錢不足");
  RequestText = Slots;
  Send(79);
}

void TMS_PersonTrashCan::TakeBackPicked() {
  int picked = 0;
  for (int n = 1; n <= kSlots; ++n) picked += TrashIcons[size_t(n)]->Picked;
  if (picked == 0) return;
  if (FreeCarried() < picked) return tk::Notice("您身上物品欄已滿");
  tk::Confirm(
      TakeBackQuestion(picked),
      [this] {
        // The list is rebuilt on confirmation because picks and free slots may have changed while
        // the question was open. With 4 picks and room for 3, the three lowest slots are sent.
        std::string slots;
        const int room = FreeCarried();
        for (int n = 1; n <= kSlots && int(slots.size()) < room; ++n)
          if (TrashIcons[size_t(n)]->Picked) slots += char(n);
        SendTakeBack(slots);
      },
      [] {});
}

void TMS_PersonTrashCan::TrashDblClick(int TrashSlot) {
  if (FreeCarried() == 0) return tk::Notice("您身上物品欄已滿");
  if (!Player || TrashSlot < 1 || TrashSlot > kSlots) return;
  const TThing& t = Player->TrashItems[size_t(TrashSlot)];
  if (t.ItemId() == 0 || t.Count() == 0) return;
  // The answer comes later, so the slot is remembered here and ConfirmTakeBackOne tests it again
  // before sending.
  PendingSlot = TrashSlot;
  tk::Confirm(
      TakeBackQuestion(1), [this] { ConfirmTakeBackOne(); }, [] {});
}

void TMS_PersonTrashCan::ConfirmTakeBackOne() {
  if (!Player || PendingSlot < 1 || PendingSlot > kSlots) return;
  if (Player->TrashItems[size_t(PendingSlot)].ItemId() == 0) return;
  SendTakeBack(std::string(1, char(PendingSlot)));
}

void TMS_PersonTrashCan::AskEmpty() {
  tk::Confirm(
      tk::B5Text("確定要清空垃圾桶？"),
      [this] {
        // Checked after the confirmation, so an empty can still asks the question but sends
        // nothing.
        if (ItemCount() == 0) return;
        RequestText.clear();
        Send(80);
      },
      [] {});
}

void TMS_PersonTrashCan::Refresh() {
  if (!Player) return;
  for (int n = 1; n <= kSlots; ++n) {
    CarriedIcons[size_t(n)]->ShowSlot(Player->BagItems[size_t(n)], uint8_t(n));
    TrashIcons[size_t(n)]->ShowSlot(Player->TrashItems[size_t(n)], uint8_t(n));
  }
}

void TMS_PersonTrashCan::Paint() {
  Refresh();
  TSe_Form::Paint();
}
