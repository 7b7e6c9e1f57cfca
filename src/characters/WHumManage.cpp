/*
 * Stores one record per known player in numbered slots and finds them again by id or by name.
 * AddFromRecord parses a server record into a slot chosen by SlotForId, and CopyWorldLook later
 * carries that look to a figure on the map. Id lookups go through WorldIndex, which must change
 * together with an entry's id, while name lookups scan the slots. Slot 0 belongs to the local
 * player, so 0 also serves as "not found".
 */
#include "characters/WHumManage.h"

#include <algorithm>

#include "characters/HumManage.h"
#include "characters/WorldLook.h"
#include "characters/WorldPayload.h"
#include "platform/AnsiCase.h"
#include "runtime/MemoLines.h"
#include "runtime/ShortString.h"

namespace cs = character_seams;

TWHumManage::TWHumManage() {
  Entries[0] = std::make_unique<TWorldPlayer>(0, this);
}

TWHumManage::~TWHumManage() {
  for (auto& e : Entries) e.reset();
}

// Entry 0 survives, so code that uses it after a Clear still finds the object the constructor
// made.
void TWHumManage::Clear() {
  for (int i = 1; i <= kSlots; ++i) Entries[size_t(i)].reset();
  WorldIndex.clear();
}

void TWHumManage::IndexWorldId(int32_t OldId, int32_t NewId, int32_t Slot) {
  // Slot 0 is the local player's own entry and is found through the player, not the index.
  if (Slot < 1 || Slot > kSlots) return;
  // The old id is dropped only while it still points at this slot. If slot 9 has since taken id 70
  // from slot 5, a later change of slot 5 must not erase 70 -> 9.
  const auto it = WorldIndex.find(OldId);
  if (OldId != 0 && it != WorldIndex.end() && it->second == Slot) WorldIndex.erase(it);
  if (NewId != 0) WorldIndex[NewId] = Slot;
}

int32_t TWHumManage::SlotForId(int32_t Id) const {
  // A known id keeps its slot, so a repeated record replaces the entry instead of adding a second
  // one.
  if (const int32_t s = FindWorldSlot(Id)) return s;
  for (int i = 1; i <= kSlots; ++i)
    if (!Entries[size_t(i)]) return i;
  return 0;
}

int32_t TWHumManage::FindWorldSlot(int32_t Id) const {
  const auto it = WorldIndex.find(Id);
  return it == WorldIndex.end() ? 0 : it->second;
}

TWorldPlayer* TWHumManage::WorldPlayerById(int32_t Id) const {
  const int32_t s = FindWorldSlot(Id);
  return s ? Entries[size_t(s)].get() : nullptr;
}

// Names have no index, so this walks up to 1800 slots, and the lowest slot wins when two names
// match.
int32_t TWHumManage::FindWorldSlotByName(std::string_view Name) const {
  for (int i = 1; i <= kSlots; ++i) {
    const TWorldPlayer* e = Entries[size_t(i)].get();
    if (e && platform::EqualsIgnoreAnsiCase(e->Name, Name)) return i;
  }
  return 0;
}

TWorldPlayer* TWHumManage::WorldPlayerByName(std::string_view Name) const {
  const int32_t s = FindWorldSlotByName(Name);
  return s ? Entries[size_t(s)].get() : nullptr;
}

