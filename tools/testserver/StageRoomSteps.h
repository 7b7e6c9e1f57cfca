#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The account "challenger" (id 1008, level 120, not in a team) of the stage challenge.
constexpr int32_t kChallengerId = 1008;

// The crowd's players 2001..2005, who lead and fill the listed rooms, standing round a point: their
// records (family 3) and places (7). The challenger finds them there after his world entry.
constexpr int kRoomPlayers = 5;
std::vector<std::string> RoomPlayersAround(uint16_t Map, uint16_t X, uint16_t Y);

// The answers to one family-98 request (family byte first): 98/4 opens the window (98/4 result 1,
// follow-up 0); 98/14 lists three rooms of the stage (98/25: a full room, a locked room of 3 and an
// open room of 3, led by the crowd's players 2001..2003); 98/2 makes room 77 of stage 101 led by the
// challenger (98/24, 98/21 with the challenger alone, then 98/2 result 1); 98/12 starts (98/12 result 1);
// 98/3 with the password "0000" is refused (98/3 result 7); a join of room 72 or 73 (and a quick join,
// 98/13, of room 73) brings the room (98/24), its leader (2002 or 2003) in place 1, 2005 or 2004 in
// place 2 and the player in place 3 (98/21), then its success (result 1); the full room 71 refuses
// (result 8); 98/5 and 98/10 end the room (98/29 reason 3). Nothing for other requests.
std::vector<std::string> StageRoomAnswer(const std::string& Request, int32_t PlayerId = kChallengerId);
// A talk line of a stage (92/30 action 0) naming the driving player, or the bubble's end (action 1).
std::string BossTalk(int32_t DrivingId, uint16_t Stage, uint16_t TalkId);
std::string BossTalkEnd();
// "bosstalk": the sample's stage 7, line 1, driven by the challenger.
bool StageRoomCommand(const std::string& Line, std::string& Message);

// One line for a family-98 request, without the password bytes of 98/3.
std::string StageRoomLine(const std::string& Request);

// Registers the challenger as a world character and answers family 98; the talk's 92/30 is answered
// with the bubble's end. Every request is logged.
void AddStageRoomSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
