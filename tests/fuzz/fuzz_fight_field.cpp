// The fight messages 11/250, 11/5, 11/0, 11/1, 11/3, 11/4, 11/10 and 22/4 through the dispatcher over
// random payloads, with or without a field, with the local player and one other player known.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "shell/FightWiring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  cs::Clocks.Random = [](int32_t n) { return n > 1 ? 1 : 0; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  Player->Id = 0x01010101;
  HumManage = std::make_unique<THumManage>();
  HumManage->ShowPlayer(0x02020202);
  FightManage = std::make_unique<TFightManage>();
  TFConnect connect;
  WireFight(connect);
  fight_seams::Shell = {};
  static const uint8_t kSubCodes[] = {250, 5, 0, 1, 3, 4, 10};
  // The first byte: a field first or not, and which message; the rest is the payload.
  if (data[0] & 0x80) connect.RevMsg(11, std::string("\xFA\x65\x00", 3));
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t pick = (data[0] & 0x7F) % 8;
  if (pick == 7) {
    connect.RevMsg(22, std::string(1, '\x04') + payload);
  } else {
    connect.RevMsg(11, std::string(1, char(kSubCodes[pick])) + payload);
  }
  if (FightField) {
    FightField->Update();
    FightField->Update();
  }
  FightField.reset();
  FightManage.reset();
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  return 0;
}
