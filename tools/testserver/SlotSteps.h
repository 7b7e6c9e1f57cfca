#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The slot machine's prize: item 1 in board slot 5, put into carried slot 3.
constexpr uint16_t kSlotPrize = 1;
constexpr uint8_t kSlotPrizeBoardSlot = 5, kSlotPrizeCarriedSlot = 3;

// 84/5 is answered with 84/4, the board (84/1, entry n item n in board slot n, entry 1 in slot 5)
// and 84/6 (0); 84/4 with 84/6 raised by the count; 84/2 and 84/3 with 84/3 kind 1 and the result
// 84/2 (slot 5, the prize, count 1, grade 1, carried slot 3). The coins are counted per connection.
std::vector<std::string> SlotAnswer(const std::string& Request, uint16_t& Coins);
// One log line with the fields of 84/x decoded.
std::string SlotLine(const std::string& Request);

void AddSlotSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
