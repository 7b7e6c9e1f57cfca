/*
 * Connects server notices to the player, the character manager and the other windows that act on
 * them. Incoming calls run through routes registered by name, while the character code reaches the
 * map, friend list, army and login through hooks filled here. Routes and hooks test their global
 * targets when they run, not when they are wired, so WireServerNotices may be called before a
 * player exists. The connection is captured by reference and has to outlive the route that answers
 * the server's check.
 */
#include "shell/ServerNoticeWiring.h"

#include <string>

#include "army/CY_Organ.h"
#include "characters/HumManage.h"
#include "characters/LineMoveSeams.h"
#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "characters/PlayerStateNotices.h"
#include "characters/WorldPlayerSeams.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LoginSeams.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/UserFolder.h"
#include "social/MR_FriendForm.h"

namespace cs = character_seams;

namespace {

// Registers a member function as the route's handler. The owner is captured by reference, so it
// must be a global pointer, not a temporary one: the route then follows a replaced object and
// drops calls while there is none.
template <class T>
void On(TDispatcher& routes, const char* name, void (T::*op)(std::string_view), std::unique_ptr<T>& owner) {
  routes.Register(name, [op, &owner](const TRouteCall& call) {
    if (owner) (owner.get()->*op)(call.Text);
  });
}

// Moves the client to the server at address. The reset to login comes first, and only then is the
// new address stored and the connection opened, so the reset cannot act on the new connection.
void ConnectToLine(const std::string& address) {
  if (LineSwitchWindow) LineSwitchWindow->Hide();
  ResetClientToLogin(0);
  if (!FCtrl) return;
  FCtrl->ServerAddress = address;
  // A set OpenGameSocket hook takes precedence over MainGameLink. With neither present, the
  // address is stored but nothing is opened.
  if (FCtrl->Hooks.OpenGameSocket) {
    FCtrl->Hooks.OpenGameSocket(address, FCtrl->GamePort);
  } else if (MainGameLink) {
    MainGameLink->Open(address, FCtrl->GamePort);
  }
}

void WireStateNotices(TDispatcher& routes) {
  namespace pn = player_notices;
  using Handler = void (*)(TPlayer&, std::string_view);
  // These handlers take the player as a reference, so they may only run while one exists; the
  // lambda below makes that test for the whole table.
  const std::pair<const char*, Handler> handlers[] = {
      {"TPlayer.OnSkillInsight", pn::OnSkillInsight},
      {"TPlayer.OnDoubleExpBlessing", pn::OnDoubleExpBlessing},
      {"TPlayer.OnExpiryOrVip", pn::OnExpiryOrVip},
      {"TPlayer.OnItemUsedLine", pn::OnItemUsedLine},
      {"TPlayer.SetVipUntil", pn::SetVipUntil},
      {"TPlayer.AnnounceBoss", pn::AnnounceBoss},
      {"TPlayer.OnQuestKillCount", pn::OnQuestKillCount},
      {"TPlayer.SetCityMoney", pn::SetCityMoney},
      {"TPlayer.RevStallLicence", pn::RevStallLicence},
      {"TPlayer.OnEventBuffTable", pn::OnEventBuffTable},
      {"TPlayer.OnEventBlessing", pn::OnEventBlessing},
      {"TPlayer.OnOnlineTreasure", pn::OnOnlineTreasure},
      {"TPlayer.OnBattleTalk", pn::OnBattleTalk},
      {"TPlayer.RevAccountKind", pn::RevAccountKind},
      {"inline 19/6", pn::RevFallenGeneral},
      {"inline 24/18", pn::RevQuestTaken}};
  // The init-capture copies the function pointer into the lambda. The route therefore does not
  // depend on this local table, which is gone once the function returns.
  for (const auto& [name, handler] : handlers)
    routes.Register(name, [handler = handler](const TRouteCall& call) {
      if (Player) handler(*Player, call.Text);
    });
  using Plain = void (*)(std::string_view);
  // These handlers get no player, so they are called even while Player is null and have to cope
  // with that themselves.
  const std::pair<const char*, Plain> plain[] = {{"THumManage.SetWarScore", pn::SetWarScore},
                                                 {"THumManage.SetExpSlotState", pn::SetExpSlotState},
                                                 {"THumManage.SetPopInfoState", pn::SetPopInfoState},
                                                 {"THumManage.OnPlayerNameChanged", pn::OnPlayerNameChanged},
                                                 {"THumManage.OnTransformLooks", pn::OnTransformLooks},
                                                 {"THumManage.OnEmote118", pn::OnEmote118}};
  for (const auto& [name, handler] : plain)
    routes.Register(name, [handler = handler](const TRouteCall& call) { handler(call.Text); });
}

// A new name moves the player's folder only where the folder rules allow it.
void MovePlayerFolder(const std::string& name) {
  // Without a current folder there is nothing to move, and no memo line is written.
  if (!FCtrl || FCtrl->UserFolder.empty()) return;
  std::string why;
  // UserFolder changes only after a successful move, so on a refusal it still names the old
  // folder, and the reason goes to the memo.
  if (const auto moved = user_folder::Move(ProgramFolder(), FCtrl->UserFolder, name, why)) {
    FCtrl->UserFolder = *moved;
    return;
  }
  Memo1.Add("1/35: the player folder stays where it is: " + why);
}

void WireNoticeHooks() {
  // One rename notice can touch the folder, the friend list and the army list; each hook skips its
  // part when its target does not exist.
  auto& n = cs::NoticeHooks;
  n.MovePlayerFolder = MovePlayerFolder;
  n.RecheckZones = [] {
    if (EventManage) EventManage->RecheckZones();
  };
  n.RenameFriend = [](int32_t id, const std::string& name) {
    if (MR_FriendForm) MR_FriendForm->RenameFriend(id, name);
  };
  n.RenameArmyMember = [](int32_t id, const std::string& name) {
    if (CY_OrganManage) CY_OrganManage->RenameMember(id, name);
  };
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
  WireNoticeHooks();
  // The server's check is answered at once.
  routes.Register("TPlayer.RevCheck", [&connect](const TRouteCall&) {
    // Without a player no answer is sent.
    if (!Player) return;
    // SedMsg is given only the two message numbers, so the answer must be in the connection's
    // state before the call.
    connect.State.Player.TradeRequestValue = player_notices::CheckAnswer(*Player);
    connect.SedMsg(25, 41);
  });
  cs::WorldPlayerHooks.ShowExpCouponNotice = [](std::string_view payload) {
    if (Player) Player->ShowExpCouponNotice(payload);
  };
  connect.Sources.TransferTicket = [] {
    // The token is copied by its range, so a zero byte inside it does not cut it short. Without a
    // player the source still gives eight bytes instead of an empty text.
    return Player ? std::string(Player->RelogToken.begin(), Player->RelogToken.end()) : std::string(8, '\0');
  };
  auto& m = cs::LineMoveHooks;
  m.ConnectToLine = ConnectToLine;
  m.ReturnToLogin = [] { ResetClientToLogin(0); };
  // The login hook is tested at each call because it may not be set; the title is then dropped.
  m.SetServerTitle = [](const std::string& title) {
    if (LoginSeams.SetServerName) LoginSeams.SetServerName(title);
  };
}
