/*
 * Answers questions about the player's slots and turns moves and drops into server requests.
 * Look-ups read the Player object directly, and those that search for a slot return 0 for no
 * match. A request runs its local checks and leaves its values in the staged fields, and Send
 * copies these into the connection state before the message goes out. A drop takes two steps:
 * DropItem stages the slot and asks the player, then the answer runs ConfirmDrop or
 * DropToTrashCan, which read the staged fields again. The requests themselves change no slot.
 */
#include "items/ThingManage.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "net/FConnect.h"
#include "tables/FItem.h"
#include "tables/FSceneSet.h"
#include "tables/TextDataManager.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_TimeBar.h"

namespace ps = purse_seams;
namespace is = item_seams;
namespace tk = item_talk;
using is::TUseFact;

namespace {

constexpr int kSlots = 25;
constexpr int kGroundLimit = 256;
constexpr uint8_t kNoDrop = 0x01;  // scene use restriction
constexpr uint8_t kEngineClass = 53;

// Wire offset, record offset and width of each field; the record's reserved bytes stay zero.
struct TWireField {
  uint8_t Wire, Record, Width;
};
// The wire has no room for the reserved bytes: wire byte 7 lands at record byte 12, leaving record
// bytes 7 to 11 zero. The widths add up to kWireSize, so a new field means changing both.
constexpr TWireField kWireFields[] = {
    {0, 0, 2},   {2, 2, 1},   {3, 3, 2},   {5, 5, 2},   {7, 12, 1},  {8, 13, 1},  {9, 14, 1},  {10, 15, 4},
    {14, 19, 1}, {15, 20, 6}, {21, 26, 1}, {22, 27, 1}, {23, 28, 1}, {24, 29, 8}, {32, 37, 8},
};
constexpr size_t kWireSize = 40;

double Now() {
  // Without the hook the time is 0, and the strict comparisons below then treat an undated item as
  // not usable.
  return ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0.0;
}

uint8_t ClassOf(uint16_t Id) {
  return FItem ? FItem->ItemClass(Id) : 0;
}
uint8_t SubClassOf(uint16_t Id) {
  return FItem ? FItem->ItemSubClass(Id) : 0;
}

bool UsableNow(const TItemBytes& Record) {
  // An undated record holds 0 and passes at any positive time; a date equal to now does not pass
  // yet.
  return thing_data::DateAt(Record, thing_data::kUsableDate) < Now();
}

}  // namespace

// ---- Records ----

void TThingManage::ReadWireItem(TItemBytes& Item, std::string_view Data, size_t& Cursor) {
  Item = {};
  std::array<uint8_t, kWireSize> wire{};
  for (size_t i = 0; i < kWireSize && Cursor + i < Data.size(); ++i)
    wire[i] = static_cast<uint8_t>(Data[Cursor + i]);
  for (const TWireField& f : kWireFields)
    for (size_t i = 0; i < f.Width; ++i) Item[f.Record + i] = wire[f.Wire + i];
  thing_data::KeepOnlyDates(Item);
  // The cursor moves by the full size even when the data ended early, so it can land past the end.
  Cursor += kWireSize;
}

bool TThingManage::IsTradable(const TItemBytes& Record) {
  const rThingData d = thing_data::Fields(Record);
  const bool restricted = FItem && (FItem->RestrictFlags(d.ThingId) & 0x02) != 0;
  // Bit 0 of ThingFlags lifts the table's trade restriction, but an expiry date blocks trading
  // either way.
  return (!restricted || (d.ThingFlags & 1) != 0) && thing_data::DateAt(Record, thing_data::kExpireDate) == 0;
}

bool TThingManage::IsTimeLimited(const TItemBytes& Record) {
  return thing_data::DateAt(Record, thing_data::kExpireDate) != 0;
}

bool TThingManage::CanTransferBind(const TItemBytes& Record) {
  const rThingData d = thing_data::Fields(Record);
  return d.BindKind == 0 && FItem && FItem->CanUseTransferCharm(d.ThingId) && (d.ThingFlags & 1) == 0;
}

// ---- Look-ups ----

TThing* TThingManage::Carried(int Slot) const {
  // Slot numbers index BagItems directly, so entry 0 cannot be reached through here.
  if (!Player || Slot < 1 || Slot > kSlots) return nullptr;
  return &Player->BagItems[size_t(Slot)];
}

