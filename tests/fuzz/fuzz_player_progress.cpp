// The local player's quest, mission, life-skill, action and buff messages over random payloads,
// dispatched through the routes the start-up registers for them.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "shell/QuestWiring.h"

// Sends one message per input through a connection that is wired once and kept, while the map,
// player and player table are rebuilt each time. The first byte chooses the family and the rest is
// the payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  // One-byte elements make sizeof equal the entry count: a first byte of 9 gives index 2, family
  // 48.
  static const uint8_t kFamilies[] = {24, 45, 48, 28, 86, 15, 5};
  static TFConnect connect;
  static const bool wired = (WireQuests(connect), true);
  (void)wired;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  cs::Clocks.Now = [] { return 46000.0; };
  cs::Clocks.Random = [](int32_t) { return 0; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  // Quest slots are filled from index 1, and the count must match them.
  Player->QuestCount = 3;
  Player->QuestSlots[1].QuestId = 10001;
  Player->QuestSlots[2].QuestId = 10002;
  Player->QuestSlots[3].QuestId = 10003;
  const uint8_t family = kFamilies[data[0] % sizeof kFamilies];
  connect.Routes().Dispatch(family, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  HumManage.reset();
  Player.reset();
  Map.reset();
  return 0;
}
