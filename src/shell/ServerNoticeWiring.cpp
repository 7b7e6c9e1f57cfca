#include "shell/ServerNoticeWiring.h"

#include <string>

#include "characters/HumManage.h"
#include "characters/LineMoveSeams.h"
#include "characters/Player.h"
#include "characters/PlayerStateNotices.h"
#include "characters/WorldPlayerSeams.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LoginSeams.h"
#include "net/FConnect.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/ResetToLogin.h"

namespace cs = character_seams;

namespace {

template <class T>
void On(TDispatcher& routes, const char* name, void (T::*op)(std::string_view), std::unique_ptr<T>& owner) {
  routes.Register(name, [op, &owner](const TRouteCall& call) {
    if (owner) (owner.get()->*op)(call.Text);
  });
}

void ConnectToLine(const std::string& address) {
  if (LineSwitchWindow) LineSwitchWindow->Hide();
  ResetClientToLogin(0);
  if (!FCtrl) return;
  FCtrl->ServerAddress = address;
  if (FCtrl->Hooks.OpenGameSocket) {
    FCtrl->Hooks.OpenGameSocket(address, FCtrl->GamePort);
  } else if (MainGameLink) {
    MainGameLink->Open(address, FCtrl->GamePort);
  }
}

void WireStateNotices(TDispatcher& routes) {
  namespace pn = player_notices;
  using Handler = void (*)(TPlayer&, std::string_view);
  const std::pair<const char*, Handler> handlers[] = {
      {"TPlayer.OnSkillInsight", pn::OnSkillInsight},
      {"TPlayer.OnDoubleExpBlessing", pn::OnDoubleExpBlessing},
      {"TPlayer.OnExpiryOrVip", pn::OnExpiryOrVip},
      {"TPlayer.OnItemUsedLine", pn::OnItemUsedLine},
      {"TPlayer.SetVipUntil", pn::SetVipUntil},
      {"TPlayer.AnnounceBoss", pn::AnnounceBoss},
      {"TPlayer.OnQuestKillCount", pn::OnQuestKillCount},
      {"TPlayer.SetCityMoney", pn::SetCityMoney}};
  for (const auto& [name, handler] : handlers)
    routes.Register(name, [handler](const TRouteCall& call) {
      if (Player) handler(*Player, call.Text);
    });
  using Plain = void (*)(std::string_view);
  const std::pair<const char*, Plain> plain[] = {{"THumManage.SetWarScore", pn::SetWarScore},
                                                 {"THumManage.SetExpSlotState", pn::SetExpSlotState},
                                                 {"THumManage.SetPopInfoState", pn::SetPopInfoState}};
  for (const auto& [name, handler] : plain)
    routes.Register(name, [handler](const TRouteCall& call) { handler(call.Text); });
}

}  // namespace

void WireServerNotices(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  On(routes, "THumManage.RevOnlineTime", &THumManage::RevOnlineTime, HumManage);
  On(routes, "THumManage.RevLineSwitch", &THumManage::RevLineSwitch, HumManage);
  On(routes, "THumManage.RevMapNpcFacing", &THumManage::RevMapNpcFacing, HumManage);
  On(routes, "TPlayer.RevTeleportRefusal", &TPlayer::RevTeleportRefusal, Player);
  On(routes, "TPlayer.RevDeathPenaltyItem", &TPlayer::RevDeathPenaltyItem, Player);
  On(routes, "TPlayer.RevExpCoupon", &TPlayer::RevExpCoupon, Player);
  On(routes, "TPlayer.RevWedding", &TPlayer::RevWedding, Player);
  On(routes, "TPlayer.RevLovePoints", &TPlayer::RevLovePoints, Player);
  WireStateNotices(routes);
  cs::WorldPlayerHooks.ShowExpCouponNotice = [](std::string_view payload) {
    if (Player) Player->ShowExpCouponNotice(payload);
  };
  connect.Sources.TransferTicket = [] {
    return Player ? std::string(Player->RelogToken.begin(), Player->RelogToken.end()) : std::string(8, '\0');
  };
  auto& m = cs::LineMoveHooks;
  m.ConnectToLine = ConnectToLine;
  m.ReturnToLogin = [] { ResetClientToLogin(0); };
  m.SetServerTitle = [](const std::string& title) {
    if (LoginSeams.SetServerName) LoginSeams.SetServerName(title);
  };
}
