// The equipment-improvement and wardrobe answers over random payloads, through the routes the program
// wires: 47/1..47/9 to the strengthening and socket-clearing windows and the refining tab, family 83
// to the wardrobe. The first byte picks the message; the player carries equipment and gems, and the
// windows keep their loaded slots between inputs, so answers meet loaded and empty windows alike.
// ctest runs: 2000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/CL_FittingRoom.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_EquipClearFeather.h"
#include "items/SM_EquipForm.h"
#include "items/SmallItemTable.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "shell/EqUpgradeWiring.h"
#include "shell/ItemManageWiring.h"
#include "shell/WardrobeWiring.h"

namespace {

struct TMessage {
  uint8_t Family, Sub;
};
constexpr TMessage kMessages[] = {{47, 1},  {47, 2},  {47, 3},  {47, 4},  {47, 5},  {47, 6},  {47, 7},
                                  {47, 8},  {47, 9},  {83, 1},  {83, 2},  {83, 3},  {83, 4},  {83, 5},
                                  {83, 6},  {83, 7},  {83, 8},  {83, 9},  {83, 10}, {83, 11}, {83, 12},
                                  {83, 13}, {83, 17}, {83, 18}, {83, 14}};

TItemBytes Record(uint16_t Id, uint8_t Count) {
  TItemBytes r{};
  r[0] = uint8_t(Id);
  r[1] = uint8_t(Id >> 8);
  r[2] = Count;
  r[5] = 10;  // durability
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  namespace cs = character_seams;
  static const bool ready = [] {
    FItem = items_test::SmallItemTable();
    LH_EQUpgrade = std::make_unique<TLH_EQUpgrade>();
    LH_EquipClearFeather = std::make_unique<TLH_EquipClearFeather>();
    SM_EquipForm = std::make_unique<TSM_EquipForm>();
    CL_FittingRoom = std::make_unique<TCL_FittingRoom>();
    return true;
  }();
  (void)ready;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  Player = std::make_unique<TPlayer>();
  for (size_t s = 1; s <= 25; s += 2) Player->BagItems[s].Record = Record(uint16_t(1 + s % 4), 3);
  Player->Equip[6].Record = Record(2, 1);
  {
    TFConnect connect;
    connect.SendQueue = [](const std::string&) {};
    WireItemManagers(connect);
    WireEqUpgrade(connect);
    WireWardrobe(connect);
    LH_EQUpgrade->LoadEquipment(1 + data[0] % 3, true);
    LH_EquipClearFeather->SetEquipment(3);
    const TMessage m = kMessages[data[0] % std::size(kMessages)];
    std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    payload.insert(payload.begin(), char(m.Sub));
    connect.Routes().Dispatch(m.Family, payload);
    CL_FittingRoom->RefreshIcons();
  }
  ThingManage.reset();
  Player.reset();
  cs::Clocks = {};
  return 0;
}