int TThingManage::FirstFreeSlot() const {
  for (int i = 1; i <= kSlots; ++i)
    if (Carried(i) && Carried(i)->Count() == 0) return i;
  return 0;
}

int TThingManage::FreeSlotCount() const {
  int n = 0;
  for (int i = 1; i <= kSlots; ++i) n += Carried(i) && Carried(i)->Count() == 0;
  return n;
}

// Also counts pieces that are not usable yet, which FindItemSlot skips, so a positive count does
// not promise a slot.
int TThingManage::CountItem(uint16_t ItemId) const {
  int n = 0;
  for (int i = 1; i <= kSlots; ++i)
    if (const TThing* t = Carried(i); t && t->ItemId() == ItemId) n += t->Count();
  return n;
}

int TThingManage::FindItemSlot(uint16_t ItemId, bool NotFull, int After) const {
  // After is exclusive: passing the last result, say 7, resumes at slot 8, and 0 starts from slot
  // 1.
  for (int i = std::max(After + 1, 1); i <= kSlots; ++i) {
    const TThing* t = Carried(i);
    if (!t || t->Count() == 0 || t->ItemId() != ItemId || !UsableNow(t->Record)) continue;
    if (!NotFull || t->Count() < item_stack::StackLimit(ItemId)) return i;
  }
  return 0;
}

int TThingManage::CountItemBound(uint16_t ItemId, uint8_t BindKind) const {
  int n = 0;
  for (int i = 1; i <= kSlots; ++i)
    if (const TThing* t = Carried(i);
        t && t->ItemId() == ItemId && t->Record[thing_data::kBindKind] == BindKind)
      n += t->Count();
  return n;
}

// Unlike FindItemSlot, this ignores the usable date and compares the binding instead.
int TThingManage::FindItemSlotBound(uint16_t ItemId, uint8_t BindKind, bool NotFull, int After) const {
  for (int i = std::max(After + 1, 1); i <= kSlots; ++i) {
    const TThing* t = Carried(i);
    if (!t || t->Count() == 0 || t->ItemId() != ItemId || t->Record[thing_data::kBindKind] != BindKind)
      continue;
    if (!NotFull || t->Count() < item_stack::StackLimit(ItemId)) return i;
  }
  return 0;
}

int TThingManage::FirstFreeBagSlot(int Bag) const {
  // A bad bag number gives the same 0 as a full bag.
  if (!Player || Bag < 1 || Bag > 5) return 0;
  const auto& slots = Player->ExtraBags[size_t(Bag)].Slots;
  for (int i = 1; i <= kSlots; ++i)
    if (slots[size_t(i)].Count() == 0) return i;
  return 0;
}

int TThingManage::FindBagItemSlot(int Bag, uint16_t ItemId, bool NotFull, int After) const {
  if (!Player || Bag < 1 || Bag > 5) return 0;
  const auto& slots = Player->ExtraBags[size_t(Bag)].Slots;
  for (int i = std::max(After + 1, 1); i <= kSlots; ++i) {
    const TThing& t = slots[size_t(i)];
    if (t.Count() == 0 || t.ItemId() != ItemId || !UsableNow(t.Record)) continue;
    if (!NotFull || t.Count() < item_stack::StackLimit(ItemId)) return i;
  }
  return 0;
}

int TThingManage::FirstFreeTreasurySlot() const {
  if (!Player) return 0;
  for (int i = 1; i <= kSlots; ++i)
    if (Player->TreasuryItems[size_t(i)].Count() == 0) return i;
  return 0;
}

// Starts at slot 1 on every call and does not look at the usable date.
int TThingManage::FindTreasuryItem(uint16_t ItemId, bool NotFull) const {
  if (!Player) return 0;
  for (int i = 1; i <= kSlots; ++i) {
    const TThing& t = Player->TreasuryItems[size_t(i)];
    if (t.Count() == 0 || t.ItemId() != ItemId) continue;
    if (!NotFull || t.Count() < item_stack::StackLimit(ItemId)) return i;
  }
  return 0;
}

