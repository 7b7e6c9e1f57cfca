#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The sample folder's season pass: pass 7 in period 1; the points on counter 3001, the score track
// on 3002, the missions on 3003; level reward L's flags 7200 + L (free) and 7100 + L (bought),
// mission n's 7300 + n, the bought flag 7099.
constexpr uint32_t kPassId = 7;
constexpr uint16_t kPassPointsCounter = 3001, kPassScoreCounter = 3002, kPassMissionCounter = 3003;
constexpr uint16_t kPassBoughtFlag = 7099;

// What the walker's world entry (95/4 with 0) brings: 95/4 (7, period 1, action 0) and 8/10 with the
// pass points 150 (level 2 and half of level 3), the score 60 and the missions' counter 5.
std::vector<std::string> WalkerPass();
// The feature switch block 1/15 with bytes 1..19 and the pass switches 49 and 50 on.
std::string PassSwitches();
// 95/4 (1) is answered with 95/4 (7, 1, 1); 95/2 with an 8/11 setting the reward's flag and 95/2 (1);
// 95/3 with the mission's flag and 95/3 (1); 95/1 with the bought flag and 95/1 (1).
std::vector<std::string> PassAnswer(const std::string& Request);
// One line for the log: 95/x with its fields decoded.
std::string PassLine(const std::string& Request);

void AddPassSteps(GameServer& Server, std::function<void(const std::string&)> Log);
// "pass <code>" sends 95/255 with the code; "pass on" the switch block with the pass switches on.
bool PassCommand(const std::string& Line, std::vector<std::string>& Messages);

}  // namespace testserver
