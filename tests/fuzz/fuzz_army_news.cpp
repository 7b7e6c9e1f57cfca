// The army's results, news and founding messages (39/62, 39/63, 39/85, 39/64, 39/65, 39/74, 39/11)
// over random payloads, through the routes the program wires, on a full member table with a war
// declaration and a known relation. The first byte picks the message. The response list keeps its
// ten entries with army names of at most 14 bytes, and the member table stays within its bounds.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "army/CY_Organ.h"
#include "army/MR_Form.h"
#include "army/MR_RespondForm.h"
#include "army/Se_ArmyCreateForm.h"
#include "army/Se_ChangeDeclareForm.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/ArmyCompanionWiring.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"

namespace {

constexpr uint8_t kSubs[] = {62, 63, 85, 64, 65, 74, 11};

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->Name = "Me";
  Player->Title = "Army";
  WHumManage = std::make_unique<TWHumManage>();
  HumManage = std::make_unique<THumManage>();
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
  MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
  MR_RespondForm = std::make_unique<TMR_RespondForm>();
  Se_ArmyCreateForm = std::make_unique<TSe_ArmyCreateForm>();
  Se_ChangeDeclareForm = std::make_unique<TSe_ChangeDeclareForm>();
}

void FillArmy(TCY_OrganManage& m) {
  for (int i = 1; i <= kOrgMembers; ++i) {
    rOrgMember& e = OrgMembers[size_t(i)];
    e = {};
    e.PlayerId = i == 10 ? 100 : i;
    e.Duty = i == 1 ? 1 : 6;
    e.Name.Set("m" + std::to_string(i));
  }
  OrgMemberCount = kOrgMembers;
  m.Relations = {{7, 2, 3, "Rival", "Boss"}};
  m.WarDeclaration = {1, 7, 2, 1, 3, "Rival"};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  FillArmy(*CY_OrganManage);
  if (TalkMsgForm->Messages().size() > 200) TalkMsgForm->ClearLog();
  // The connection and its route table once: building them is the slow part.
  static TFConnect& connect = []() -> TFConnect& {
    static TFConnect c;
    c.SendQueue = [](const std::string&) {};
    WireArmyCompanions(c);
    return c;
  }();
  std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  payload.insert(payload.begin(), char(kSubs[data[0] % std::size(kSubs)]));
  connect.Routes().Dispatch(39, payload);
  if (OrgMemberCount < 0 || OrgMemberCount > kOrgMembers) std::abort();
  for (const rRespondCandidate& c : MR_RespondForm->Candidates)
    if (c.ArmyName.size() > 14) std::abort();
  if (MR_RespondForm->Candidates[0].FounderId != 0) std::abort();
  return 0;
}
