#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The army workshop and the resource purchase, as an NPC conversation opens them.
// Command "workshop <1..4>": the army's academy 3, drill ground 2, infirmary 5, warehouse 1 and
// barracks 1 (39/61), then workshop window 1..4 (39/95); "buy": the walker made the army's 商人
// (39/63 kind 2, duty 5; only a 商人 buys) and the prices (39/97); "treasury": the city store's
// slots 1 and 2 (23/43) and the treasury window (23/46). False for another command.
bool ArmyEconomyCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                        std::string& Error);
// The prices of grain, ore, wood, cloth and leather that "buy" sends.
inline constexpr uint16_t kResourcePrices[5] = {30, 50, 40, 60, 70};
// The immediate answers: 39/52 and 39/53 (a take-out) with 39/93 reason 2 (outside a city war);
// 39/74 (a purchase) with 39/98 for the gold those amounts cost. Empty for others (39/51 is only
// logged).
std::vector<std::string> ArmyEconomyAnswer(const std::string& Payload);
// The unit of 39/20 done: 39/90 result 1 for its class; empty for another payload.
std::string WorkshopDone(const std::string& Payload);
// 39/20 is answered with WorkshopDone after 3 s; the others as ArmyEconomyAnswer.
void AddArmyEconomySteps(GameServer& Server);

}  // namespace testserver
