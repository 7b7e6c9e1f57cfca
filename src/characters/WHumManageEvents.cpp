// The handlers that keep world records, figures on the map and fighters in step when the server
// announces a change of another player's (or the local player's) look or public values.
#include <cstring>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldLook.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/MemoTally.h"

namespace cs = character_seams;
namespace wl = world_look;

namespace {

// Who an id names: its world entry, its figure on the map, its fighter while the local player
// fights, and whether it is the local player.
struct TTargets {
  // Null when no record of this id is held.
  TWorldPlayer* Entry = nullptr;
  TPlayers* Figure = nullptr;
  THuman* Fighter = nullptr;
  bool Local = false;
};

// The lookups are independent, so any mix of null and set pointers can come back and callers test
// each one. Id 0 never counts as the local player, even while Player's own id is still 0.
TTargets Find(const TWHumManage& World, int32_t Id) {
  TTargets t;
  t.Local = Player && Player->Id == Id && Id != 0;
  t.Entry = World.WorldPlayerById(Id);
  if (HumManage) {
    const int32_t slot = HumManage->FindHumanSlot(Id);
    // Slots outside 1..kPlayers are not other players' figures and leave Figure null.
    if (slot >= 1 && slot <= THumManage::kPlayers) t.Figure = HumManage->Players[size_t(slot)].get();
  }
  t.Fighter = cs::Ask(cs::WorldPlayerHooks.FindFighter, static_cast<THuman*>(nullptr), Id);
  return t;
}

// Gives a player's value to the local player, or to the world entry and the figure of another.
template <class FSet>
void SetOnPlayer(const TTargets& t, FSet&& Set) {
  // Set is called with up to three different types, so it must be generic and use a member that
  // all of them have. The fighter is not updated here.
  if (t.Local) {
    Set(*Player);
    return;
  }
  if (t.Entry) Set(*t.Entry);
  if (t.Figure) Set(*t.Figure);
}

void RefreshMember(int32_t Id) {
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, Id);
}

void TakeOff(TEquip& Slot, uint8_t* Digits, int32_t K) {
  Slot.Clear();
  // Emptying position 5 also copies digits 42..44 over 27..29; the other positions leave the
  // digits alone.
  if (K == 5) std::memcpy(Digits + 27, Digits + 42, 3);
}

// Costume positions 14..20 are costume slots 1..7.
int32_t CostumeSlot(uint16_t Item) {
  // Position 16 gives slot 3, for example. 0 means the item is no costume, and callers then drop
  // the message.
  const int32_t k = wl::SlotByte(Item);
  return k >= 14 && k <= 20 ? k - 13 : 0;
}

// Low byte first: item 0x1234 is stored as 0x34, 0x12. The other 47 bytes of the record stay as
// they are.
void SetCostumeId(std::array<uint8_t, 49>& Record, uint16_t Item) {
  Record[0] = uint8_t(Item);
  Record[1] = uint8_t(Item >> 8);
}

}  // namespace

void TWHumManage::OnEquipChange(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // Offsets count as if the family byte were still at 0, so the sub-code, first in the payload, is
  // read at 1.
  const uint8_t sub = r.U8(1);
  const int32_t id = r.I32(2);
  const uint16_t item = r.U16(6);
  // All fields are read first and tested once, so a short payload changes nothing.
  if (r.Short("5/1, 5/2")) return;
  const TTargets t = Find(*this, id);
  // Changes to the local player's own equipment are not applied here.
  if (t.Local) return;
  const int32_t k = wl::SlotByte(item);
  if (!wl::IsWornSlot(k)) return;
  const size_t slot = size_t(k);
  if (sub == 1) {
    if (t.Entry) TakeOff(t.Entry->Equip[slot], t.Entry->DyeDigits.data(), k);
    if (t.Fighter) TakeOff(t.Fighter->Equip[slot], t.Fighter->DyeDigits, k);
    if (t.Figure) TakeOff(t.Figure->Equip[slot], t.Figure->DyeDigits, k);
    wl::RecalcDye(t.Fighter);
  } else {
    if (t.Entry) {
      wl::PutItem(t.Entry->Equip[slot], item, k);
      // The entry has its digits unpacked directly, and only with a BodySet other than 0; the
      // figure and the fighter go through RecalcDye instead.
      if (t.Entry->BodySet != 0) wl::UnpackItemColours(t.Entry->DyeDigits.data(), item, t.Entry->BodySet, k);
    }
    if (t.Fighter) wl::PutItem(t.Fighter->Equip[slot], item, k);
    if (t.Figure) wl::PutItem(t.Figure->Equip[slot], item, k);
    wl::RecalcDye(t.Fighter);
    wl::RecalcDye(t.Figure);
  }
  RefreshMember(id);
}

