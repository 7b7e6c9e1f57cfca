#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The war windows and the ladder. The battle information (39/68) is answered with 39/83 of eleven
// wars; the hostility gift (39/69) and its answer (39/70) are logged decoded; the city scores
// (41/5) with the city states (41/5) and the last wars' scores (41/57); the ladder (81/1) with one
// block of every kind, the walker ranked in the wealth list and his army second among the armies,
// their emblems along; a ranked player's equipment (81/2) with a player wearing two items.
void AddWarSteps(GameServer& Server, std::function<void(const std::string&)> Log);
// The messages of those answers, for tests.
std::string WarList();
std::vector<std::string> LadderBlocks();
std::string LadderDetail();
// The answer to 41/5: the city states and the last wars' scores (41/57).
std::vector<std::string> CityScoreAnswer();
// Commands: "hostile" (the rival offers 1000 gold to end the hostility, 39/86); "citywar" (the
// walker is moved to 許昌's main scene 1205, the rival besieges it so the walker's army stands on
// side 2, 41/4, then 41/55 with the gate at 37, 41/54 with three scores and 41/56); false for others.
bool WarCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages);

}  // namespace testserver
