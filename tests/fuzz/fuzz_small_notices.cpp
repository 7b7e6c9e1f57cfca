// The quiz, online-time, couple, party-question, mentor, escort, placed-figure and small state
// messages over random payloads, dispatched through the routes the start-up registers for them.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "shell/PartyWiring.h"
#include "shell/QuestWiring.h"
#include "shell/ServerNoticeWiring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  static const uint8_t kFamilies[] = {2, 14, 16, 20, 22, 23, 24, 26, 45, 53, 71, 73, 91};
  static TFConnect connect;
  static const bool wired = (WireQuests(connect), WireServerNotices(connect), WireParty(connect), true);
  (void)wired;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  cs::Clocks.Now = [] { return 46000.0; };
  cs::Clocks.Random = [](int32_t) { return 0; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  Player->QuestSlots[1].QuestId = 10001;
  const uint8_t family = kFamilies[data[0] % sizeof kFamilies];
  connect.Routes().Dispatch(family, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  HumManage.reset();
  Player.reset();
  Map.reset();
  return 0;
}
