#pragma once
#include <cstdint>
#include <string>

namespace testserver {

class GameServer;

// The switches the server keeps for the options window (33/2): PK, join and auto-reconnect.
std::string OptionSwitches(bool Pk, bool Join, uint8_t AutoReconnect);
// The server's closing message (family 0) with its reason code.
std::string ClosingMessage(uint8_t Reason);

// "drop" closes the client's line; "drop <reason>" sends the closing message with that reason
// first. False when the line is not such a command.
bool OptionCommand(GameServer& Server, const std::string& Line, std::string& Reply);

}  // namespace testserver
