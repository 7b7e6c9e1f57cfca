// The server's item messages of family 23: carried slots, bags, treasury, durability, binding and
// flags, gains and losses. Numbers outside the slot tables are skipped (list entries) or drop the
// message with one memo line.
#include <algorithm>
#include <cstring>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPayload.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "minigames/CC_Slot.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"

namespace cs = character_seams;
namespace ps = purse_seams;
namespace is = item_seams;
namespace tk = item_talk;
using is::TUseWindow;

namespace {

constexpr int kSlots = 25;
// Must equal the wire size that ReadWireItem steps over; the list strides below are built on it.
constexpr size_t kWire = 40;
constexpr int kPutRounds = 2 * kSlots + 1;  // a put never needs more rounds than slots to visit

bool InRange(int Value, int Low, int High) {
  return Value >= Low && Value <= High;
}

// One memo line for a message whose number lies outside its table.
bool Bad(const char* What, int Value) {
  Memo1.Add(std::string(What) + ": number " + std::to_string(Value) + " out of range, dropped");
  return false;
}

// Position counts from 1, with the sub-code at 1, so it must not be 0. A payload that ends early
// yields zero bytes for the rest.
TItemBytes ItemAt(std::string_view P, size_t Position) {
  TItemBytes item{};
  size_t cursor = Position - 1;
  TThingManage::ReadWireItem(item, P, cursor);
  return item;
}

// Matches the test AddItem uses when it holds a wearable item at one piece. Keep the two alike, or
// a put would look for stacks of items that cannot stack. Without the item table nothing counts as
// wearable.
bool IsWornItem(uint16_t Id) {
  const uint8_t position = FItem ? FItem->EquipSlot(Id) : 0;
  return position >= 1 && position <= 13;
}

double ServerNow() {
  return cs::Now();
}

// Fills a group of slots: the stack StackSlot names first (0: none), then empty slots, until the
// count is placed, the group is full or a round places nothing.
template <class Slots, class Finder>
void PutInto(Slots& slots, const TItemBytes& Item, Finder StackSlot) {
  // With a limit of 50, a stack holding 45 and 60 pieces to place, the rounds add 5 to the stack,
  // 50 to an empty slot and 5 to the next one.
  int rest = item_stack::CountOf(Item);
  for (int round = 0; round < kPutRounds && rest > 0; ++round) {
    // Asked anew each round, because the last round may have filled the stack it named.
    int k = StackSlot();
    for (int i = 1; k == 0 && i <= kSlots; ++i)
      if (slots[size_t(i)].Count() == 0) k = i;
    if (k == 0) return;
    const int added = slots[size_t(k)].AddItem(Item, rest);
    // A round that places nothing would repeat unchanged, so it ends the put; pieces still left
    // are not stored.
    if (added <= 0) return;
    rest -= added;
  }
}

std::string OwnerName(int Owner) {
  if (Owner == 0) return Player->Name;
  const TFollowNpc* g = Player->General(Owner);
  return g ? g->Name : std::string();
}

std::string CountText(uint16_t Id, int Count) {
  return tk::ItemName(Id) + std::to_string(Count) + tk::B5Text("個");
}

// A list of [slot][item record] entries added into Slots (1..25); entries for other slots are skipped.
template <class TSlots>
void AddSlotList(std::string_view P, TSlots& Slots) {
  // An empty payload would make the unsigned size minus 1 wrap to a huge count.
  if (P.size() < 1) return;
  // Each entry takes 41 bytes after the sub-code, so 100 bytes hold (100 - 1) / 41 = 2 entries and
  // the incomplete rest is ignored.
  const size_t count = (P.size() - 1) / (kWire + 1);
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 2 + k * (kWire + 1);
    const int slot = uint8_t(P[at - 1]);
    if (!InRange(slot, 1, kSlots)) continue;
    const TItemBytes item = ItemAt(P, at + 1);
    // AddItem adds to the pieces already there, so a list builds on the slots' present contents.
    Slots[size_t(slot)].AddItem(item, item_stack::CountOf(item));
  }
}

}  // namespace

