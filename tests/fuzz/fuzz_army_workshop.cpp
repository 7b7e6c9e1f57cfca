// The army workshop's and the purchase's messages (39/90, 39/56, 39/93, 39/95, 39/97, 39/98,
// 39/99) over random payloads, through the routes the program wires, with the windows shown or
// hidden as the first byte says (its low bits pick the message). A running unit's count never goes
// below zero, and the purchase's prices are what the payload held.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "army/CC_OrgMake.h"
#include "army/CC_OrgTakeOut.h"
#include "army/CY_Organ.h"
#include "army/JD_BuyOrgReSrcForm.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/ArmyEconomyWiring.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "widgets/CY_MsgFlash.h"

namespace {

constexpr uint8_t kSubs[] = {90, 56, 93, 95, 97, 98, 99};

void SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
  CY_OrganManage->Facilities = {0, 2, 2, 5, 7, 10, 1};
  CY_OrganManage->Resources = {0, 90000, 90000, 90000, 90000, 90000, 90000};
  CY_OrganManage->OwnDuty = kDutyLeader;
  CC_OrgMakeWeapon = std::make_unique<TCC_OrgMakeWeapon>();
  CC_OrgMakeArmy = std::make_unique<TCC_OrgMakeArmy>();
  CC_OrgWeaponTakeOut = std::make_unique<TCC_OrgWeaponTakeOut>();
  CC_OrgArmyTakeOut = std::make_unique<TCC_OrgArmyTakeOut>();
  JD_BuyOrgReSrcForm = std::make_unique<TJD_BuyOrgReSrcForm>();
}

void Shown(TSe_GrBasic& Window, bool On) {
  if (On && !Window.Visible) Window.Show();
  if (!On && Window.Visible) Window.Hide();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  // The connection and its route table once: building them is the slow part.
  static TFConnect& connect = []() -> TFConnect& {
    static TFConnect c;
    c.SendQueue = [](const std::string&) {};
    WireArmyEconomy(c);
    return c;
  }();
  const bool shown = (data[0] & 0x80) != 0;
  Shown(*CC_OrgMakeWeapon, shown);
  Shown(*CC_OrgMakeArmy, shown);
  Shown(*CC_OrgWeaponTakeOut, shown);
  Shown(*CC_OrgArmyTakeOut, shown);
  Shown(*JD_BuyOrgReSrcForm, shown);
  if (shown) CC_OrgMakeWeapon->StartBatch();
  if (TalkMsgForm->Messages().size() > 200) TalkMsgForm->ClearLog();
  MsgFlash->Clear();
  std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t sub = kSubs[(data[0] & 0x7F) % std::size(kSubs)];
  payload.insert(payload.begin(), char(sub));
  connect.Routes().Dispatch(39, payload);
  if (CC_OrgMakeWeapon->Remaining < 0 || CC_OrgMakeArmy->Remaining < 0) std::abort();
  if (sub == 97 && size >= 3 && JD_BuyOrgReSrcForm->Prices[1] != uint16_t(data[1] | data[2] << 8)) std::abort();
  return 0;
}
