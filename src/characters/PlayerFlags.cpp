// Server flag bits, role counters and collections of the local player.
#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "characters/CharacterSeams.h"
#include "characters/KeyBits.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPayload.h"
#include "tables/FCollectEffect.h"
#include "tables/FCollectStyleEffect.h"
#include "tables/RoleCountRd.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

constexpr int kCollections = 200;
constexpr int kCollectedItems = 800;

struct TCollectionEntry {
  bool Exists = false;
  uint8_t Enabled = 0, Kind = 0, Completed = 0;
};
// Without the hook the entry stays at its defaults, so it counts as not existing.
TCollectionEntry Entry(int32_t Index) {
  TCollectionEntry e;
  if (ps::AchievementHooks.CollectionEntry)
    e.Exists = ps::AchievementHooks.CollectionEntry(Index, e.Enabled, e.Kind, e.Completed);
  return e;
}
// Guards both the reading and the writing of an entry's flag. The range test comes first because
// callers use the same index on CollectionStates afterwards.
bool IsFlagEntry(int32_t Index) {
  if (Index < 1 || Index > kCollections) return false;
  const TCollectionEntry e = Entry(Index);
  return e.Exists && (e.Enabled & 1) != 0 && e.Kind == 1;
}

// Must hold before an id is used as an index into RoleCountValues. The record's own id is compared
// as well, so an id within the valid range but without a record of its own is rejected.
bool KnownCounter(uint16_t Id) {
  return TRoleCountRd::IsValidId(Id) && RoleCountRd && RoleCountRd->GetRecord(Id).Id == Id;
}

}  // namespace

// An invalid key reads as false, and SetFlagBit ignores it, so callers need not test keys
// themselves.
bool TPlayer::FlagBit(int32_t Key) const {
  return IsValidFlagKey(Key) && key_bits::Get(FlagBits, Key);
}

void TPlayer::SetFlagBit(int32_t Key, bool On) {
  if (IsValidFlagKey(Key)) key_bits::Set(FlagBits, Key, On);
}

// First and Last are byte numbers counted from 1, not flag keys: byte 1 is FlagBits[0]. Both ends
// are clamped to the array, and a range that is empty afterwards does nothing.
void TPlayer::FillFlagBytes(int32_t First, int32_t Last, uint8_t Value) {
  First = std::max(First, 1);
  Last = std::min<int32_t>(Last, int32_t(FlagBits.size()));
  for (int32_t i = First; i <= Last; ++i) FlagBits[size_t(i - 1)] = Value;
}

// Counts in flag keys, unlike FillFlagBytes, and so can change part of a byte.
void TPlayer::SetFlagRange(int32_t First, int32_t Last, bool Value) {
  for (int32_t key = First; key <= Last; ++key) SetFlagBit(key, Value);
}

int32_t TPlayer::CompletedCollectionCount() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= kCollections; ++i) {
    const uint8_t state = CollectionStates[size_t(i)];
    // A collection is complete when its number of set bits equals the required one: state 0b0111
    // has three and counts if Completed is 3. Which bits are set does not matter. State 0 is
    // excluded, or missing entries, whose Completed is 0, would count as complete.
    if (state != 0 && std::popcount(state) == Entry(i).Completed) ++n;
  }
  return n;
}

bool TPlayer::CollectionEntryFlag(int32_t Index) const {
  return IsFlagEntry(Index) && (CollectionStates[size_t(Index)] & 1) != 0;
}

void TPlayer::SetCollectionEntryFlag(int32_t Index, bool On) {
  if (!IsFlagEntry(Index)) return;
  uint8_t& state = CollectionStates[size_t(Index)];
  // Changes bit 0 only; the other bits are kept because CompletedCollectionCount counts them too.
  state = On ? uint8_t(state | 1) : uint8_t(state & ~1);
}

int32_t TPlayer::CollectedItemCount() const {
  int32_t n = 0;
  for (const uint8_t b : CollectedBits) n += std::popcount(b);
  return n;
}

bool TPlayer::HasCollectedItem(int32_t Id) const {
  return Id >= 1 && Id <= kCollectedItems && key_bits::Get(CollectedBits, Id);
}

void TPlayer::SetCollectedItem(int32_t Id, bool On) {
  if (Id >= 1 && Id <= kCollectedItems) key_bits::Set(CollectedBits, Id, On);
}

