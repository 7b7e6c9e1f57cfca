// The server's equipment messages of family 23 on the player's two sets and the generals.
#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/StatChangeNotice.h"
#include "characters/WorldPayload.h"
#include "items/EquipManage.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "runtime/MemoLines.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"

namespace cs = character_seams;
namespace is = item_seams;
namespace tk = item_talk;

namespace {

// Bytes taken by one item record in the 23/11 list.
constexpr size_t kWire = 40;

bool InRange(int Value, int Low, int High) {
  return Value >= Low && Value <= High;
}

// Logs a rejected message and always returns false. Callers with two values pack them into one
// number: position 5 with slot 30 is logged as 530.
bool Bad(const char* What, int Value) {
  Memo1.Add(std::string(What) + ": number " + std::to_string(Value) + " out of range, dropped");
  return false;
}

// 0 for an unknown item or a missing table; callers must test for 1 to 13 before using the result
// as an index.
uint8_t PositionOf(uint16_t Id) {
  return FItem && FItem->RecordIndex(Id) ? FItem->EquipSlot(Id) : 0;
}

// Replaces the record and its picture only. Stats, look and messages stay with the caller.
void Put(TEquip& Slot, const TItemBytes& Item) {
  Slot.Record = Item;
  Slot.PicIndex = FItem ? FItem->GetPicture(item_stack::ItemIdOf(Item)) : -1;
}

TFollowNpc* GeneralAt(int Number) {
  return Player && InRange(Number, 1, 4) ? Player->General(Number) : nullptr;
}

// After a general's equipment changed: its stats, the stat message of the item against the totals
// kept by the request, the status and skill windows.
void GeneralChanged(TFollowNpc& General, uint16_t ShownItem, int Mode) {
  // The recalculation comes first because the notice compares the new EffectBlocks[0] with the
  // totals kept at the request. Mode is 1 for an item put on and 2 for one taken off; item 0 gives
  // no notice.
  General.RecalcStats();
  if (ShownItem != 0 && EquipManage)
    ShowStatChangeNotice(ShownItem, Mode, EquipManage->GeneralSnapshot, General.EffectBlocks[0]);
  cs::Call(cs::HudHooks.RefreshSkillWindows);
}

// Shoes off: the three look digits they dyed come back from the figure's kept copy.
void RestoreShoeLook(THuman& Figure) {
  // Digits 42, 43 and 44 go back to 27, 28 and 29.
  for (size_t i = 0; i < 3; ++i) Figure.DyeDigits[27 + i] = Figure.DyeDigits[42 + i];
}

// The player's look after a change of the worn set, with the stat message of the item.
void OwnLookChanged(int Position, uint16_t ShownItem, int Mode) {
  // Position 5 is the shoes. The first callback repeats the removal on the figure LookChanged
  // passes to it, the second shows the stat message, so Position must name an emptied place, or 0
  // when nothing was taken off.
  if (Position == 5) RestoreShoeLook(*Player);
  Player->LookChanged(
      [Position](THuman& f) {
        f.Equip[size_t(Position)].Clear();
        if (Position == 5) RestoreShoeLook(f);
      },
      [ShownItem, Mode] {
        if (ShownItem != 0) Player->ShowEquipStatChanges(ShownItem, Mode);
      });
  cs::Call(cs::HudHooks.RefreshSpecialAction);
}

}  // namespace

void TEquipManage::RevEquipList(std::string_view P) {
  TWorldPayload r(P, false);
  const int worn = r.U8(2);
  // One Short test answers for the reads above it, so the values must not be used earlier. The
  // same order holds in each handler below.
  if (r.Short("23/11") || !Player) return;
  // The list replaces both sets: a position it does not mention ends up empty.
  for (int i = 1; i <= 13; ++i) {
    Player->Equip[size_t(i)].Clear();
    Player->Equipment[size_t(i)].Clear();
  }
  // Two bytes precede the records, so a payload of 82 bytes holds (82 - 2) / 40 = 2 of them,
  // starting at offsets 2 and 42.
  const size_t count = (P.size() - 1 - 1) / kWire;
  for (size_t k = 0; k < count; ++k) {
    TItemBytes item{};
    size_t cursor = 2 + k * kWire;
    TThingManage::ReadWireItem(item, P, cursor);
    // A skipped empty record still counts in k, which keeps the split right: with worn at 3,
    // records 0 to 2 go to the worn set and later ones to the second.
    if (item_stack::ItemIdOf(item) == 0) continue;
    Player->SetEquipGraphic(item, false, int(k) < worn ? 1 : 2);
  }
  cs::Call(cs::HudHooks.RefreshSpecialAction);
  Player->FigureHeight = 0;
}

void TEquipManage::RevUnequip(std::string_view P) {
  TWorldPayload r(P, false);
  const int kind = r.U8(2), position = r.U8(3);
  if (r.Short("23/12") || !Player) return;
  if (!InRange(position, 1, 13)) return void(Bad("23/12", position));
  if (kind == 1) {
    // Read before Clear, as an emptied record has id 0 and would suppress the stat message.
    const uint16_t id = Player->Equip[size_t(position)].ItemId();
    Player->Equip[size_t(position)].Clear();
    OwnLookChanged(position, id, 2);
  } else if (kind == 2) {
    Player->Equipment[size_t(position)].Clear();
    Player->FigureHeight = 0;
  }
}

