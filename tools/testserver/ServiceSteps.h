#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class GameServer;

// The grove's market row (scene 1003): the role slots of its service NPCs.
inline constexpr uint16_t kServiceScene = 1003;
inline constexpr uint16_t kShopkeeper = 2, kGrocer = 3, kInnkeeper = 4, kTeacher = 5, kWorkbench = 6;

// What the server keeps of the walker for the NPC services.
struct ServiceState {
  int32_t Gold = 5000;
  // Carried slots 1..25: item and count, as the client fills them from 23/6.
  std::array<std::pair<uint16_t, uint16_t>, 26> Carried{};
  int32_t RestCost = 30;
  uint8_t RestAsks = 1;
  uint8_t LifeSkillKind = 1;
  uint8_t LifeSkillLevel = 5;
  uint8_t LifeSkillExp = 95;
  uint8_t MakeExp = 10;  // experience each made piece gives
  uint8_t Recipes = 3;   // the known recipes 1..8 as bits: 1 and 2
  bool Gathering = false;
};

// The sample gathering tool (伐木斧, tool kind 25001) the grove's gathering ground takes.
inline constexpr uint16_t kGatherTool = 42;

// The walker's money (26/4) as the state holds it.
std::string ServiceMoney(const ServiceState& State);
// The walker's life skill with its known recipes (48/1): kind 1 at the state's level, experience
// and recipes.
std::string ServiceLifeSkills(const ServiceState& State);
// The gathering tool arriving in the walker's bag (23/6), worn to 37 of its 50 uses.
inline constexpr uint8_t kGatherToolUses = 50, kGatherToolUsesLeft = 37;
std::string ServiceTool(ServiceState& State);
// Sundries the quick-sale filter sorts (碎布, class 73, sub-class 1): five arrive in the bag (23/6).
inline constexpr uint16_t kSundries = 46;
std::string ServiceSundries(ServiceState& State);
// The answer to a click on a role of the market row (20/1 of slot Slot in Scene): the shop's option
// menu (surface 1), the grocer's sell window (27/3 mode 0), the inn's cost question (31/2), the
// teacher's study window (48/5) or the workbench (48/12); nothing for other roles.
std::vector<std::string> ServiceClick(uint16_t Scene, uint16_t Slot, const ServiceState& State);
// The answers to the services' requests (family byte first): a purchase 27/1 (result 0, the gold
// taken with 26/2, the goods with 23/6), a sale 27/2 (result 0, 23/9 per sold slot, the gold with
// 26/1), the rest 31/1 (31/1 result 0, then 31/10), a study 48/1 (48/3 with the recipe), a making
// 48/11 (per piece 48/11 result 1 with the experience and 23/6 with the product), gathering 48/21
// (48/23 with 0: gathering runs) and its stop 48/22 (48/22 back).
std::vector<std::string> ServiceAnswer(const std::string& Request, ServiceState& State);
// The walker's life skills after world entry (after 1/1) and the requests above, all on State.
void AddServiceSteps(GameServer& Server, std::shared_ptr<ServiceState> State);

}  // namespace testserver