void TWHumManage::AddFromRecord(std::string_view Record) {
  TWorldPayload r(Record, true);
  const int32_t id = r.I32(1);
  const uint8_t n = r.U8(28);
  // The item list has 2 bytes per entry from offset 29, followed by nine fixed bytes and then the
  // name. With n = 3, p is 35 and the name starts at 44.
  const size_t p = 29 + 2 * size_t(n);
  // Having the nine bytes at p means everything before them is there too. Testing this before a
  // slot is touched keeps an existing entry intact when the record is short.
  if (r.Failed() || !r.Has(p, 9)) {
    Memo1.Add("world player record: " + std::to_string(Record.size()) + " bytes, too short");
    return;
  }
  const int32_t s = SlotForId(id);
  if (s == 0) {
    Memo1.Add("world player record: no free slot for " + std::to_string(id));
    return;
  }
  auto& slot = Entries[size_t(s)];
  // Frees the old entry before the new one is built; assignment alone would do it the other way
  // round. Values the record lacks, such as costumes and aura, are not carried over.
  slot.reset();
  slot = std::make_unique<TWorldPlayer>(s, this);
  TWorldPlayer& e = *slot;
  // The id goes through SetId because that keeps WorldIndex in step; writing the field directly
  // would leave the entry unfindable by id.
  e.SetId(id);
  e.BodySet = r.U8(5);
  e.RecordFlag = r.U8(6);
  e.Attr24 = r.U8(7);
  e.Level = r.U16(8);
  e.Jinxed = r.U8(10);
  e.MapNo = r.U16(11);
  e.PosX = r.U16(13);
  e.PosY = r.U16(15);
  e.FaceId = r.U8(17);
  e.HairId = r.U8(18);
  e.BodyId = r.U8(19);
  // Both codes are unpacked before the item loop, which works on the same digits for each worn
  // item.
  cs::Call(cs::WorldPlayerHooks.UnpackDyeCode, e.DyeDigits.data(), r.U32(20), 255, 1);
  cs::Call(cs::WorldPlayerHooks.UnpackDyeCode, e.DyeDigits.data(), r.U32(24), 255, 2);
  for (int k = 1; k <= 13; ++k) e.Equip[size_t(k)].Clear();
  for (size_t i = 0; i < n; ++i) {
    const uint16_t item = r.U16(29 + 2 * i);
    const int32_t k = world_look::SlotByte(item);
    // A skipped item does not shift the later ones, as offsets follow i and not the number of
    // items worn.
    if (!world_look::IsWornSlot(k)) continue;
    world_look::PutItem(e.Equip[size_t(k)], item, k);
    if (e.BodySet != 0) world_look::UnpackItemColours(e.DyeDigits.data(), item, e.BodySet, k);
  }
  e.ArenaWins = r.U16(p);
  e.ArenaRank = r.U8(p + 2);
  e.StateByteA = r.U8(p + 3);
  e.ChallengeWins = r.U8(p + 4);
  e.StateByteB = r.U8(p + 5);
  e.Profession = r.U8(p + 6);
  e.EventRankKind = r.U8(p + 7);
  e.EventRank = r.U8(p + 8);
  e.Name = CutShortString(r.From(p + 9), kNameBytes);
}

void TWHumManage::Remove(int32_t Id) {
  if (const int32_t s = FindWorldSlot(Id)) Entries[size_t(s)].reset();
}

void TWHumManage::SetWorldMap(int32_t Id, uint16_t MapNo) {
  if (TWorldPlayer* e = WorldPlayerById(Id)) e->MapNo = MapNo;
}

// Map number, position and the two state bytes are not copied.
void TWHumManage::CopyWorldLook(int32_t Id, TPlayers& Target) const {
  const TWorldPlayer* e = WorldPlayerById(Id);
  if (!e) return;
  Target.Present = 1;
  Target.SetId(e->Id);
  Target.BodySet = e->BodySet;
  Target.Attr24 = e->Attr24;
  Target.Level = e->Level;
  Target.Jinxed = e->Jinxed;
  Target.FaceId = e->FaceId;
  Target.HairId = e->HairId;
  Target.BodyId = e->BodyId;
  std::copy(e->DyeDigits.begin(), e->DyeDigits.end(), std::begin(Target.DyeDigits));
  for (size_t k = 1; k <= 13; ++k) Target.Equip[k] = e->Equip[k];
  Target.ArenaWins = e->ArenaWins;
  Target.ArenaRank = e->ArenaRank;
  Target.ChallengeWins = e->ChallengeWins;
  Target.Profession = e->Profession;
  Target.Name = e->Name;
  Target.EventRankKind = e->EventRankKind;
  Target.EventRank = e->EventRank;
  Target.RecordFlag = e->RecordFlag;
}

void TWHumManage::RefreshOwnLookViews() {
  cs::Call(cs::HudHooks.RefreshOwnPortraits);
}