void TWHumManage::OnWorldByte(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t value = r.U8(6);
  if (r.Short("5/8")) return;
  // Only the world entry takes this value, the same one AddFromRecord reads at p + 3.
  if (TWorldPlayer* e = WorldPlayerById(id)) e->StateByteA = value;
}

void TWHumManage::OnWeaponRefine(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // Each group is a 4-byte id and three values, so groups start at 2, 9, 16 and so on. An
  // incomplete group at the end is ignored.
  for (size_t at = 2; r.Has(at, 7); at += 7) {
    const TTargets t = Find(*this, r.I32(at));
    const uint8_t a = r.U8(at + 4), b = r.U8(at + 5), c = r.U8(at + 6);
    // Position 6 is changed in every copy that exists, so that the record, the map figure and the
    // fighter agree.
    for (TEquip* weapon : {t.Entry ? &t.Entry->Equip[6] : nullptr, t.Figure ? &t.Figure->Equip[6] : nullptr,
                           t.Fighter ? &t.Fighter->Equip[6] : nullptr}) {
      if (!weapon) continue;
      weapon->Record[12] = a;
      weapon->Record[13] = b;
      weapon->Record[19] = c;
    }
  }
}

// The local player gets a complete costume record with kind and date, while for others only the
// item id is stored. The kind and date must still be present in the payload, or the whole message
// is dropped.
void TWHumManage::OnCostumeOn(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint16_t item = r.U16(6);
  const uint8_t kind = r.U8(8);
  const double date = r.Date(9);
  if (r.Short("5/13")) return;
  const int32_t c = CostumeSlot(item);
  if (c == 0) return;
  const TTargets t = Find(*this, id);
  if (t.Local) {
    for (THuman* f : {static_cast<THuman*>(Player.get()), t.Fighter}) {
      if (!f) continue;
      auto& record = f->Costumes[size_t(c)];
      // Clearing first keeps bytes of the previous costume from surviving beside the new id, kind
      // and date.
      record.fill(0);
      SetCostumeId(record, item);
      record[26] = kind;
      // The date fills bytes 37..44 of the 49. Offset 37 is not aligned for a double, hence the
      // byte copy.
      std::memcpy(record.data() + 37, &date, sizeof date);
      wl::RecalcDye(f);
    }
    Player->FigureHeight = 0;
    // The records above must be updated before the stats are recalculated, and the changes are
    // shown last. The 1 stands for putting on; OnCostumeOff passes 2.
    cs::Call(cs::WorldPlayerHooks.RecalcOwnStats);
    cs::Call(cs::WorldPlayerHooks.ShowEquipStatChanges, item, 1);
    RefreshOwnLookViews();
    return;
  }
  if (t.Entry) SetCostumeId(t.Entry->Costumes[size_t(c)], item);
  for (THuman* f : {static_cast<THuman*>(t.Figure), t.Fighter}) {
    if (!f) continue;
    SetCostumeId(f->Costumes[size_t(c)], item);
    wl::RecalcDye(f);
  }
  RefreshMember(id);
}

// The slot follows from the item's position alone and is emptied without comparing what it holds:
// any item of position 14 clears slot 1.
void TWHumManage::OnCostumeOff(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint16_t item = r.U16(6);
  if (r.Short("5/14")) return;
  const int32_t c = CostumeSlot(item);
  if (c == 0) return;
  const TTargets t = Find(*this, id);
  if (t.Local) {
    for (THuman* f : {static_cast<THuman*>(Player.get()), t.Fighter}) {
      if (!f) continue;
      f->Costumes[size_t(c)].fill(0);
      wl::RecalcDye(f);
    }
    Player->FigureHeight = 0;
    cs::Call(cs::WorldPlayerHooks.RecalcOwnStats);
    cs::Call(cs::WorldPlayerHooks.ShowEquipStatChanges, item, 2);
    RefreshOwnLookViews();
    return;
  }
  if (t.Entry) t.Entry->Costumes[size_t(c)].fill(0);
  if (t.Figure) {
    t.Figure->Costumes[size_t(c)].fill(0);
    wl::RecalcDye(t.Figure);
  }
  if (t.Fighter) {
    SetCostumeId(t.Fighter->Costumes[size_t(c)], 0);
    wl::RecalcDye(t.Fighter);
  }
  RefreshMember(id);
}

