#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The sample folder's awards: login award n's flag is 7500 + n; the choice box (item 43, two of its
// group's three items to pick) lies in bag slot 5.
constexpr uint16_t kChoiceBox = 43;
constexpr uint8_t kChoiceBoxSlot = 5;
constexpr uint16_t kLoginDaysCounter = 502;
// Exchange 1 (kind 1) costs five items 4, which the walker carries in bag slot 8.
constexpr uint16_t kExchangeCostItem = 4;
constexpr uint8_t kExchangeCostSlot = 8;

// What the walker's world entry brings: the online-time countdown at 600 seconds (23/130 with flag
// 0), five login days (8/10, counter 502), the choice box in slot 5 and five items 4 in slot 8
// (23/5).
std::vector<std::string> WalkerAwards();
// 23/130 with a flag, an award number and the seconds to the next award.
std::string OnlineAward(uint8_t Flag, uint8_t Number, uint16_t Seconds);
// 23/136: an NPC event's swap window on one category of offers.
std::string OpenSwap(uint8_t Category);
// 63/1 is answered with 63/1 (1,700 seconds online); 63/2 with an 8/11 setting the award's flag and
// 63/2 (0, id); 63/3 with its costs taken (exchange 1: the five items of slot 8, 23/9; exchange 3:
// 500 money, 26/2), then 63/3 (0); 23/90 with the box used up (23/9), then 23/90 (0).
std::vector<std::string> AwardAnswer(const std::string& Request);
// One log line with the fields of 23/83, 23/90 and 63/x decoded.
std::string AwardLine(const std::string& Request);

void AddAwardSteps(GameServer& Server, std::function<void(const std::string&)> Log);
// "award <flag> <n> <seconds>" sends 23/130; "swap <category>" 23/136 with the category.
bool AwardCommand(const std::string& Line, std::vector<std::string>& Messages);

}  // namespace testserver
