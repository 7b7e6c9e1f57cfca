#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// Founding an army, supporting one and the salary, as an NPC conversation opens them.
inline constexpr int32_t kFoundingMoney = 500000;  // what "found" gives the walker, above the fee
// Command "found": the walker's money (26/4) and the founding window (39/66); "respond": twelve
// armies waiting for supporters (39/65) and the response window (39/67); "salary": the salary
// policy 3 (39/68) and the salary window (39/78). False for another command.
bool ArmyFoundCommand(const std::string& Line, std::vector<std::string>& Messages);
// The answers: 39/1 (found an army) with the result 0 (39/1) and the new army's record (39/2) with
// the walker as its leader; 39/56 (support) with 39/64 code 2; 39/9 (a charter) with 39/11 of the
// same text; 39/71 (a self-recommendation) with 39/63 kind 10 naming the walker. Empty for others.
std::vector<std::string> ArmyFoundAnswer(const std::string& Payload, int32_t OwnId);
void AddArmyFoundSteps(GameServer& Server, int32_t OwnId);

}  // namespace testserver
