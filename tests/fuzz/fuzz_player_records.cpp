// The local player's own record (families 3 and 4) and the stats record (5/3) over random payloads,
// some with the right id or block length so that the whole parse runs.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  cs::Clocks.Random = [](int32_t) { return 0; };
  cs::RecordHooks.EquipSlot = [](uint16_t id) { return int32_t(id % 20) - 3; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  Player->Id = 0x01020304;
  std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    p.insert(0, "\x03\x04\x03\x02\x01", 5);
    Player->ReadPlayerRecord(p);
  } else {
    p.insert(0, std::string("\x05\x03\x4a\x00", 4));
    Player->ReadStatsRecord(p);
  }
  Player->ReadPlayerRecord(p.substr(5));
  Player->ReadStatsRecord(p.substr(4));
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  cs::RecordHooks = {};
  return 0;
}