void TThingManage::RevCarriedList(std::string_view P) {
  if (Player) AddSlotList(P, Player->BagItems);
}

void TThingManage::RevItemGained(std::string_view P) {
  if (!Player) return;
  const TItemBytes item = ItemAt(P, 2);
  const int count = item_stack::CountOf(item);
  Player->PutItemInBag(item, count);
  if (Player->BankWindowClosed()) {
    tk::GainNotice(tk::FormatNumberName("得到 %d 個%s ", count, tk::ItemName(item_stack::ItemIdOf(item))));
    // The open slot machine keeps its own pick-ups quiet until a spin starts.
    const bool silent = CC_SlotForm && CC_SlotForm->Visible && CC_SlotForm->SilentPickup;
    if (!silent) tk::PickUpSound();
  }
}

void TThingManage::RevItemConsumed(std::string_view P) {
  TWorldPayload r(P, false);
  // Fields are read first and checked together afterwards: a payload that ended early leaves
  // through Short before the values are used.
  const uint16_t id = r.U16(2);
  int64_t rest = r.U32(4);
  if (r.Short("23/7") || !Player) return;
  // Empties usable stacks from the lowest slot up: 70 pieces from stacks of 50 and 30 take 50,
  // then 20, leaving 10. It stops early when no usable stack remains.
  while (rest > 0) {
    const int k = FindItemSlot(id, false, 0);
    if (k == 0) break;
    const int taken = Player->BagItems[size_t(k)].TakeCount(int(std::min<int64_t>(rest, 255)));
    if (taken <= 0) break;
    rest -= taken;
  }
  is::Open(TUseWindow::HotKeyRefresh, id);
}

void TThingManage::RevItemPut(std::string_view P) {
  TWorldPayload r(P, false);
  const int slot = r.U8(2);
  if (r.Short("23/8") || !Player) return;
  if (!InRange(slot, 1, kSlots)) return void(Bad("23/8", slot));
  const TItemBytes item = ItemAt(P, 3);
  Player->BagItems[size_t(slot)].AddItem(item, item_stack::CountOf(item));
  if (!(is::OwnerHooks.SlotMachineSpinning && is::OwnerHooks.SlotMachineSpinning())) tk::PickUpSound();
}

void TThingManage::RevSlotDecrease(std::string_view P) {
  TWorldPayload r(P, false);
  const int slot = r.U8(2), count = r.U8(3);
  if (r.Short("23/9") || !Player) return;
  if (!InRange(slot, 1, kSlots)) return void(Bad("23/9", slot));
  // Checked before the pieces go, because an emptied slot no longer has its item number.
  if (IsActionItemSlot(slot)) is::Open(TUseWindow::SpecialActionRefresh);
  TThing& t = Player->BagItems[size_t(slot)];
  const uint16_t id = t.ItemId();
  t.TakeCount(count);
  is::Open(TUseWindow::HotKeyRefresh, id);
  ps::Call(ps::BagHooks.ClearPendingItem, id);
}

void TThingManage::RevMoveDone(std::string_view P) {
  TWorldPayload r(P, false);
  const int from = r.U8(2), count = r.U8(3), to = r.U8(4);
  if (r.Failed() || !Player) return;
  if (!InRange(from, 0, kSlots) || !InRange(to, 0, kSlots)) return;
  TThing& source = Player->BagItems[size_t(from)];
  // All or nothing: a source holding fewer pieces than the message moves leaves both slots
  // untouched.
  if (source.Count() == 0 || source.Count() < count) return;
  // Only the record moves. A stall or lock mark stays with the source slot and goes when TakeCount
  // empties it.
  const TItemBytes copy = source.Record;
  Player->BagItems[size_t(to)].AddItem(copy, count);
  source.TakeCount(count);
}

void TThingManage::RevDigResult(std::string_view P) {
  TWorldPayload r(P, false);
  const uint16_t id = r.U16(2);
  const uint8_t result = r.U8(4);
  if (r.Short("23/26")) return;
  if (result == 1) tk::BoxB5(tk::ItemName(id) + tk::B5Text("消滅了"), 1200);
  if (result == 2 || result == 3) tk::Box("沒有挖到任何東西", 3000);
}

