#pragma once
#include <cstdint>
#include <initializer_list>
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
// The army's gold, grain, ore, wood, cloth and leather that 39/21 gives at entry.
inline constexpr int32_t kArmyResources[6] = {2500000, 40000, 30000, 20000, 10000, 5000};
// The other armies and the cities at world entry: 43/4 (the walker's army 501 allied with 503, the
// rival 502 led by crowd figure 2005), 41/5 (city 2 held by the rival) and the siege broadcasts
// 41/9 of kinds 2 and 15, and the relations (39/77: the rival hostile, 503 allied).
inline constexpr uint32_t kOwnArmy = 501, kRivalArmy = 502, kAllyArmy = 503;
std::vector<std::string> ArmyWorldMessages();
// 41/5 for cities 1..5: those in Held are Army's (named ArmyName, of camp Camp), the others nobody's.
std::string CityStates(std::initializer_list<uint8_t> Held, uint32_t Army, const std::string& ArmyName, uint8_t Camp);
// The emblems: 39/31 announces the walker's army's and the rival's at version 1; 39/32 carries both
// (a gold shield and a red one), the answer to the client's request 39/19.
std::string ArmyEmblemIndex();
std::string ArmyEmblems();
// The battlefield: 39/9 tags putting the walker and 2001..2003 in his army and 2004..2006 in the
// rival's.
std::string ArmyWarTags(int32_t OwnId);
// The battlefield's five posts (41/52): 1, 2 and 4 held by the walker's army, 3 and 5 by the rival,
// each with the look of NPC kPostLookNpc (the sample folder's arrow post); FirstTaken: the rival has
// taken post 1.
inline constexpr int32_t kPostLookNpc = 102;
std::string BattlePosts(bool FirstTaken = false);
// The server's answer to an army request: 39/10 (a duty change) comes back as the army record with
// that member in the new duty; 39/57 (a facility action) as 39/70 and 39/61, 39/58 (the policies)
// as six 39/68, 39/62 (research) as 39/76, 39/59 (a board post) as 39/71 by the walker, 39/60 as
// 39/72, 39/65 (hostility) as the relations (39/77) with that army hostile, 39/18 (an emblem
// upload) as the army's own emblem (39/30) at the next version; nothing for others.
std::vector<std::string> ArmyAnswer(const std::string& Payload, int32_t OwnId);
// Command "army invite": 2001 invites the walker into an army (39/3); "army ally" (or "ally"): the
// rival asks for an alliance (43/1); "army war": the walker's army defends against the rival
// (39/80); "army warscene" (or "warscene"): that record, then the walker moved to the battlefield
// 47103 with the crowd's 2001..2006 tagged into both armies and the five posts; "army leavewar":
// the walker back on the large field 1002; false for another command.
inline constexpr uint16_t kWarScene = 47103;
bool ArmyCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                 std::string& Error);

// At world entry (after 95/4, behind the steps already there) the army's messages; 39/10 answered,
// and an alliance answer (43/2) accepted with alliance 2.
void AddArmySteps(GameServer& Server, const WorldCharacter& Character);

}  // namespace testserver
