// The ground, bank, rental and online-chest messages over random payloads, through the routes the
// program wires, on a player with filled carried slots and bank pages. The first byte picks the
// message; a partly filled ground table stays between inputs, so lists and removals meet used
// indices.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/BankThingManage.h"
#include "items/GdThingManage.h"
#include "items/LH_CarryOnBank.h"
#include "items/MS_OnlineTreasureForm.h"
#include "items/SmallItemTable.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "shell/BankWiring.h"
#include "shell/ChestWiring.h"
#include "shell/GroundWiring.h"
#include "shell/ItemManageWiring.h"

namespace {

struct TMessage {
  uint8_t Family, Sub;
};
constexpr TMessage kMessages[] = {{23, 2},  {23, 3},  {23, 4}, {23, 18}, {23, 145}, {30, 1}, {30, 2},
                                  {30, 4},  {30, 5},  {30, 8}, {30, 9},  {30, 10},  {30, 11}, {30, 12},
                                  {30, 17}, {30, 20}, {23, 144}};

TItemBytes Record(uint16_t Id, uint8_t Count) {
  TItemBytes r{};
  r[0] = uint8_t(Id);
  r[1] = uint8_t(Id >> 8);
  r[2] = Count;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  namespace cs = character_seams;
  static const bool ready = [] {
    FItem = items_test::SmallItemTable();
    GdThingManage = std::make_unique<TGdThingManage>();
    MS_OnlineTreasureForm = std::make_unique<TMS_OnlineTreasureForm>();
    LH_HireBankForm = std::make_unique<TLH_HireBankForm>();
    return true;
  }();
  (void)ready;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  Player = std::make_unique<TPlayer>();
  for (size_t s = 1; s <= 25; s += 2) {
    Player->BagItems[s].Record = Record(uint16_t(1 + s % 4), 20);
    Player->BankPages[1 + s % 4].Slots[s].Record = Record(1, uint8_t(s));
  }
  {
    TFConnect connect;
    connect.SendQueue = [](const std::string&) {};
    WireItemManagers(connect);
    WireGround(connect);
    WireBank(connect);
    WireChest(connect);
    const TMessage m = kMessages[data[0] % std::size(kMessages)];
    std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    payload.insert(payload.begin(), char(m.Sub));
    connect.Routes().Dispatch(m.Family, payload);
  }
  if (GdThingManage->GroundCount > 200) GdThingManage->ClearGround();
  ThingManage.reset();
  BankThingManage.reset();
  Player.reset();
  cs::Clocks = {};
  return 0;
}
