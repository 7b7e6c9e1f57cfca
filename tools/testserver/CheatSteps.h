#pragma once
#include <cstdint>
#include <string>

namespace testserver {

class GameServer;

// Auto-play's server side: after the first 17/0 of a login the client is told to load its settings
// (65/2); every 65/1 that starts auto-play is answered with the time left (65/4, 600 minutes).
void AddCheatSteps(GameServer& Server);
// 65/1: the server stops auto-play for a reason (1..10), with the killer's name for 1 and 2.
std::string CheatStop(uint8_t Reason, const std::string& Killer = {});
// 65/3: an item used (kind 1: id and count) or a reserve used (kind 4: 25 HP or 26 SP, amount).
std::string CheatItemUsed(uint16_t ItemId, uint8_t Count);
std::string CheatReserveUsed(uint8_t Which, int32_t Amount);

// Commands of the interactive server: "autostop reason [name]", "autouse item count" and
// "autoreserve 25|26 amount".
bool CheatCommand(const std::string& Line, std::string& Message, std::string& Error);

}  // namespace testserver
