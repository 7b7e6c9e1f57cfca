// Other players' records and every handler of the world-player table over random payloads, with a
// few known ids so that the updates reach entries, figures and fighters.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayerSeams.h"
#include "map/Map.h"

// The input's first byte, modulo 20, picks one handler of WHumManage, and the remaining bytes go
// to it as its payload. The globals and hooks are built anew for each input and undone at the end,
// so entries left by one payload do not reach the next. No results are compared here; the handlers
// only have to get through the bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  namespace cs = character_seams;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  // Gives slots from -3 (id 0) to 36 (id 39), so the handlers also meet negative slot numbers.
  cs::RecordHooks.EquipSlot = [](uint16_t id) { return int32_t(id % 40) - 3; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  WHumManage = std::make_unique<TWHumManage>();
  TPlayers fighter(0);
  // The lambda holds a reference to the local fighter, so the hook has to be cleared before this
  // function returns. Other ids get null.
  cs::WorldPlayerHooks.FindFighter = [&fighter](int32_t id) -> THuman* {
    return id == 0x01010101 ? &fighter : nullptr;
  };
  Player->Id = 0x02020202;
  Player->Generals[1] = std::make_unique<TFollowNpc>(0);
  // Four equal bytes read as 0x01010101 in either byte order.
  std::string known(45, '\x01');  // kind 3, then id 0x01010101 and the rest of the record
  known[0] = '\x03';
  WHumManage->AddFromRecord(known);
  HumManage->ShowWorldPlayer(0x01010101);
  const std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  TWHumManage& w = *WHumManage;
  switch (data[0] % 20) {
    case 0:
      w.AddFromRecord(p);
      break;
    case 1:
      w.OnEquipChange(p);
      break;
    case 2:
      w.OnWorldByte(p);
      break;
    case 3:
      w.OnWeaponRefine(p);
      break;
    case 4:
      w.OnCostumeOn(p);
      break;
    case 5:
      w.OnCostumeOff(p);
      break;
    case 6:
      w.OnAuraList(p);
      break;
    case 7:
      w.OnJinxed(p);
      break;
    case 8:
      w.OnArenaWins(p);
      break;
    case 9:
      w.OnArenaRank(p);
      break;
    case 10:
      w.OnArenaNotice(p);
      break;
    case 11:
      w.OnGroupRanking(p);
      break;
    case 12:
      w.OnChallengeWins(p);
      break;
    case 13:
      w.OnFlowerResult(p);
      break;
    case 14:
      w.OnFlowersReceived(p);
      break;
    case 15:
      w.OnLottoNumbers(p);
      break;
    case 16:
      w.OnLottoWinner(p);
      break;
    case 17:
      w.OnEventRank(p);
      break;
    case 18:
      w.OnWorldNotice(p);
      break;
    default:
      // Reached by 19 alone. The kind byte is fixed at 3 here, while case 0 leaves it to the
      // input.
      w.ClearArena();
      w.AddFromRecord(std::string("\x03", 1) + p);
      break;
  }
  WHumManage.reset();
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  cs::RecordHooks = {};
  cs::WorldPlayerHooks = {};
  return 0;
}
