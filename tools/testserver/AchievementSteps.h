#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// What the walker gets at world entry: 8/10 mode 1 with role counter 5 at 30 (the sample folder's
// achievements 1 and 2 reached, 3 at 30 of 40) and 8/11 with its second field 1 (judge again).
std::vector<std::string> WalkerAchievements();
// The "achievements" command: the feature switches with titles on (byte 25) and the walker's titles
// 1, 2 and 3 (89/2), the timed title 4 for a day and a half (89/11) and achievement 1 (89/1).
std::vector<std::string> WalkerTitles();
// 89/6 (claims) is answered per id with an 8/11 setting its DoneFlag and 89/255 (1, 0, id); 89/7
// (a reward) with an 8/11 setting its TakenFlag and 89/255 (2, 0, id); 89/1 (wear) with 89/3, 89/2
// (take off) with 89/7, 89/4 (delete) with 89/2 (id, 0); 89/5 for a crowd player (2001..2100) with
// the three parts of 89/13. Nothing for other requests.
std::vector<std::string> AchievementAnswer(const std::string& Request);

void AddAchievementSteps(GameServer& Server, std::function<void(const std::string&)> Log);
// True for the "achievements" command; Messages are what to send.
bool AchievementCommand(const std::string& Line, std::vector<std::string>& Messages);

}  // namespace testserver
