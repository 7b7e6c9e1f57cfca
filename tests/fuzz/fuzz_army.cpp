// The army manager's outside input: a family-39 payload (sub-code first) to the membership, office
// and economy handler of its sub-code, each starting from a full member table. The member count must stay
// within the table, the vice-leaders within their three places, the board's posts in their slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "army/CY_Organ.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "runtime/ClientGlobals.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"

namespace {

using M = TCY_OrganManage;
using Handler = void (M::*)(std::string_view);

// The family-39 handlers by sub-code, as the route table calls them.
struct Route {
  uint8_t Sub;
  Handler Call;
};
constexpr Route kRoutes[] = {{1, &M::ReceiveFoundResult},     {2, &M::ReceiveArmyInfo},
                             {3, &M::ReceiveInvitation},      {4, &M::ReceiveInviteResult},
                             {7, &M::ReceiveLeaveResult},     {9, &M::ReceiveArmyTags},
                             {10, &M::ReceiveDissolveResult}, {15, &M::ReceiveActionResult},
                             {16, &M::ReceiveDissolveDate},   {18, &M::ReceiveViceOffer},
                             {19, &M::ReceiveLeaderOffer},    {21, &M::ReceiveResources},
                             {22, &M::ReceiveDonateResult},   {23, &M::ReceiveContribution},
                             {24, &M::ReceiveCommandDuty},    {25, &M::ReceiveLeaderOfferAnswer},
                             {26, &M::ReceiveSpareValue},     {27, &M::ReceiveBankWeapon},
                             {33, &M::ReceiveArmyRename},     {50, &M::ReceiveProductionState},
                             {51, &M::ReceiveProductionWork}, {60, &M::ReceiveNewMember},
                             {61, &M::ReceiveFacilityLevel},  {68, &M::ReceivePolicy},
                             {69, &M::ReceiveAttribute},      {70, &M::ReceiveBuildProgress},
                             {71, &M::ReceiveBoardPost},      {72, &M::ReceiveBoardDelete},
                             {73, &M::ReceiveScale},          {75, &M::ReceiveSkillLevel},
                             {76, &M::ReceiveResearch},       {77, &M::ReceiveRelations},
                             {81, &M::ReceiveWarDeclaration}, {89, &M::ReceiveRecommendation},
                             {91, &M::ReceiveTroops},         {92, &M::ReceiveWeapons},
                             {94, &M::ReceiveCamp},           {96, &M::ReceiveSiegeReward}};

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->Name = "Me";
  WHumManage = std::make_unique<TWHumManage>();
  HumManage = std::make_unique<THumManage>();
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
}

// Every entry used: the leader, three vice-leaders and the rest members; the local player among them.
void FillTable(M& m) {
  for (int i = 1; i <= kOrgMembers; ++i) {
    rOrgMember& e = OrgMembers[size_t(i)];
    e = {};
    e.PlayerId = i == 10 ? 100 : 1000 + i;
    e.Duty = i == 1 ? 1 : i <= 4 ? 2 : 6;
    e.Name.Set("m" + std::to_string(i));
  }
  OrgMemberCount = kOrgMembers;
  m.OfficerIds = {0, 1001, 1002, 1003, 1004};
  m.ViceCount = 3;
}

void Check(const M& m) {
  if (OrgMemberCount < 0 || OrgMemberCount > kOrgMembers || m.ViceCount > 3) std::abort();
  for (int i = 1; i <= M::kBoardSlots; ++i)
    if (m.Board[size_t(i)].PosterId != 0 && m.Board[size_t(i)].Index != i) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  M& m = *CY_OrganManage;
  FillTable(m);
  // The input is a family-39 payload, sub-code first.
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  const uint8_t sub = data[0];
  for (const Route& r : kRoutes)
    if (r.Sub == sub) (m.*r.Call)(payload);
  int32_t id = 0;
  for (size_t i = 0; i < 4 && i + 1 < size; ++i) id |= int32_t(uint32_t(data[i + 1]) << (8 * i));
  if (sub == 6) m.RemoveMember(id);
  if (sub == 12) m.ReceiveViceAppointed(id);
  if (sub == 13) m.ReceiveViceDismissed(id);
  Check(m);
  return 0;
}
