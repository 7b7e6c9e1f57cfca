// Families 41, 92 and 8 over random payloads through the handlers the siege wiring registers, on a
// map with ground objects, a known other player and engines in a few slots, so seats, wrecks,
// troops and posts are reached.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "shell/SiegeWiring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  static TFConnect connect;
  static const bool wired = [] {
    WireSiege(connect);
    cs::Clocks.Ticks = [] { return uint32_t{1000}; };
    cs::CityHooks.CityOfScene = [](uint16_t, uint8_t) { return uint8_t{2}; };
    cs::CityHooks.WarSideOf = [](uint8_t camp, int32_t) { return uint8_t(camp % 3); };
    return true;
  }();
  (void)wired;
  Map = std::make_unique<TMap>("");
  for (int i = 0; i < 33; ++i) Map->AddGroundObject({});
  Player = std::make_unique<TPlayer>();
  Player->Id = 0x01010101;
  Player->WarCityNo = 1;
  HumManage = std::make_unique<THumManage>();
  HumManage->ShowPlayer(0x02020202);
  for (int slot : {1, 2, 200}) {
    HumManage->Engines[size_t(slot)] = std::make_unique<TGarNpc>(slot + 33 + 1904);
    HumManage->Engines[size_t(slot)]->Present = 1;
  }
  HumManage->RecountEngines();
  // The first byte picks the message; the rest is its payload after the sub-code.
  static constexpr uint8_t kMessages[][2] = {{41, 1},  {41, 2},  {41, 3},  {41, 7},  {41, 8},
                                             {41, 20}, {41, 21}, {41, 22}, {41, 52}, {92, 8},
                                             {92, 12}, {92, 13}, {8, 4}};
  const auto& m = kMessages[data[0] % std::size(kMessages)];
  std::string payload(1, static_cast<char>(m[1]));
  payload.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  connect.Routes().Dispatch(m[0], payload);
  HumManage->TickAll();
  HumManage.reset();
  Player.reset();
  Map.reset();
  return 0;
}