void TThingManage::RevTreasuryList(std::string_view P) {
  if (Player) AddSlotList(P, Player->TreasuryItems);
}

void TThingManage::RevTreasuryPut(std::string_view P) {
  if (!Player) return;
  const TItemBytes item = ItemAt(P, 2);
  // Also catches a payload too short to hold an item number, which decodes to 0.
  if (item_stack::ItemIdOf(item) == 0) return;
  const uint16_t id = item_stack::ItemIdOf(item);
  const bool stack = !IsWornItem(id);
  // A wearable item gives 0, which sends each piece to an empty slot of its own. Other items merge
  // by number alone, without comparing binding or dates as RevBagPut does.
  PutInto(Player->TreasuryItems, item, [&] { return stack ? FindTreasuryItem(id, true) : 0; });
}

void TThingManage::RevTreasuryClear(std::string_view P) {
  TWorldPayload r(P, false);
  const int slot = r.U8(2);
  if (r.Short("23/45") || !Player) return;
  if (!InRange(slot, 1, kSlots)) return void(Bad("23/45", slot));
  Player->TreasuryItems[size_t(slot)].Clear();
}

void TThingManage::RevBagList(std::string_view P) {
  if (!Player) return;
  // The list replaces the contents of the bags, so they are emptied even when no entry follows.
  Player->ClearExtraBags();
  if (P.size() < 1) return;
  // Entries are 42 bytes here, since the bag number precedes the slot.
  const size_t count = (P.size() - 1) / (kWire + 2);
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 2 + k * (kWire + 2);
    const int bag = uint8_t(P[at - 1]), slot = uint8_t(P[at]);
    if (!InRange(bag, 1, 5) || !InRange(slot, 1, kSlots)) continue;
    const TItemBytes item = ItemAt(P, at + 2);
    Player->ExtraBags[size_t(bag)].Slots[size_t(slot)].AddItem(item, item_stack::CountOf(item));
  }
}

void TThingManage::RevBagPut(std::string_view P) {
  TWorldPayload r(P, false);
  const int bag = r.U8(2);
  if (r.Short("23/48") || !Player) return;
  if (!InRange(bag, 1, 5)) return void(Bad("23/48", bag));
  const TItemBytes item = ItemAt(P, 3);
  if (item_stack::ItemIdOf(item) == 0) return;
  const uint16_t id = item_stack::ItemIdOf(item);
  // Pieces that are not usable yet, or are wearable, go only to empty slots.
  const bool stack = thing_data::DateAt(item, thing_data::kUsableDate) < ServerNow() && !IsWornItem(id);
  // A stack of the same binding that is usable itself.
  const auto sameStack = [&] {
    if (!stack) return 0;
    // Walks past stacks with another binding: if slot 3 differs and slot 8 matches, the first
    // search returns 3, the next one starts after it and returns 8.
    for (int k = FindBagItemSlot(bag, id, true, 0); k != 0; k = FindBagItemSlot(bag, id, true, k))
      if (Player->ExtraBags[size_t(bag)].Slots[size_t(k)].Record[thing_data::kBindKind] ==
          item[thing_data::kBindKind])
        return k;
    return 0;
  };
  PutInto(Player->ExtraBags[size_t(bag)].Slots, item, sameStack);
}

void TThingManage::RevBagClear(std::string_view P) {
  TWorldPayload r(P, false);
  const int bag = r.U8(2), slot = r.U8(3);
  if (r.Short("23/49") || !Player) return;
  // One number carries both values in the memo line: bag 6 with slot 12 reads 612.
  if (!InRange(bag, 1, 5) || !InRange(slot, 1, kSlots)) return void(Bad("23/49", bag * 100 + slot));
  Player->ExtraBags[size_t(bag)].Slots[size_t(slot)].Clear();
}