bool TThingManage::HasItemForTarget(uint16_t NpcNo) const {
  std::vector<uint32_t> records;
  if (!FItem || !FItem->ListSummonItems(NpcNo, &records)) return false;
  for (uint32_t r : records) {
    const std::string record = FItem->Records.Copy(r);
    if (record.size() < 25) continue;
    // The item number sits low byte first: bytes 0x10 and 0x27 give 0x2710, which is 10000.
    const uint16_t id = uint16_t(uint8_t(record[23]) | uint8_t(record[24]) << 8);
    if (FindItemSlot(id, false, 0) != 0) return true;
  }
  return false;
}

bool TThingManage::IsActionItemSlot(int Slot) const {
  const TThing* t = Carried(Slot);
  return t && t->ItemId() >= 48001 && t->ItemId() <= 48018;
}

bool TThingManage::IsUndroppable(uint16_t ItemId) {
  if (ItemId == 19674 || ItemId == 10557 || ItemId == 22007) return true;
  return ClassOf(ItemId) == kEngineClass && SubClassOf(ItemId) == 2;
}

// ---- Requests ----

void TThingManage::Stage() const {
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  s.DropSlot = DropSlot;
  s.DropCount = DropCount;
  s.MoveSource = MoveFrom;
  s.MoveCount = MoveCount;
  s.MoveTarget = MoveTo;
  s.Use = {UseSlot, UseCount, UseGeneral, UseExtra};
}

void TThingManage::Send(uint8_t Sub) {
  // Staging comes first because the message is built from the connection's copy, not from these
  // fields.
  Stage();
  if (FConnect) FConnect->SedMsg(23, Sub);
}

void TThingManage::MoveItem(int From, int Count, int To) {
  const TThing* from = Carried(From);
  const TThing* to = Carried(To);
  if (!from || !to) return;
  const int64_t ridden = is::Fact(TUseFact::RiddenSlot);
  if (ridden != 0 && ridden == From) {
    tk::Notice("騎乘中不可進行操作");
    return;
  }
  const auto stage = [&] {
    MoveFrom = uint8_t(From);
    // The count travels as one byte, so 300 is sent as 255 and a negative count as 0.
    MoveCount = uint8_t(std::clamp(Count, 0, 255));
    MoveTo = uint8_t(To);
    Send(10);
  };
  // Binding and dates are compared only when the target holds something, so an empty target skips
  // both checks.
  if (to->Count() == 0) return stage();
  if (from->Record[thing_data::kBindKind] != to->Record[thing_data::kBindKind]) {
    tk::Notice("綁定方式不同，無法堆疊");
    return;
  }
  for (const TThing* t : {from, to}) {
    // Both stacks must be past their usable date; otherwise the move ends here, silently for items
    // that do not stack.
    if (Now() > thing_data::DateAt(t->Record, thing_data::kUsableDate)) continue;
    if (item_stack::StackLimit(t->ItemId()) > 1 && TextData) tk::NoticeB5(TextData->GetText(4507));
    return;
  }
  stage();
}

