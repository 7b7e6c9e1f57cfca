/*
 * Tallies the map's NPC figures by id. Rebuild empties the entries and walks the figure slots: an
 * id already listed has its Count raised, a new one is looked up in the NPC table and added with
 * Count 1. An Id of 0 marks a free entry, which the search, add and read methods rely on.
 */
#include "characters/MapNpcManage.h"

#include <cstring>

#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "tables/FNpc.h"

namespace {

int32_t RecordInt(const std::string& Record, size_t At) {
  int32_t v = 0;
  // A record too short for the four bytes gives 0; memcpy is used because the offset need not be
  // aligned.
  if (At + sizeof v <= Record.size()) std::memcpy(&v, Record.data() + At, sizeof v);
  return v;
}

}  // namespace

void TMapNpcManage::Clear() {
  entries_.fill({});
}

int TMapNpcManage::FreeEntry() const {
  for (int i = 1; i <= kEntries; ++i)
    if (entries_[size_t(i)].Id == 0) return i;
  return 0;
}

// Id 0 would match the first free entry, so Rebuild skips such figures before it asks.
int TMapNpcManage::IndexOf(int32_t Id) const {
  for (int i = 1; i <= kEntries; ++i)
    if (entries_[size_t(i)].Id == Id) return i;
  return 0;
}

void TMapNpcManage::Add(const rMapMonsterInfo& Info) {
  // With all 100 entries used the new kind is dropped silently.
  if (const int i = FreeEntry(); i != 0) entries_[size_t(i)] = Info;
}

void TMapNpcManage::GetEntry(int Index, rMapMonsterInfo& Info) const {
  Info = {};
  if (Index >= 1 && Index <= kEntries && entries_[size_t(Index)].Id != 0) Info = entries_[size_t(Index)];
}

void TMapNpcManage::Rebuild() {
  Clear();
  if (!MapNpcFigures) return;
  for (int i = 0; i <= TMapNpcFigures::kSlots; ++i) {
    const TMapNpc* f = MapNpcFigures->At(i);
    if (!f || f->Id == 0 || !f->RoleHasTriggerRange) continue;
    if (const int at = IndexOf(f->Id); at != 0) {
      ++entries_[size_t(at)].Count;
      continue;
    }
    // The table is asked by the low 16 bits: id 70000 looks up number 4464.
    const uint16_t number = static_cast<uint16_t>(f->Id & 0xFFFF);
    // An NPC the table does not know ends the scan.
    if (!FNpc || FNpc->RecordIndex(number) == 0) return;
    const std::string record = FNpc->GetRecord(number);
    Add({f->Id, f->Name, f->Profession, RecordInt(record, 51), RecordInt(record, 55), 1});
  }
}
