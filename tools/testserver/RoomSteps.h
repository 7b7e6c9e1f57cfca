#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The chat rooms the server keeps: "Tavern" (open, two members), "Traders" (locked with "1234",
// owner 2001) and "Full" (thirty members).
inline constexpr uint16_t kOpenRoom = 11, kLockedRoom = 12, kFullRoom = 13;
inline constexpr const char* kRoomPassword = "1234";

// The server's answer to a chat-room request: the list (82/4 → 82/2); a join (82/1) enters the
// room (82/8) and lists owner 2001 and the walker (82/4), or refuses with code 3 (wrong password)
// or 2 (full); a new room (82/5) gives code 4, 82/8 and the walker as owner; talk (82/3) and a
// whisper (82/6) come back as 82/3 and 82/5; a password change (82/8) gives code 8.
std::vector<std::string> RoomEcho(const std::string& Payload, int32_t OwnId, const std::string& OwnName);
// Command "rwhisper": 2001 whispers to the walker (82/5). False for another command.
bool RoomCommand(const std::string& Line, std::string& Message);

void AddRoomSteps(GameServer& Server, const WorldCharacter& Character);

}  // namespace testserver
