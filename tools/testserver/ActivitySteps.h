#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's week (80/6): record 1 "Race" today (kind 1, level 1, its texts "Race"), record 2
// "Race" again today (kind 13), record 3 "Quiz" on the next day (kind 7). Today: 0 Sunday .. 6.
std::string WalkerActivities(uint8_t Today);
// The day of the week of the server time the test server sends (17).
uint8_t ServerWeekDay();
// 80/1 (join record N) is answered with the notice that N opens for entry (80/1 kind 5) and the
// entry (80/2 N); nothing for other requests.
std::vector<std::string> JoinAnswer(const std::string& Request);
// Leaving record N (80/4).
std::string LeaveActivity(uint16_t Record);
// 68/4 with the day of the sample festival (two pages).
std::string FestivalMessage();
// One line for a family-80 message the server sends.
std::string ActivityLine(const std::string& Message);

// After world entry the walker gets the week; a join is answered, and a minute later the walker
// leaves the activity again. Every 80/x sent is logged.
void AddActivitySteps(GameServer& Server, std::function<void(const std::string&)> Log);
// "festival": the 68/4 of the sample festival.
bool ActivityCommand(const std::string& Line, std::string& Message);

}  // namespace testserver
