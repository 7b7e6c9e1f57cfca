// The carried-item and equipment messages of family 23 over random payloads, on a player with
// filled slots, bags, a treasury, worn sets and two generals, through the routes the program wires.
// The first byte picks the message; the wire-item reader also reads the payload at a cursor the
// second byte gives.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/EquipManage.h"
#include "items/SmallItemTable.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "shell/ItemManageWiring.h"

namespace {

constexpr uint8_t kSubs[] = {5,  6,  7,  8,  9,  10, 11, 12, 16, 17, 19, 20,  21,  22,  23,  27,  28,  35,
                             43, 44, 45, 47, 48, 49, 50, 51, 52, 70, 74, 100, 101, 115, 119, 121, 123, 146};

TItemBytes Record(uint16_t Id, uint8_t Count) {
  TItemBytes r{};
  r[0] = uint8_t(Id);
  r[1] = uint8_t(Id >> 8);
  r[2] = Count;
  return r;
}

void FillPlayer() {
  for (size_t s = 1; s <= 25; ++s) {
    Player->BagItems[s].Record = Record(uint16_t(1 + s % 4), uint8_t(s % 3 == 0 ? 0 : 20));
    Player->TreasuryItems[s].Record = Record(1, uint8_t(s));
  }
  for (size_t b = 1; b <= 5; ++b) {
    Player->ExtraBags[b].BagItemId = 4;
    for (size_t s = 1; s <= 25; s += 2) Player->ExtraBags[b].Slots[s].Record = Record(1, 30);
  }
  Player->Equip[6].Record = Record(2, 1);
  Player->Equip[1].Record = Record(3, 1);
  Player->Equipment[6].Record = Record(2, 1);
  for (int k = 1; k <= 2; ++k) {
    TFollowNpc& g = *Player->General(k);
    g.Present = 1;
    g.SetId(9000 + k);
    g.Equip[6].Record = Record(2, 1);
  }
  Player->RenumberGenerals();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  static const bool ready = [] {
    FItem = items_test::SmallItemTable();
    return true;
  }();
  (void)ready;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  Player = std::make_unique<TPlayer>();
  FillPlayer();
  {
    TFConnect connect;
    connect.SendQueue = [](const std::string&) {};
    WireItemManagers(connect);
    std::string payload(reinterpret_cast<const char*>(data) + 2, size - 2);
    TItemBytes item{};
    size_t cursor = data[1];
    TThingManage::ReadWireItem(item, payload, cursor);
    payload.insert(payload.begin(), char(kSubs[data[0] % std::size(kSubs)]));
    connect.Routes().Dispatch(23, payload);
  }
  ThingManage.reset();
  EquipManage.reset();
  Player.reset();
  cs::Clocks = {};
  return 0;
}