// Gives the effect of the chosen collection set, or all zeros. Out is cleared first, so each early
// return means no effect and the caller needs no separate result.
void TPlayer::CollectionSetEffect(TCollectEffect& Out) const {
  Out = {};
  if (!ps::Ask(ps::SwitchHooks.CollectionsOn, false) || !FCollectEffect) return;
  const uint32_t r = FCollectEffect->RecordIndex(CollectionEffectId);
  if (r == 0) return;
  const auto byte = [r](uint32_t at) { return FCollectEffect->Records.Byte(r, at); };
  // Three conditions on the record: bit 0 of byte 0 set, byte 1 equal to 1, and byte 5 either 1 or
  // 3.
  if ((byte(0) & 1) == 0 || byte(1) != 1 || (byte(5) != 1 && byte(5) != 3)) return;
  // Byte 4 is the number of completed collections needed; the effect itself starts at byte 6.
  if (CompletedCollectionCount() < byte(4)) return;
  for (uint32_t i = 0; i < Out.size(); ++i) Out[i] = byte(6 + i);
}

void TPlayer::CollectedStyleEffect(TCollectEffect& Out) const {
  Out = {};
  if (!ps::Ask(ps::SwitchHooks.CollectionsOn, false) || !FCollectStyleEffect) return;
  // Starts as zeros, so a lookup that writes nothing leaves id 0 and is refused below.
  std::array<uint8_t, TFCollectStyleEffect::kRecordSize> r{};
  FCollectStyleEffect->GetRecord(CollectedStyleId, r.data());
  // The id, the required collected count (16 bits), the target, then the effect.
  const uint16_t id = uint16_t(r[0] | r[1] << 8), required = uint16_t(r[2] | r[3] << 8);
  // The requirement here is the number of single items collected, not of completed collections.
  // Its low byte comes first: bytes 0x2C and 0x01 ask for 300 items.
  if (id == 0 || (r[4] != 1 && r[4] != 3) || CollectedItemCount() < required) return;
  std::copy_n(r.begin() + 5, Out.size(), Out.begin());
}

void TPlayer::SetCollectedStyle(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t id = p.U16(2);
  if (p.Short("83/22")) return;
  CollectedStyleId = id;
  // Both recalculations come after the new id is stored, because the style effect is looked up by
  // that id. The active general is included if there is one.
  cs::Call(cs::RecordHooks.RecalcBonusAttrs);
  if (TFollowNpc* g = ActiveGeneral()) cs::Call(cs::PlayerHooks.RecalcGeneralBonus, *g, false);
}

void TPlayer::ApplyAchieveValues() {
  // Cleared before the hook fills it, so that no value from an earlier fill is left over.
  AchieveValueBlock = {};
  ps::Call(ps::AchievementHooks.FillAchieveValues, AchieveValueBlock);
  ps::Call(ps::AchievementHooks.RecalcStats);
}

// Updates a single index in the existing block, where ApplyAchieveValues rebuilds the whole of it.
void TPlayer::LoadAchieveValues(uint16_t Index, int32_t Value) {
  ps::Call(ps::AchievementHooks.LoadAchieveValue, AchieveValueBlock, Index, Value);
  ps::Call(ps::AchievementHooks.RecalcStats);
}

