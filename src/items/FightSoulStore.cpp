// The soul store of the fight-soul window: two lists, first-match look-ups by key, and the bag's
// capacity.
#include <algorithm>

#include "items/FightSoulUI.h"

namespace {

template <class List>
auto FirstWithKey(List& Souls, uint16_t Key) {
  return std::find_if(Souls.begin(), Souls.end(), [Key](const TFightSoulObj& s) { return s.Key == Key; });
}

// The pointer refers into the vector, so adding or removing souls can invalidate it.
template <class List>
TFightSoulObj* Found(List& Souls, uint16_t Key) {
  const auto it = FirstWithKey(Souls, Key);
  return it == Souls.end() ? nullptr : &*it;
}

// Removes only the first entry with the key; a missing key changes nothing.
void RemoveFirst(std::vector<TFightSoulObj>& Souls, uint16_t Key) {
  const auto it = FirstWithKey(Souls, Key);
  if (it != Souls.end()) Souls.erase(it);
}

}  // namespace

// The owner decides the list, and a record without a soul id is dropped. Keys are not checked for
// duplicates: a second entry with the same key stays hidden behind the first until that one is
// removed.
void TFightSoulUI::AddSoul(uint16_t Key, const TFightSoulRecord& Record) {
  if (Record.SoulId == 0) return;
  (Record.Owner != 0 ? EquippedSouls : BagSouls).push_back({Key, Record});
}

void TFightSoulUI::RemoveBagSoul(uint16_t Key) {
  RemoveFirst(BagSouls, Key);
}

void TFightSoulUI::RemoveEquippedSoul(uint16_t Key) {
  RemoveFirst(EquippedSouls, Key);
}

TFightSoulObj* TFightSoulUI::FindBagSoul(uint16_t Key) {
  return Found(BagSouls, Key);
}

TFightSoulObj* TFightSoulUI::FindEquippedSoul(uint16_t Key) {
  return Found(EquippedSouls, Key);
}

// An index outside the bag, negative ones included, gives null.
TFightSoulObj* TFightSoulUI::BagSoulAt(int Index) {
  return Index >= 0 && size_t(Index) < BagSouls.size() ? &BagSouls[size_t(Index)] : nullptr;
}

// Serial 0 matches nothing, so a record without a serial cannot be found by accident.
TFightSoulObj* TFightSoulUI::FindBagSoulBySerial(uint32_t Serial) {
  if (Serial == 0) return nullptr;
  for (TFightSoulObj& s : BagSouls)
    if (s.Record.SoulId != 0 && s.Record.Serial == Serial) return &s;
  return nullptr;
}

// Returns copies, so the result stays valid when the store changes. The souls keep their order in
// the list, which decides the order of the set skills worked out from them.
std::vector<TFightSoulObj> TFightSoulUI::SoulsOf(int32_t OwnerId) const {
  std::vector<TFightSoulObj> worn;
  if (OwnerId <= 0) return worn;
  for (const TFightSoulObj& s : EquippedSouls)
    if (s.Record.Owner == OwnerId) worn.push_back(s);
  return worn;
}

// Same match as SoulsOf, but without copying the souls.
int TFightSoulUI::CountSoulsOf(int32_t OwnerId) const {
  if (OwnerId <= 0) return 0;
  return int(std::count_if(EquippedSouls.begin(), EquippedSouls.end(),
                           [OwnerId](const TFightSoulObj& s) { return s.Record.Owner == OwnerId; }));
}

uint16_t TFightSoulUI::SoulCount() const {
  return uint16_t(BagSouls.size() + EquippedSouls.size());
}

// 100 places plus the bonus, at most 500: a bonus of 50 gives 150, and from 400 upwards the limit
// applies.
int TFightSoulUI::SoulCapacity() const {
  return std::min(500, CapacityBonus + 100);
}

// Worn souls take up room as well, since SoulCount adds both lists.
bool TFightSoulUI::HasRoom() const {
  return SoulCount() < SoulCapacity();
}

void TFightSoulUI::ClearAll() {
  BagSouls.clear();
  EquippedSouls.clear();
}

// The special grades 252..254 always count as 0. SkipLocked leaves out locked souls, and worn
// souls are not looked at.
int TFightSoulUI::CountBagSoulsOfGrade(int Grade, bool SkipLocked) const {
  if (Grade >= 252 && Grade <= 254) return 0;
  int n = 0;
  for (const TFightSoulObj& s : BagSouls)
    if (fight_soul::TableGrade(s.Record.SoulId) == Grade && !(SkipLocked && s.Record.Locked)) ++n;
  return n;
}