// Moves the item to the carried slot the server names. The record is a reference into the set, so
// it must be added to the bag before Clear wipes it.
void TEquipManage::RevUnequipToBag(std::string_view P) {
  TWorldPayload r(P, false);
  const int kind = r.U8(2), position = r.U8(3), slot = r.U8(4);
  if (r.Short("23/16") || !Player) return;
  if (!InRange(position, 1, 13) || !InRange(slot, 1, 25)) return void(Bad("23/16", position * 100 + slot));
  if (kind != 1 && kind != 2) return;
  TEquip& from = kind == 1 ? Player->Equip[size_t(position)] : Player->Equipment[size_t(position)];
  const uint16_t id = from.ItemId();
  if (id != 0) Player->BagItems[size_t(slot)].AddItem(from.Record, 1);
  from.Clear();
  if (kind == 1) return OwnLookChanged(position, id, 2);
  Player->FigureHeight = 0;
}

// Removes an item without a stat message and without giving it back to the bag.
void TEquipManage::RevClearWorn(std::string_view P) {
  TWorldPayload r(P, false);
  const int kind = r.U8(2), position = r.U8(3);
  if (r.Short("23/19") || !Player) return;
  if (!InRange(position, 1, 13)) return void(Bad("23/19", position));
  if (kind == 1) Player->Equip[size_t(position)].Clear();
  if (kind == 2) Player->Equipment[size_t(position)].Clear();
  Player->RecalcDyeDigits(false);
  Player->FigureHeight = 0;
}

void TEquipManage::RevGeneralUnequip(std::string_view P) {
  TWorldPayload r(P, false);
  const int general = r.U8(2), position = r.U8(3);
  if (r.Short("23/21") || !Player) return;
  TFollowNpc* g = GeneralAt(general);
  if (!g || !InRange(position, 1, 13)) return void(Bad("23/21", general * 100 + position));
  // An already empty position gives id 0: the stats are still recalculated, but no message
  // appears.
  const uint16_t id = g->Equip[size_t(position)].ItemId();
  g->Equip[size_t(position)].Clear();
  GeneralChanged(*g, id, 2);
}

// The general's counterpart of RevUnequipToBag, with the same order: read the id, add to the bag,
// clear, then recalculate.
void TEquipManage::RevGeneralUnequipToBag(std::string_view P) {
  TWorldPayload r(P, false);
  const int general = r.U8(2), position = r.U8(3), slot = r.U8(4);
  if (r.Short("23/22") || !Player) return;
  TFollowNpc* g = GeneralAt(general);
  if (!g || !InRange(position, 1, 13) || !InRange(slot, 1, 25))
    return void(Bad("23/22", general * 100 + position));
  TEquip& from = g->Equip[size_t(position)];
  const uint16_t id = from.ItemId();
  if (id != 0) Player->BagItems[size_t(slot)].AddItem(from.Record, 1);
  from.Clear();
  GeneralChanged(*g, id, 2);
}

// The server sends only total experience; the level is derived here. The loop keeps the highest
// level up to the item's cap whose total is reached: if levels 1 to 3 needed 100, 400 and 900,
// then 500 would give level 2.
void TEquipManage::RevSpiritLevel(std::string_view P) {
  TWorldPayload r(P, false);
  const int owner = r.U8(2), position = r.U8(3);
  const uint32_t exp = r.U32(4);
  if (r.Short("23/74") || !Player) return;
  THuman* who = owner == 0 ? static_cast<THuman*>(Player.get()) : GeneralAt(owner);
  if (!who || !InRange(position, 1, 13)) return void(Bad("23/74", owner * 100 + position));
  TItemBytes& record = who->Equip[size_t(position)].Record;
  const uint16_t id = item_stack::ItemIdOf(record);
  const int cap = record[thing_data::kSpiritLevelCap];
  int level = 0;
  for (int l = 1; l <= cap && Calculator; ++l)
    if (int64_t(exp) >= Calculator->TotalSpiritExp(id, l)) level = l;
  // Has to precede the write below, since it compares the new level with the one still in the
  // record.
  if (record[thing_data::kSpiritLevel] < level) tk::BoxB5(tk::Format("%s 升級", tk::ItemName(id)), 1200);
  record[thing_data::kSpiritLevel] = uint8_t(level);
  thing_data::PutLong(record, thing_data::kSpiritExp, exp);
}

