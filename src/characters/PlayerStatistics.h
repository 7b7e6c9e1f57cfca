#pragma once
#include <cstdint>

class TPlayer;

// Statistics 11..16: the status window's combat values from the player's attribute totals (base
// plus the equipment and bonus blocks), birthplace byte and profession.
int64_t CombatStatistic(const TPlayer& Player, int32_t Code);
