#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The walker's army "測試軍團": five members (a leader, the walker as 副軍團長, a 護軍 and two
// members), the crowd's 2001 to 2004 among them.
inline constexpr int32_t kArmyLeader = 2002;

// What the walker gets at world entry: 1/15 with the ordinary switches on (the army's, byte 3, among
// them), the army record
// (39/2), its resources (39/21), a facility level (39/61) and an attribute (39/69).
std::vector<std::string> ArmyEntryMessages(int32_t OwnId, bool WithSwitch = true);
// The server's answer to an army request: 39/10 (a duty change) comes back as the army record with
// that member in the new duty; nothing for others.
std::vector<std::string> ArmyAnswer(const std::string& Payload, int32_t OwnId);
// Command "army invite": 2001 invites the walker into an army (39/3); false for another command.
bool ArmyCommand(const std::string& Line, std::string& Message, std::string& Error);

// At world entry (after 95/4, behind the steps already there) the army's messages; 39/10 answered.
void AddArmySteps(GameServer& Server, const WorldCharacter& Character);

}  // namespace testserver