void TWHumManage::OnAuraList(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  TMemoTally bad("5/16");
  for (size_t at = 2; r.Has(at, 5); at += 5) {
    const int32_t id = r.I32(at);
    const uint8_t aura = r.U8(at + 4);
    // Valid auras are 0..15. A bad one is noted and skipped, and the groups after it are still
    // applied.
    if (aura > 15) {
      bad.Add("5/16: aura " + std::to_string(aura) + " of " + std::to_string(id) + " out of range");
      continue;
    }
    const TTargets t = Find(*this, id);
    if (t.Entry) t.Entry->AuraIndex = aura;
    // The local player's aura goes to Player and the equipment window, another player's to the map
    // figure. The fighter below takes it in both cases.
    if (t.Local) {
      Player->SetAura(aura);
      cs::Call(cs::WorldPlayerHooks.RefreshEquipWindow);
    } else if (t.Figure) {
      t.Figure->SetAura(aura);
    }
    if (t.Fighter) t.Fighter->SetAura(aura);
    RefreshMember(id);
  }
}

void TWHumManage::OnJinxed(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint16_t kind = r.U16(6);
  const uint8_t value = r.U8(8);
  // Kinds other than 1 are ignored.
  if (r.Short("24/8") || kind != 1) return;
  const TTargets t = Find(*this, id);
  // Sound and message come only when the value drops to 0: from 2 to 0 they appear, a repeated 0
  // stays silent. The test must precede SetOnPlayer, which overwrites the old value.
  if (t.Local && value != Player->Jinxed && value == 0) {
    cs::Call(cs::WorldPlayerHooks.PlaySound, std::string("sound\\WA0006.ogg"));
    cs::Call(cs::HudHooks.MessageBox, B5("衰神已經離開你了!"), 2000u);
  }
  SetOnPlayer(t, [&](auto& p) { p.Jinxed = value; });
}

void TWHumManage::OnArenaWins(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint16_t wins = r.U16(6);
  if (r.Short("37/1")) return;
  SetOnPlayer(Find(*this, id), [&](auto& p) { p.ArenaWins = wins; });
}

void TWHumManage::OnArenaRank(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t rank = r.U8(6);
  if (r.Short("37/2")) return;
  SetOnPlayer(Find(*this, id), [&](auto& p) { p.ArenaRank = rank; });
}

void TWHumManage::OnChallengeWins(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t wins = r.U8(6);
  if (r.Short("37/6")) return;
  SetOnPlayer(Find(*this, id), [&](auto& p) { p.ChallengeWins = wins; });
}

void TWHumManage::ClearArena() {
  if (Player) Player->ArenaWins = 0;
  for (int i = 1; i <= kSlots; ++i) {
    TWorldPlayer* e = Entries[size_t(i)].get();
    // Empty slots and entries without an id are passed over.
    if (!e || e->Id == 0) continue;
    e->ArenaRank = 0;
    e->ArenaWins = 0;
  }
  // World entries are cleared before this return because they exist independently of the map
  // figures.
  if (!HumManage) return;
  for (auto& f : HumManage->Players) {
    if (!f || f->Id == 0) continue;
    f->ArenaRank = 0;
    f->ArenaWins = 0;
  }
}

void TWHumManage::OnEventRank(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t kind = r.U8(6);
  const uint8_t place = r.U8(7);
  if (r.Short("81/50")) return;
  const TTargets t = Find(*this, id);
  if (t.Local) {
    Player->EventRankKind = kind;
    Player->EventRank = place;
    // Entry 0 needs no null check: the constructor creates it and Clear spares it. It is written
    // by slot, since the id index does not cover slot 0.
    Entries[0]->EventRankKind = kind;
    Entries[0]->EventRank = place;
    return;
  }
  if (t.Entry) {
    t.Entry->EventRankKind = kind;
    t.Entry->EventRank = place;
  }
  if (t.Figure) {
    t.Figure->EventRankKind = kind;
    t.Figure->EventRank = place;
  }
}
