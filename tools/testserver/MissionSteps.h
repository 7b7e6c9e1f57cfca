#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// What the walker gets at world entry: 24/6 with missions 10001 (slot 1, step 1) and 10002 (slot 2,
// step 2, goal counts 2, 0, 0), and 24/15 with dungeon 10003 solved once today.
std::vector<std::string> WalkerMissions();
// 24/18: the walker has just taken mission Id.
std::string MissionTaken(uint16_t Id);
// 24/1: mission Id joins the walker's list; 24/9: its clock of Minutes started at Start (days since
// 1899-12-30).
std::string MissionAdded(uint16_t Id);
std::string MissionClock(uint16_t Id, uint16_t Minutes, double Start);
// 23/6: two dungeon reset tokens (item 37) for the carried slots.
std::string ResetTokens();
// 24/3 (delete a mission) is answered with 24/4 for that mission; 23/77 (reset a dungeon's daily
// count) with 24/16 setting the dungeon's count to 0, then 23/57 byte 13. Nothing for other requests.
std::vector<std::string> MissionAnswer(const std::string& Request);

void AddMissionSteps(GameServer& Server);

}  // namespace testserver
