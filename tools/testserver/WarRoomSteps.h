#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The account "warrior" (id 1009) of the war fields.
constexpr int32_t kWarriorId = 1009;
// The war the warrior's 92/2 makes, on battlefield 1 of the sample folder.
constexpr int32_t kWarId = 501;

// The room list's opening (92/9) and the war's end (92/10 result 3).
std::string WarRoomOpen();
std::string WarEnded();
// The answers to one family-92 request (family byte first) at the server time Now (days): 92/1 with
// 92/1 and a list of two wars (92/7: the warrior's on battlefield 1 and the crowd's first player's on
// battlefield 2); 92/2 with the warrior's entry as leader (side 1, place 1), the crowd's first
// player's record (family 3, "P2001") and both sides (92/3: that player on side 2); 92/3 with the start
// (92/10 result 1), the end time 90 minutes on (92/11) and the talk line 1 of the sample's stage 7 driven by
// the player (92/30). Nothing for other requests.
std::vector<std::string> WarRoomAnswer(const std::string& Request, double Now, int32_t PlayerId = kWarriorId);
// "warend": the war ends (92/10 result 3).
bool WarRoomCommand(const std::string& Line, std::string& Message);
// One line for a family-92 request.
std::string WarRoomLine(const std::string& Request);

// Registers the warrior as a world character who gets 92/9 after entering, answers 92/1..92/8 and
// logs them (92/30 is the stage talk's, tools/testserver/StageRoomSteps.h).
void AddWarRoomSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