void TThingManage::DropItem(int Slot, int Count) {
  const TThing* t = Carried(Slot);
  if (!t || t->Count() == 0) return;
  // The drop itself counts: with 250 on the ground, 5 more pass and 6 are refused.
  if (ps::Ask(ps::BagHooks.GroundItemCount, 0) + Count >= kGroundLimit) {
    tk::Box("地上物品數量到達上限,請稍後再丟", 1500);
    return;
  }
  // Carried returned a slot, so Player is set here.
  if (FSceneSet && FSceneSet->HasUseFlags(Player->SceneNumber, kNoDrop)) {
    tk::Notice("該場景禁止丟棄");
    return;
  }
  const int64_t ridden = is::Fact(TUseFact::RiddenSlot);
  if (ridden != 0 && ridden == Slot) {
    tk::Notice("騎乘中不可進行操作");
    return;
  }
  if (!CanPlaceSiegeEngine(Slot)) return;
  // The answer callbacks capture only this and read these fields, so they must be set before a
  // question opens.
  DropSlot = uint8_t(Slot);
  DropCount = uint8_t(std::clamp(Count, 0, 255));
  const uint16_t id = t->ItemId();
  if (IsUndroppable(id)) {
    tk::Box("該物品無法丟棄", 1500);
    return;
  }
  const std::string name = t->GetItemName();
  const auto confirmDrop = [this] { ConfirmDrop(); };
  const auto toTrash = [this] { DropToTrashCan(); };
  const auto cancel = [this] { CancelDrop(); };
  const bool restricted = FItem && (FItem->RestrictFlags(id) & 0x01) != 0;
  // Unrestricted, unbound and without a spirit mark: engines then fall to the ground, and the rest
  // goes to the trash can.
  const bool free =
      !restricted && t->Record[thing_data::kBindKind] == 0 && t->Record[thing_data::kSpiritMark] == 0;
  const uint8_t cls = ClassOf(id), sub = SubClassOf(id);
  if (free) {
    if (cls == kEngineClass)
      tk::Confirm(tk::Format("%s丟棄後將掉落在地面上,確定丟棄?", name), confirmDrop, cancel);
    else
      tk::Confirm(tk::Format("%s丟棄後將被丟到垃圾桶中，確定丟棄?", name), toTrash, cancel);
    return;
  }
  if (!ps::Ask(ps::SwitchHooks.TrashCanOn, false)) {
    tk::Confirm(tk::B5Text("此物品丟棄後將被消滅，確定丟棄?"), confirmDrop, cancel);
  } else if (cls == 38 && sub == 48 && FItem->UseType(id) == 68 && FItem->UseValue(id) == 2) {
    tk::Confirm(tk::B5Text("丟棄挖寶道具後，尋寶任務也一併刪除，是否丟棄此挖寶道具？"), confirmDrop, cancel);
  } else if (cls == 68 && sub == 1) {
    tk::Confirm(tk::Format("%s丟棄後將被消滅，確定丟棄?(此物品將不丟入垃圾桶中！)", name), confirmDrop,
                cancel);
  } else {
    tk::Confirm(tk::Format("%s丟棄後將被丟到垃圾桶中，確定丟棄?", name), toTrash, cancel);
    is::Open(is::TUseWindow::OnlineTipOnce, 1);
  }
}

void TThingManage::ConfirmDrop() {
  const TThing* t = Carried(DropSlot);
  if (t && ClassOf(t->ItemId()) == kEngineClass && SubClassOf(t->ItemId()) == 1) {
    Stage();  // the bar's end sends 23/3
    if (ActionTimeBar) ActionTimeBar->Start(4, 5000);
    return;
  }
  Send(3);
}

void TThingManage::DropToTrashCan() {
  // Hands the staged slot and count to the trash window and sends no request itself.
  is::Open(is::TUseWindow::TrashDiscard, DropSlot, DropCount);
}

bool TThingManage::CanPlaceSiegeEngine(int Slot) {
  const TThing* t = Carried(Slot);
  if (!t) return false;
  const uint16_t id = t->ItemId();
  // Items of other classes pass, which lets DropItem ask for whatever the slot holds.
  if (ClassOf(id) != kEngineClass) return true;
  const auto refuse = [](const char* text) {
    tk::Box(text, 1500);
    return false;
  };
  if (is::Fact(TUseFact::SiegeScene) == 0) return refuse("非攻城場景不得使用器械");
  // Other engine sub-classes need nothing beyond the siege scene.
  if (SubClassOf(id) != 1) return true;
  const int64_t side = is::Fact(TUseFact::WarSide);
  const bool attackerEngine = id == 21963 || id == 21962;
  if (attackerEngine && side == 2) return refuse("攻方玩家不可使用此器械！");
  if ((id == 21959 || id == 21958) && side == 1) return refuse("守方玩家不可使用此器械！");
  if (is::Fact(TUseFact::EngineRoom) == 0) return refuse("可駐守的器械到達上限");
  if (is::Fact(TUseFact::NearGate) != 0) return refuse("該器械太靠近城門，無法擺設");
  // Each group has its own ground: id 21963 on side 1 must be beyond the war line, while an id
  // outside that pair needs the camp area.
  if (attackerEngine) {
    if (is::Fact(TUseFact::BeyondWarLine) == 0) return refuse("該器械不能擺放在這裡");
  } else if (is::Fact(TUseFact::InCampArea) == 0) {
    if (side == 1) return refuse("不可以在此放置器械");
    if (side == 2) return refuse("在陣地內才能派出器械");
    // A side other than 1 or 2 is refused without a message.
    return false;
  }
  if (is::Fact(TUseFact::OnRiver) != 0) return refuse("無法在河流上放置器械");
  return true;
}
