#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The game master "keeper" (id 42, game-master kind 10) enters the world like the ordinary "walker"
// (1001); both get GmNameSearch after their world entry.
inline constexpr int32_t kKeeperId = 42;

// The name search both get after world entry: 16/14 with Keeper (42) and Walker (1001).
std::string GmNameSearch();
// One of each family-16 reply the GM form shows, and 199/4 and 199/6: 16/3 .. 16/31, among them a
// 16/5 whose second block inflates to 5,000 bytes (the form answers "請更新Client的錢莊規格").
std::vector<std::string> GmReplySamples(int32_t OwnId);
// The server's answer to a GM request: 16/100 with 16/28 code 0 (the text "gmreplies" with
// GmReplySamples instead, "fighttest" with a fight against the sample enemies), 16/34 with the text
// as a system notice (16/18), 26/1 with 26/1 (the amount added); 23/4 and family 24 get no answer
// (they are logged).
std::vector<std::string> GmAnswer(const std::string& Payload, int32_t OwnId);
void AddGmSteps(GameServer& Server, int32_t OwnId);

}  // namespace testserver
