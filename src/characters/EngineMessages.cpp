/*
 * Applies the server's siege-engine messages to the Engines table and keeps the list of wrecks.
 * RevEngines builds engines from variable-length records, the seat messages join players to them
 * or part them, and the state message refreshes or removes them. Records start at payload offset
 * 2. An engine that is replaced or removed must also leave WreckList, since the list holds slots
 * and a reused slot would otherwise pass for the old wreck.
 */
#include <algorithm>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "map/Map.h"
#include "runtime/MemoTally.h"

namespace cs = character_seams;

namespace {

int32_t GroundObjects() {
  return Map ? Map->GroundObjectCount() : 0;
}

uint8_t CityOfLocalMap() {
  return Player ? cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, Player->MapNo, uint8_t{3}) : 0;
}

}  // namespace

TBasePlayer* THumManage::PlayerById(int32_t Id) {
  // The local player is held apart from the Players table, so it is compared first; a slot outside
  // 1..kPlayers gives null.
  if (Player && Player->Id == Id) return Player.get();
  const int32_t slot = FindHumanSlot(Id);
  return slot >= 1 && slot <= kPlayers ? Players[static_cast<size_t>(slot)].get() : nullptr;
}

void THumManage::RevEngines(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TMemoTally memo("41/1");
  const uint8_t city = CityOfLocalMap();
  size_t at = 2;
  // A record has 20 fixed bytes, the last being the name length, then the name and one side byte.
  // A 5-letter name therefore makes 26 bytes, and the next record starts at at + 26.
  while (m.Has(at, 20)) {
    const uint8_t slot = m.U8(at);
    const uint8_t nameLength = m.U8(at + 19);
    if (!m.Has(at + 20, size_t{nameLength} + 1)) {
      memo.Add("41/1: engine record cut short at " + std::to_string(at));
      break;
    }
    const size_t next = at + 21 + nameLength;
    if (slot < 1 || slot > kEngines) {
      memo.Add("41/1: engine slot " + std::to_string(slot) + " dropped");
      // The length is known by now, so a bad slot costs only its own record, whereas a truncated
      // one ends the loop.
      at = next;
      continue;
    }
    auto& entry = Engines[slot];
    ForgetWreck(slot);
    entry = std::make_unique<TGarNpc>(slot + GroundObjects() + 1904);
    TGarNpc& g = *entry;
    g.LoadNpcLook(static_cast<uint16_t>(m.I32(at + 1)));
    g.HP = m.U16(at + 5);
    g.EngineArmyId = static_cast<int32_t>(m.U32(at + 7));
    g.PlaceAt(m.I32(at + 11), m.I32(at + 15));
    g.EngineName = std::string(m.From(at + 20).substr(0, nameLength));
    g.EngineSide = m.U8(at + 20 + nameLength);
    g.Blinking = 0;
    g.Occupied = false;
    // The kind must be set before the side colours, because only movable kinds of the attackers
    // get the dye digits.
    g.SetKindFromBody();
    g.EngineIndex = slot;
    if (cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, g.EngineSide, g.EngineArmyId) == 2) {
      g.NameColour = 2;
      if (TGarNpc::IsMovableKind(g.EngineKind)) {
        g.DyeDigits[0] = 9;
        g.DyeDigits[1] = 1;
        g.DyeDigits[2] = 0;
      }
    } else {
      g.NameColour = 1;
    }
    if (city >= 2 && city <= 4) g.SpriteRow = 13;
    g.UpdateState();
    at = next;
  }
  RecountEngines();
}

void THumManage::RevTakeSeats(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  for (size_t at = 2; m.Has(at, 5); at += 5) {
    TBasePlayer* p = PlayerById(m.I32(at));
    // An unknown player ends the whole message, while a missing or already occupied engine skips
    // just its own entry.
    if (!p) break;
    const int32_t slot = m.U8(at + 4);
    TGarNpc* g = Engine(slot);
    if (!g || !g->Present || g->Occupied) continue;
    g->GarrisonId = p->Id;
    g->Occupied = true;
    p->TakeSeat(slot);
  }
}

void THumManage::RevLeaveSeats(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  for (size_t at = 2; m.Has(at, 4); at += 4) {
    TBasePlayer* p = PlayerById(m.I32(at));
    if (!p) break;
    p->LeaveSeat();
  }
}

void THumManage::RevEngineStates(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  bool freed = false;
  for (size_t at = 2; m.Has(at, 2); at += 2) {
    const int32_t slot = m.U8(at);
    TGarNpc* g = Engine(slot);
    if (!g) continue;
    // Value 1 refreshes the engine; every other value removes it. The recount waits until the loop
    // is done and runs only if something was removed.
    if (m.U8(at + 1) == 1) {
      g->UpdateState();
    } else {
      Engines[static_cast<size_t>(slot)].reset();
      ForgetWreck(slot);
      freed = true;
    }
  }
  if (freed) RecountEngines();
}

void THumManage::RevEngineAttr(std::string_view Payload) {
  if (CityOfLocalMap() == 0) return;
  TWorldPayload m(Payload, false);
  const uint8_t slot = m.U8(2), code = m.U8(3);
  const int32_t value = m.I32(4);
  // The length check covers the three reads above and must pass before their values reach the
  // engine.
  if (m.Short("8/4")) return;
  if (TGarNpc* g = Engine(slot)) g->SetAttr(code, 0, 0, 0, value);
}

int32_t THumManage::CountWrecks() const {
  int32_t n = 0;
  for (int i = 1; i <= kEngines; ++i)
    if (Engines[i] && Engines[i]->Present && Engines[i]->EngineState == TGarNpc::kWreck) ++n;
  return n;
}

void THumManage::FadeOldestWreck() {
  for (int n = 1; n <= 50; ++n) {
    TGarNpc* g = Engine(WreckList[n]);
    // Kinds 12 and 13 and wrecks already blinking are passed over, so the first other wreck in the
    // list fades, and one call fades at most one.
    if (!g || g->EngineState != TGarNpc::kWreck || g->EngineKind == 12 || g->EngineKind == 13 || g->Blinking)
      continue;
    g->Blinking = 1;
    g->StateTick = cs::Ticks();
    WreckList[n] = 0;
    return;
  }
}

void THumManage::ListWreck(int32_t Slot) {
  if (Slot < 1 || Slot > kEngines) return;
  // The list holds 50: the new wreck pushes the oldest out only when 50 others stand already.
  const TGarNpc* self = Engine(Slot);
  // The slot's own wreck is left out of the count: with 50 wrecks standing including this one,
  // others is 49 and nothing is pushed out.
  const int32_t others =
      CountWrecks() - (self && self->Present && self->EngineState == TGarNpc::kWreck ? 1 : 0);
  if (others >= 50) {
    FadeOldestWreck();
    // Entries from 2 up move down one place, which drops entry 1 and frees entry 50 for the new
    // slot. Index 0 is not used.
    std::copy(WreckList.begin() + 2, WreckList.end(), WreckList.begin() + 1);
    WreckList[50] = Slot;
    return;
  }
  const auto free = std::find(WreckList.begin() + 1, WreckList.end(), 0);
  if (free != WreckList.end()) *free = Slot;
}

void THumManage::ForgetWreck(int32_t Slot) {
  std::replace(WreckList.begin() + 1, WreckList.end(), Slot, 0);
}
