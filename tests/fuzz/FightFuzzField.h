#pragma once
// The fight field the fight fuzz targets play on: the player (7), his general and two enemies,
// opened through the dispatcher as the server opens it, with the clocks under the target's hand.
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
#include "net/PayloadCodec.h"
#include "shell/FightWiring.h"

namespace fuzz_fight {

inline std::string Record(uint8_t Kind, int32_t Id, uint8_t Column, uint8_t Row, int32_t Owner) {
  using C = TPayloadCodec;
  std::string r{char(1), char(Kind)};
  r += C::WriteI32(Id) + C::WriteU16(0) + C::WriteI32(Owner) + char(Column) + char(Row);
  r += C::WriteI32(100) + C::WriteI32(50) + C::WriteI32(100) + C::WriteI32(50) + C::WriteU16(10) + char(1) +
       char(1);
  return r;
}

struct Field {
  uint32_t ticks = 1000;
  std::unique_ptr<TFConnect> connect;

  Field() {
    namespace cs = character_seams;
    cs::Clocks.Ticks = [this] { return ticks; };
    cs::Clocks.Random = [](int32_t n) { return n > 1 ? n / 2 : 0; };
    Map = std::make_unique<TMap>("");
    Player = std::make_unique<TPlayer>();
    Player->Id = 7;
    HumManage = std::make_unique<THumManage>();
    FightManage = std::make_unique<TFightManage>();
    connect = std::make_unique<TFConnect>();
    WireFight(*connect);
    fight_seams::Shell = {};
    connect->RevMsg(11, std::string{char(250), char(101), char(0)} + Record(2, 7, 3, 2, 0) +
                            Record(4, 5001, 2, 2, 7) + Record(6, 3001, 0, 2, 0) + Record(6, 3002, 1, 1, 0));
  }

  ~Field() {
    if (FightField) FightField->Teardown();
    FightField.reset();
    FightManage.reset();
    HumManage.reset();
    Player.reset();
    Map.reset();
    character_seams::Clocks = {};
  }

  // One frame of playback; false once the field is gone.
  bool Step() {
    if (!FightField) return false;
    ticks += 16;
    FightField->Update();
    return true;
  }

  void Play(int Frames) {
    for (int i = 0; i < Frames && Step(); ++i) {
    }
  }
};

}  // namespace fuzz_fight