void TThingManage::RevBagDecrease(std::string_view P) {
  TWorldPayload r(P, false);
  const int bag = r.U8(2), slot = r.U8(3), count = r.U8(4);
  if (r.Short("23/50") || !Player) return;
  if (!InRange(bag, 1, 5) || !InRange(slot, 1, kSlots)) return void(Bad("23/50", bag * 100 + slot));
  Player->ExtraBags[size_t(bag)].Slots[size_t(slot)].TakeCount(count);
}

void TThingManage::RevUsedItems(std::string_view P) {
  // Testing the size first keeps the subtraction from wrapping; fewer than four bytes after the
  // sub-code hold no entry.
  if (!Player || P.size() < 1 || P.size() - 1 <= 3) return;
  const size_t count = (P.size() - 1) / 4;
  for (size_t k = 0; k < count; ++k) {
    TWorldPayload r(P.substr(1 + 4 * k), true);
    const int owner = r.U8(0), n = r.U8(3);
    const uint16_t id = r.U16(1);
    if (owner > 4) continue;
    std::string line = OwnerName(owner) + tk::B5Text("使用");
    // Only the part before the item is cut to 21 bytes, so the item name and count stay in the
    // line.
    if (line.size() > 21) line.resize(21);
    tk::ChatLine(line + CountText(id, n));
  }
}

void TThingManage::RevItemGainedEx(std::string_view P) {
  TWorldPayload r(P, false);
  // This message brings its fields one by one, so the record is built here; unset fields stay
  // zero, and the count is passed beside it.
  rThingData d{};
  d.ThingId = r.U16(2);
  const uint8_t count = r.U8(4);
  d.BindKind = r.U8(5);
  const uint8_t notify = r.U8(6);
  d.ExpireDate = r.Date(7);
  d.UsableDate = r.Date(15);
  if (r.Short("23/70") || !Player) return;
  Player->PutItemInBag(thing_data::Bytes(d), count);
  const std::string text = tk::FormatNumberName("得到 %d 個%s ", count, tk::ItemName(d.ThingId));
  // A zero notify byte silences the notice and the chat line, but not the game handling below.
  if (notify != 0 && Player->BankWindowClosed()) {
    tk::GainNotice(text);
    if (is::OwnerHooks.AddWarMsgOn && is::OwnerHooks.AddWarMsgOn()) tk::ChatLine(text, 17);
  }
  if (is::OwnerHooks.PokeGameShown && is::OwnerHooks.PokeGameShown()) {
    if (!ps::Ask(ps::BagHooks.PokeGameBusy, false)) tk::PickUpSound();
    is::Open(TUseWindow::PokeGameTold, d.ThingId);
  }
}

void TThingManage::RevRepaired(std::string_view P) {
  TWorldPayload r(P, false);
  const int place = r.U8(2), kind = r.U8(3), general = r.U8(4);
  const uint16_t durability = r.U16(5);
  if (r.Short("23/72") || !Player) return;
  // Stays null when the place is out of range or the general is absent, which the memo line below
  // reports.
  TItemBytes* record = nullptr;
  if (kind == 0 && InRange(place, 1, kSlots)) record = &Player->BagItems[size_t(place)].Record;
  if (kind == 1 && InRange(place, 1, 13)) record = &Player->Equip[size_t(place)].Record;
  if (kind == 2 && InRange(place, 1, 13)) record = &Player->Equipment[size_t(place)].Record;
  TFollowNpc* g = kind == 3 && InRange(general, 1, 4) ? Player->General(general) : nullptr;
  if (g && InRange(place, 1, 13)) record = &g->Equip[size_t(place)].Record;
  if (kind > 3) return;
  if (!record) return void(Bad("23/72", place));
  // The one value becomes both maximum and current durability: 300 is written as bytes 0x2C, 0x01
  // at offsets 3 and 5.
  thing_data::PutWord(*record, thing_data::kDurabilityMax, durability);
  thing_data::PutWord(*record, thing_data::kDurability, durability);
  if (kind == 0 || kind == 1) Player->RecalcStats();
  if (g) g->RecalcStats();
  tk::BoxB5(tk::Format("%s 修理成功!", tk::ItemName(item_stack::ItemIdOf(*record))), 2000);
}

