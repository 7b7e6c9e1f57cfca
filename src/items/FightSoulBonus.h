#pragma once
#include <array>
#include <cstdint>
#include <utility>

class THuman;

// What the souls a general wears give him: flat level bonuses, up to three effects per soul once it
// is levelled far enough, and one skill per set. Computed only when his souls or stats change.
using TFightSoulBlock = std::array<int32_t, 256>;
// Entries 1..3: skill id and present flag (entry 0 unused).
using TFightSoulSkills = std::array<std::pair<uint16_t, uint8_t>, 4>;

void CalcFightSoulBlock(const THuman& General, TFightSoulBlock& Block);
void CalcFightSoulSkills(int32_t OwnerId, TFightSoulSkills& Skills);
// The bonus a percentage effect gives the general: the percentage of his current value of the stat
// the code names, rounded half away from zero; 0 for a code with no such stat.
int32_t FightSoulPercentValue(uint8_t Code, int32_t Percent, const THuman& General);
