#pragma once
#include <cstdint>
#include <functional>

// What the event conditions of the quest prompts read outside the local player: the server's line
// and time, the holiday table, the inn, the world-player records' sex, the army and the cities. An
// empty hook answers 0 or false.
namespace character_seams {

struct TPromptHooks {
  std::function<uint16_t()> ServerLine;
  std::function<double()> ServerNow;
  std::function<bool(int32_t Holiday, double Now)> InHoliday;  // the first period of the holiday
  std::function<bool()> InnHasFreeRow;
  std::function<bool(int32_t NpcNo)> InnStoresGeneral;
  std::function<uint8_t(int32_t PlayerId)> SexOf;  // 1 male, 2 female, 0 unknown
  std::function<uint8_t()> ArmyStatus;
  std::function<int32_t()> MembersInMyArmy;
  std::function<bool()> AllMembersInSomeArmy;
  std::function<bool()> AllMembersInMyArmy;
  std::function<bool(uint8_t City)> CityOwnedByPlayerArmy;
};
inline TPromptHooks PromptHooks;

}  // namespace character_seams