void TThingManage::RevItemsGot(std::string_view P) {
  std::string text = tk::B5Text("得到");
  if (Player && P.size() >= 1 && P.size() - 1 > 3) {
    const size_t count = (P.size() - 1) / 4;
    for (size_t k = 0; k < count; ++k) {
      TWorldPayload r(P.substr(1 + 4 * k), true);
      const int slot = r.U8(0), n = r.U8(3);
      const uint16_t id = r.U16(1);
      if (!InRange(slot, 1, kSlots)) continue;
      // These entries bring only a number and a count, so the slot's record gets zeros in its
      // other fields.
      Player->BagItems[size_t(slot)].AddItem(thing_data::OnlyId(id), n);
      text += CountText(id, n) + " ";
    }
  }
  tk::BoxB5(text, 1200);
  tk::PickUpSound();
}

void TThingManage::RevItemsDeferred(std::string_view P) {
  std::string text = tk::B5Text("因物品欄己滿,隔日補發");
  // Entries are 3 bytes, item number then count. They only build the text; no slot changes.
  const size_t count = P.size() >= 1 ? (P.size() - 1) / 3 : 0;
  for (size_t k = 0; k < count; ++k) {
    TWorldPayload r(P.substr(1 + 3 * k), true);
    text += CountText(r.U16(0), r.U8(2)) + " ";
  }
  tk::BoxB5(text, 2000);
}

void TThingManage::RevValueGained(std::string_view P) {
  TWorldPayload r(P, false);
  const uint8_t kind = r.U8(2);
  if (r.Short("23/115")) return;
  switch (kind) {
    case 1:
    case 2: {
      const uint32_t v = r.U32(3);
      // Asked again because the width of the amount depends on the kind, so the first check could
      // not cover it.
      if (r.Short("23/115")) return;
      tk::NoticeB5(tk::FormatNumber(kind == 1 ? "增加 %d 經驗值" : "增加 %d 武點", v));
      break;
    }
    case 3:
    case 4: {
      const uint16_t v = r.U16(3);
      if (r.Short("23/115")) return;
      // An amount of 0 stands for a passed limit: the notice says so and StopLuckyBags is raised.
      if (v != 0) {
        tk::NoticeB5(tk::FormatNumber(kind == 3 ? "增加轉轉幣數量%d個" : "增加幸運指數量%d個", v));
      } else {
        tk::Notice(kind == 3 ? "歡樂幣數量超過上限" : "幸運指數量超過上限!");
        is::Open(TUseWindow::StopLuckyBags);
      }
      break;
    }
    default:
      break;
  }
}

void TThingManage::RevItemList(std::string_view P) {
  TWorldPayload r(P, false);
  const int owner = r.U8(2);
  if (r.Short("23/119") || !Player) return;
  if (owner > 5) return;
  if (owner == 0) is::Open(TUseWindow::ImproveWindowReset);
  auto& slots = owner == 0 ? Player->BagItems : Player->ExtraBags[size_t(owner)].Slots;
  // A full replacement: slots missing from the list end up empty, and their stall and lock marks
  // go too.
  for (int i = 1; i <= kSlots; ++i) slots[size_t(i)].Clear();
  // The owner byte follows the sub-code, so entries begin after 2 bytes. The short check above
  // ensures that both are present.
  const size_t count = (P.size() - 2) / (kWire + 1);
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 3 + k * (kWire + 1);
    const int slot = uint8_t(P[at - 1]);
    if (!InRange(slot, 1, kSlots)) continue;
    const TItemBytes item = ItemAt(P, at + 1);
    slots[size_t(slot)].AddItem(item, item_stack::CountOf(item));
  }
}