// Takes counters from the server: mode at 2, number of entries at 3, then six bytes each with a
// 16-bit id and a 32-bit value. The mode decides what else is refreshed.
void TPlayer::OnRoleCounts(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t mode = p.U8(2);
  const uint16_t n = p.U16(3);
  if (p.Short("8/10")) return;
  // Modes 1 and 2 carry a complete set, so counters not listed end up as 0. The other modes change
  // only the listed ones.
  if (mode == 1 || mode == 2) std::fill(RoleCountValues.begin(), RoleCountValues.end(), 0);
  bool range1 = false, range2 = false;
  size_t skipped = 0;
  // Ends at the announced number or at the end of the data, whichever comes first.
  for (size_t r = 0; r < n && p.Has(5 + 6 * r, 6); ++r) {
    const uint16_t id = p.U16(5 + 6 * r);
    const int32_t value = p.I32(7 + 6 * r);
    if (!KnownCounter(id)) {
      ++skipped;
      continue;
    }
    // Read before the overwrite: modes 4 and 200 pass on the earlier value, while the new one is
    // already in RoleCountValues.
    const int32_t old = RoleCountValues[id];
    RoleCountValues[id] = value;
    // Notes whether any entry fell in 901..919 or in 920..938; only mode 26 uses the answer, after
    // the loop.
    range1 = range1 || (id >= 901 && id <= 919);
    range2 = range2 || (id >= 920 && id <= 938);
    switch (mode) {
      case 3:
        ps::Call(ps::AchievementHooks.CounterChanged, id);
        break;
      case 4:
        ps::Call(ps::AchievementHooks.TotalValueChanged);
        LoadAchieveValues(id, old);
        break;
      case 200:
        LoadAchieveValues(id, old);
        break;
      case 8:
        ps::Call(ps::AchievementHooks.ReshowAward);
        break;
      default:
        break;
    }
    ps::Call(ps::AchievementHooks.PassEntryChanged, id);
  }
  if (skipped) Memo1.Add("8/10: " + std::to_string(skipped) + " unknown counters skipped");
  // Done once after the loop, when all the new values are in place.
  if (mode == 1) ApplyAchieveValues();
  if (mode == 5) ps::Call(ps::AchievementHooks.RefreshStoreValue);
  if (mode == 26) ps::Call(ps::AchievementHooks.RoleCountAttr, range1, range2);
}

void TPlayer::OnFlagBits(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t mode = p.U8(2), refresh = p.U8(3);
  const uint16_t n = p.U16(4);
  if (p.Short("8/11")) return;
  if (mode == 0) {
    const std::string_view bytes = p.From(6).substr(0, n);
    // The smaller size protects the array from a longer packet. A shorter one replaces only the
    // first bytes, and the flags behind them keep their values.
    if (!bytes.empty()) std::memcpy(FlagBits.data(), bytes.data(), std::min(bytes.size(), FlagBits.size()));
  } else if (mode == 1) {
    for (size_t r = 0; r < n && p.Has(6 + 3 * r, 3); ++r) SetFlagBit(p.U16(6 + 3 * r), p.U8(8 + 3 * r) != 0);
  }
  // The refresh does not depend on the mode: it also happens when no flag was changed.
  if (refresh == 1) ps::Call(ps::AchievementHooks.RefreshManager);
  if (refresh == 6) ps::Call(ps::AchievementHooks.RefreshStoreValue);
}

void TPlayer::OnCollectedItems(std::string_view Payload) {
  // Counted after the family byte: the kind needs 6 bytes, the whole set 105, one item 8.
  if (Payload.size() <= 5) return;
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (kind == 0) {
    // 800 items at eight to a byte are 100 bytes, which with the five bytes before them gives the
    // 105 required.
    if (Payload.size() > 104) std::memcpy(CollectedBits.data(), p.From(6).data(), CollectedBits.size());
    return;
  }
  if (Payload.size() > 7) SetCollectedItem(p.U16(6), p.U8(8) != 0);
}

// Clears the flags and counters of up to three periods. The three switches are independent, and
// several may be set in one packet.
void TPlayer::OnPeriodReset(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const bool a = p.Bool(2), b = p.Bool(3), c = p.Bool(4);
  if (p.Short("1/39")) return;
  // A view of the counters, not a copy, so ResetKind works on the player's own values.
  const std::span<int32_t> values(RoleCountValues);
  if (a) {
    FillFlagBytes(1, 50, 0);
    if (RoleCountRd) RoleCountRd->ResetKind(1, values);
  }
  if (b) {
    FillFlagBytes(51, 87, 0);
    // At eight keys to a byte, bytes 51..87 hold keys 401..696, and byte 88 is shared: keys
    // 697..700 belong to this period and 701..704 to the next. Filling byte 88 whole would clear
    // flags of the other period.
    SetFlagRange(697, 700, false);
    if (RoleCountRd) RoleCountRd->ResetKind(2, values);
  }
  if (c) {
    SetFlagRange(701, 704, false);
    // Bytes 89..125 hold keys 705..1000 and continue directly after the four single keys above.
    FillFlagBytes(89, 125, 0);
    if (RoleCountRd) RoleCountRd->ResetKind(3, values);
  }
}
