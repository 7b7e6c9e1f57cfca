#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The army workshop and the resource purchase, as an NPC conversation opens them.
// Command "workshop <1..4>": the army's academy 3, drill ground 2, infirmary 5, warehouse 1 and
// barracks 1 (39/61), then workshop window 1..4 (39/95); "buy": the walker made the army's 商人
// (39/63 kind 2, duty 5; only a 商人 buys) and the prices (39/97); "citystore" (also "treasury",
// which the test server's bank command answers first): the walker tagged
// into his army (39/9), which holds cities 1 and 3 (41/5), three carried stacks in slots 1..3
// (23/8), the city store's slots 1 and 2 (23/43) and the treasury window (23/46); "donate": seven
// wood in carried slot 6 and two bundles 53011 in slot 7 (23/8). False for another command.
bool ArmyEconomyCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                        std::string& Error);
// The prices of grain, ore, wood, cloth and leather that "buy" sends.
inline constexpr uint16_t kResourcePrices[5] = {30, 50, 40, 60, 70};
// The donation's items: wood (DonateKind 9, 50 each) and a resource bundle.
inline constexpr uint16_t kDonationWood = 21980, kDonationBundle = 53011;
// The immediate answers: 39/52 and 39/53 (a take-out) with 39/93 reason 2 (outside a city war);
// 39/74 (a purchase) with 39/98 for the gold those amounts cost; 39/15 (a donation) with 39/22
// result 0, the army's resources grown by the money and the donated slots of "donate" (39/21),
// those slots emptied (23/9) and the money taken from the purse (26/2). Empty for others (39/51 is
// only logged).
std::vector<std::string> ArmyEconomyAnswer(const std::string& Payload);
// The unit of 39/20 done: 39/90 result 1 for its class; empty for another payload.
std::string WorkshopDone(const std::string& Payload);
// 39/20 is answered with WorkshopDone after 3 s; the others as ArmyEconomyAnswer.
void AddArmyEconomySteps(GameServer& Server);

}  // namespace testserver