// Puts on one item from a carried slot and returns the item it replaces to that same slot. The
// server names only slot and set; the position comes from the item table.
void TThingManage::RevEquipped(std::string_view P) {
  TWorldPayload r(P, false);
  const int slot = r.U8(2), kind = r.U8(3);
  if (r.Short("23/17") || !Player) return;
  if (!InRange(slot, 1, 25)) return void(Bad("23/17", slot));
  TThing& carried = Player->BagItems[size_t(slot)];
  const uint8_t position = PositionOf(carried.ItemId());
  if ((kind != 1 && kind != 2) || position < 1 || position > 13) return;
  // carried refers to the bag slot itself, so the record is copied before TakeCount and AddItem
  // alter it.
  TItemBytes item = carried.Record;
  item[2] = 1;
  carried.TakeCount(1);
  TEquip& target = kind == 1 ? Player->Equip[position] : Player->Equipment[position];
  // Follows TakeCount, so that a slot holding a single item has been vacated for the replaced one.
  if (target.ItemId() != 0) carried.AddItem(target.Record, 1);
  target.Clear();
  if (kind == 2) {
    Put(target, item);
    Player->FigureHeight = 0;
    return;
  }
  Player->SetEquipGraphic(item, false, 1);
  // Position 0 lies outside the real positions 1 to 13, so the Clear in OwnLookChanged does not
  // remove the item just put on.
  OwnLookChanged(0, item_stack::ItemIdOf(item), 1);
}

void TThingManage::RevGeneralEquipped(std::string_view P) {
  TWorldPayload r(P, false);
  const int general = r.U8(2), slot = r.U8(3);
  if (r.Short("23/23") || !Player) return;
  TFollowNpc* g = GeneralAt(general);
  if (!g || !InRange(slot, 1, 25)) return void(Bad("23/23", general * 100 + slot));
  TThing& carried = Player->BagItems[size_t(slot)];
  const uint8_t position = PositionOf(carried.ItemId());
  if (position < 1 || position > 13) return;
  TItemBytes item = carried.Record;
  item[2] = 1;
  carried.TakeCount(1);
  TEquip& target = g->Equip[position];
  if (target.ItemId() != 0) carried.AddItem(target.Record, 1);
  // Put overwrites record and picture, so no Clear is needed first; LockedMark keeps its value.
  Put(target, item);
  GeneralChanged(*g, item_stack::ItemIdOf(item), 1);
}

// Sets an item known only by its id. Nothing is taken from the bag, and the item replaced is not
// returned to it.
void TThingManage::RevEquipForced(std::string_view P) {
  TWorldPayload r(P, false);
  const int owner = r.U8(2);
  const uint16_t id = r.U16(3);
  if (r.Short("23/35") || !Player) return;
  THuman* who = owner == 0 ? static_cast<THuman*>(Player.get()) : GeneralAt(owner);
  const uint8_t position = PositionOf(id);
  if (!who || position < 1 || position > 13) return void(Bad("23/35", owner));
  who->Equip[position].Clear();
  if (owner == 0)
    Player->SetEquipGraphic(thing_data::OnlyId(id), false, 1);
  else
    Put(who->Equip[position], thing_data::OnlyId(id));
}

// Unlike RevGeneralUnequip, this neither recalculates the stats nor shows a message.
void TThingManage::RevGeneralEquipClear(std::string_view P) {
  TWorldPayload r(P, false);
  const int general = r.U8(2), position = r.U8(3);
  if (r.Short("23/51") || !Player) return;
  TFollowNpc* g = GeneralAt(general);
  if (!g || !InRange(position, 1, 13)) return void(Bad("23/51", general * 100 + position));
  g->Equip[size_t(position)].Clear();
}

void TThingManage::RevWornDurability(std::string_view P) {
  TWorldPayload r(P, false);
  const int position = r.U8(2);
  const uint16_t durability = r.U16(3);
  if (r.Short("23/27") || !Player) return;
  if (!InRange(position, 1, 13)) return void(Bad("23/27", position));
  TEquip& e = Player->Equip[size_t(position)];
  thing_data::PutWord(e.Record, thing_data::kDurability, durability);
  // At 0 the item is announced as broken, but only a breakable weapon disappears; other items stay
  // worn with durability 0. The name is read before Clear removes the id.
  if (durability == 0) {
    tk::ChatLine(e.GetItemName() + tk::B5Text(" 毀壞"));
    if (FItem && FItem->IsBreakableWeapon(e.ItemId())) e.Clear();
  }
  // Runs for any durability, and after the possible Clear so that a vanished weapon no longer
  // counts.
  Player->RecalcStats();
}

void TThingManage::RevGeneralDurability(std::string_view P) {
  TWorldPayload r(P, false);
  const int general = r.U8(2), position = r.U8(3);
  const uint16_t durability = r.U16(4);
  if (r.Short("23/28") || !Player) return;
  TFollowNpc* g = GeneralAt(general);
  if (!g || !InRange(position, 1, 13)) return void(Bad("23/28", general * 100 + position));
  TEquip& e = g->Equip[size_t(position)];
  thing_data::PutWord(e.Record, thing_data::kDurability, durability);
  if (durability == 0) {
    std::string who = g->Name + " ";
    // Name and space share 18 bytes: a name of 17 fits exactly, a longer one loses its end and the
    // space.
    if (who.size() > 18) who.resize(18);
    tk::ChatLine(who + e.GetItemName() + tk::B5Text(" 毀壞"));
    if (FItem && FItem->IsBreakableWeapon(e.ItemId())) e.Clear();
  }
  g->RecalcStats();
}
