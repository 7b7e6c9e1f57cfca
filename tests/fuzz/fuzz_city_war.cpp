// The city war, the army war and the alliances over any payload: the first byte picks the family
// (41, 43 or 39's war messages), the rest is the payload from the sub-code on. The strongholds
// stay within five and every army entry keeps its name within 14 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/OrganBattleManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "runtime/ClientGlobals.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "tables/CityInfo.h"

namespace {

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->ArmyId = 7;
  WHumManage = std::make_unique<TWHumManage>();
  HumManage = std::make_unique<THumManage>();
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
  CityManage = std::make_unique<TCityManage>();
  OrganBattleManage = std::make_unique<TOrganBattleManage>();
  for (int c = 1; c <= 5; ++c) {
    CityScenes[size_t(c)].CityName = "C" + std::to_string(c);
    CityScenes[size_t(c)].Places[1].Scene = uint16_t(1200 + c);
  }
}

void City(uint8_t sub, std::string_view p) {
  TCityManage& c = *CityManage;
  switch (sub) {
    case 4:
      c.ReceiveSiegeRecord(p);
      break;
    case 5:
      c.ReceiveCityStates(p);
      break;
    case 6:
      TCityManage::ReceiveCityRefusal(p);
      break;
    case 9:
      TCityManage::ReceiveSiegeBroadcast(p);
      break;
    case 10:
      TCityManage::ShowEngineBounty(p);
      break;
    case 11:
      TCityManage::ReceiveCityInfo(p);
      break;
    case 15:
      c.ShowCityOwners();
      break;
    case 51:
      TCityManage::ReceiveCityWarPlayers(p);
      break;
    case 53:
      TCityManage::ReceiveSiegeNews(p);
      break;
    case 55:
      c.ReceiveGateDurability(p);
      break;
    default:
      break;
  }
}

void Alliance(uint8_t sub, std::string_view p) {
  TCY_OrganManage& m = *CY_OrganManage;
  switch (sub) {
    case 1:
      m.ReceiveAllianceQuestion(p);
      break;
    case 2:
      m.ReceiveAllianceAnswer(p);
      break;
    case 3:
      m.ReceiveAllianceBreak(p);
      break;
    case 4:
      m.ReceiveArmyList(p);
      break;
    case 5:
      m.ReceiveArmyLeftAlliance(p);
      break;
    case 6:
      TCY_OrganManage::ShowAllianceRefusal(p);
      break;
    default:
      break;
  }
}

void War(uint8_t sub, std::string_view p) {
  TOrganBattleManage& b = *OrganBattleManage;
  switch (sub) {
    case 28:
      CY_OrganManage->ReceiveAllianceSwitch(p);
      break;
    case 79:
      b.ReceiveWarNews(p);
      break;
    case 80:
      b.ReceiveWarRecord(p);
      break;
    case 82:
      TOrganBattleManage::ReceiveWarRefusal(p);
      break;
    case 87:
      b.ReceiveHelpWarRecord(p);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 2) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t sub = data[1];
  switch (data[0] % 3) {
    case 0:
      City(sub, payload);
      break;
    case 1:
      Alliance(sub, payload);
      break;
    default:
      War(sub, payload);
      break;
  }
  if (OrganBattleManage->Strongholds > TOrganBattleManage::kStrongholds) std::abort();
  for (const TSe_OrgData& a : CY_OrganManage->Armies)
    if (a.ArmyName.size() > 14) std::abort();
  return 0;
}
