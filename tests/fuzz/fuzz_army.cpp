// The army manager's outside input: the family-39 membership, office and economy handlers over any
// payload, each starting from a full member table. The member count must stay within the table,
// the vice-leaders within their three places, the board's posts in their slots.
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

constexpr Handler kHandlers[] = {&M::ReceiveFoundResult,
                                 &M::ReceiveArmyInfo,
                                 &M::ReceiveInvitation,
                                 &M::ReceiveInviteResult,
                                 &M::ReceiveLeaveResult,
                                 &M::ReceiveArmyTags,
                                 &M::ReceiveDissolveResult,
                                 &M::ReceiveDissolveDate,
                                 &M::ReceiveViceOffer,
                                 &M::ReceiveLeaderOffer,
                                 &M::ReceiveLeaderOfferAnswer,
                                 &M::ReceiveArmyRename,
                                 &M::ReceiveNewMember,
                                 &M::ReceiveRecommendation,
                                 &M::ReceiveCamp,
                                 &M::ReceiveActionResult,
                                 &M::ReceiveResources,
                                 &M::ReceiveDonateResult,
                                 &M::ReceiveContribution,
                                 &M::ReceiveCommandDuty,
                                 &M::ReceiveSpareValue,
                                 &M::ReceiveBankWeapon,
                                 &M::ReceiveProductionState,
                                 &M::ReceiveProductionWork,
                                 &M::ReceiveFacilityLevel,
                                 &M::ReceivePolicy,
                                 &M::ReceiveAttribute,
                                 &M::ReceiveBuildProgress,
                                 &M::ReceiveBoardPost,
                                 &M::ReceiveBoardDelete,
                                 &M::ReceiveScale,
                                 &M::ReceiveSkillLevel,
                                 &M::ReceiveResearch,
                                 &M::ReceiveRelations,
                                 &M::ReceiveWarDeclaration,
                                 &M::ReceiveTroops,
                                 &M::ReceiveWeapons,
                                 &M::ReceiveSiegeReward};
constexpr size_t kCount = sizeof(kHandlers) / sizeof(kHandlers[0]);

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
  if (size < 2) return 0;
  M& m = *CY_OrganManage;
  FillTable(m);
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t pick = data[0] % (kCount + 2);
  if (pick < kCount) {
    (m.*kHandlers[pick])(payload);
  } else {
    int32_t id = 0;
    for (size_t i = 0; i < 4 && i < payload.size(); ++i)
      id |= int32_t(uint32_t(uint8_t(payload[i])) << (8 * i));
    if (pick == kCount) m.RemoveMember(id);
    if (pick == kCount + 1) {
      m.ReceiveViceAppointed(id);
      m.ReceiveViceDismissed(id);
    }
  }
  Check(m);
  return 0;
}
