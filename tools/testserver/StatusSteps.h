#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's attribute points and generals: 8/3 takes the six new values when they add up to no
// more than his free points and answers one 8/1 per changed attribute and one for the free points
// left; 8/4 (a general's six values) is answered with one 8/2 per attribute. 19/1 and 19/2 send the
// general into fights and rest it (answered in kind), 15/6 renames it (15/9); 15/11 is answered with
// the kill counts (15/27: team 900 of 1000, reserve 40) and the kill-count window (15/28).
class StatusSteps {
 public:
  static constexpr uint16_t kStartValue = 10, kStartPoints = 5;
  explicit StatusSteps(int32_t WalkerId = 0) : walker_(WalkerId) {}
  std::vector<std::string> Answer(const std::string& Request);

 private:
  std::array<uint16_t, 6> attrs_{kStartValue, kStartValue, kStartValue,
                                 kStartValue, kStartValue, kStartValue};
  uint16_t points_ = kStartPoints;
  int32_t walker_ = 0;
};

// 15/8 with one full general record: slot, NPC number, level and name, class 1, vigour 5 of 10.
std::string GeneralRecord(uint8_t Slot, uint16_t Npc, uint16_t Level, const std::string& Name);
// 8/2 for the general in Slot: his maximum HP and SP (codes 205, 206), which his record lacks.
std::vector<std::string> GeneralMaxima(uint8_t Slot, int32_t MaxHp, int32_t MaxSp);

void AddStatusSteps(GameServer& Server, int32_t WalkerId);

}  // namespace testserver
