#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The server's side of the map events on the sample scenes: an NPC click (20/1) is answered with a
// talk result that names the clicked NPC, a bump or a zone (20/2, 20/3) with the second talk, the
// end of an event (20/6) with 20/8; a door (20/4 clicked, 20/8 walked in) with the door hand-over,
// a scene change to the map behind that door (1002 <-> 1001 <-> 1003, and across the ferry) and 20/8.
// A click on an NPC that serves (a shop, an inn...) is answered by Services instead when it gives
// something for the scene and role slot.
// The ferry: scene set 1005 ("渡口", its own event block) on two maps, the near bank 2005 and the far
// bank 2006, whose doors lead to each other. Account "ferryman" enters the world on the near bank.
constexpr uint16_t kFerryScene = 1005, kFerryBank = 2005, kFarBank = 2006;
WorldCharacter Ferryman();

using NpcServices = std::function<std::vector<std::string>(uint16_t Scene, uint16_t Slot)>;
void AddEventSteps(GameServer& Server, const WorldCharacter& Character,
                   std::function<void(const std::string&)> Log = {}, NpcServices Services = {});

// A result message 20/Sub: mode, kind, operand, sub-kind, value and reference.
std::string EventResult(uint8_t Sub, uint8_t Mode, uint8_t Kind, uint16_t Operand, uint8_t ResultSub,
                        int32_t Value, uint16_t Ref);
// The scene change (family 12) of a player to Scene at (X, Y) with a scene-settings record.
std::string SceneChange(int32_t Id, uint16_t Scene, uint16_t X, uint16_t Y, uint16_t SceneSet);

}  // namespace testserver
