// The skill-animation script player over random script blocks (read by the script table from
// the bytes) for 500 ticks on a field with the player, his general and two enemies, then stopped.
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
#include "fight/SkillPlayer.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "shell/FightWiring.h"
#include "tables/FSkillMaker.h"

namespace {

using C = TPayloadCodec;

std::string Record(uint8_t Kind, int32_t Id, uint8_t Column, uint8_t Row, int32_t Owner) {
  std::string r{char(1), char(Kind)};
  r += C::WriteI32(Id) + C::WriteU16(0) + C::WriteI32(Owner) + char(Column) + char(Row);
  r += C::WriteI32(100) + C::WriteI32(50) + C::WriteI32(100) + C::WriteI32(50) + C::WriteU16(10) + char(1) +
       char(1);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  namespace cs = character_seams;
  uint32_t ticks = 1000;
  cs::Clocks.Ticks = [&ticks] { return ticks; };
  cs::Clocks.Random = [](int32_t n) { return n > 1 ? n / 2 : 0; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  Player->Id = 7;
  HumManage = std::make_unique<THumManage>();
  FightManage = std::make_unique<TFightManage>();
  TFConnect connect;
  WireFight(connect);
  fight_seams::Shell = {};
  connect.RevMsg(11, std::string{char(250), char(101), char(0)} + Record(2, 7, 3, 2, 0) +
                         Record(4, 5001, 2, 2, 7) + Record(6, 3001, 0, 2, 0) + Record(6, 3002, 1, 1, 0));
  static auto table = std::make_unique<TFSkillMaker>(std::string());
  table->LoadSkillScriptFromBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  {
    TSkillPlayer player(*FightField, data[0] % 4 == 0 ? 0 : 2);
    player.Setup(TSkillPlayer::FromTable(*table), data[0] % 3 + 1);
    for (int i = 0; FightField && i < 500 && !player.Finished; ++i) {
      ticks += 16;
      FightField->Update();
      player.Tick();
    }
    player.Stop();
  }
  if (FightField) FightField->Teardown();
  FightField.reset();
  FightManage.reset();
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  return 0;
}
