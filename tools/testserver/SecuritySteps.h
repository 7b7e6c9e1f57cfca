#pragma once
#include <string>

namespace testserver {

class GameServer;

// The trade security code's round trips: a new code (10/1) is kept and answered as set (10/3 kind
// 1); the old code (10/2) is checked against it (10/3 kind 3); the secondary code of the change
// (10/3) opens the new-code dialog again (10/1), that of turning off (10/4) turns it off and that
// of the third purpose (10/7) is verified (10/3 kinds 2 and 3); turning back on (10/5) answers
// 10/3 kind 2 with state 1; a closed window (10/6) is only logged.
void AddSecuritySteps(GameServer& server);

// The commands that open these windows on the client: "tradecode open" (10/1), "tradecode input
// <mode>" (10/2), "tradecode result <kind> [value]" (10/3) and "darkcode <mode>" (10/4). True when
// line is one of them: message is then what to send, or error says why there is none.
bool SecurityCommand(const std::string& line, std::string& message, std::string& error);

}  // namespace testserver