void TThingManage::RevCarriedDurability(std::string_view P) {
  TWorldPayload r(P, false);
  const int slot = r.U8(2);
  const uint16_t durability = r.U16(3);
  if (r.Short("23/121") || !Player) return;
  if (!InRange(slot, 1, kSlots)) return void(Bad("23/121", slot));
  TThing& t = Player->BagItems[size_t(slot)];
  thing_data::PutWord(t.Record, thing_data::kDurability, durability);
  if (durability != 0) return;
  // The name is read before Clear, which would erase the item number.
  tk::ChatLine(t.GetItemName() + tk::B5Text(" 毀壞"));
  // Only an item of use type 49 leaves its slot at durability 0; other broken items stay in place.
  if (FItem && FItem->UseType(t.ItemId()) == 49) t.Clear();
}

void TThingManage::RevSetBinding(std::string_view P) {
  SetRecordByte(P, thing_data::kBindKind, "23/123");
}

void TThingManage::RevSetFlags(std::string_view P) {
  SetRecordByte(P, thing_data::kThingFlags, "23/146");
}

void TThingManage::SetRecordByte(std::string_view P, size_t Field, const char* What) {
  TWorldPayload r(P, false);
  // A byte past the end reads as 0, so the layout can be sorted out before the length is known to
  // suffice.
  const auto at = [&r](size_t Position) { return r.Has(Position, 1) ? int(r.U8(Position)) : 0; };
  const int place = at(2), a = at(3), b = at(4), c = at(5);
  if (!Player || !r.Has(2, 1)) return;
  const bool flags = Field == thing_data::kThingFlags;
  TItemBytes* record = nullptr;
  int value = 0;
  bool recalc = false;
  TFollowNpc* general = nullptr;
  // The place decides where the value sits: in place 1, a is the slot and b the value; in place 2,
  // a is the bag, b the slot and c the value. So the bytes 2, 3, 12, 1 write 1 into slot 12 of bag
  // 3.
  switch (place) {
    case 1:
      if (InRange(a, 1, kSlots)) record = &Player->BagItems[size_t(a)].Record;
      value = b, recalc = true;
      break;
    case 2:
      if (InRange(a, 1, 5) && InRange(b, 1, kSlots))
        record = &Player->ExtraBags[size_t(a)].Slots[size_t(b)].Record;
      value = c;
      break;
    case 3:
      if (InRange(a, 1, 13)) record = &Player->Equip[size_t(a)].Record;
      value = b, recalc = true;
      break;
    case 4:
      if (InRange(a, 1, 13)) record = &Player->Equipment[size_t(a)].Record;
      value = b;
      break;
    case 5:
      general = InRange(a, 1, 4) ? Player->General(a) : nullptr;
      if (general && InRange(b, 1, 13)) record = &general->Equip[size_t(b)].Record;
      value = c;
      break;
    case 6:
      // Bank pages count from 0, unlike the bags.
      if (InRange(a, 0, 4) && InRange(b, 1, kSlots))
        record = &Player->BankPages[size_t(a)].Slots[size_t(b)].Record;
      value = c;
      break;
    case 8:
      if (InRange(a, 1, 7)) record = &Player->Costumes[size_t(a)];
      value = b, recalc = true;
      break;
    case 7:
    case 11:
      // Places 7, 9, 10 and 11 are handed to the hook and leave before the length and range checks
      // below.
      if (is::OwnerHooks.SetOuterRecord)
        is::OwnerHooks.SetOuterRecord(uint8_t(place), uint8_t(a), 0, uint8_t(b), flags);
      return;
    case 9:
    case 10:
      if (is::OwnerHooks.SetOuterRecord)
        is::OwnerHooks.SetOuterRecord(uint8_t(place), uint8_t(a), uint8_t(b), uint8_t(c), flags);
      return;
    default:
      return void(Bad(What, place));
  }
  // This is the position of the value byte. It is checked before the record, because a missing
  // byte read as 0 would otherwise be reported as out of range.
  const size_t needed = place == 1 || place == 3 || place == 4 || place == 8 ? 4 : 5;
  if (!r.Has(needed, 1)) return void(Memo1.Add(std::string(What) + ": too short"));
  if (!record) return void(Bad(What, a));
  (*record)[Field] = uint8_t(value);
  if (recalc) Player->RecalcStats();
  if (general) general->RecalcStats();
}
