/*
 * Decodes the server's login replies and acts on them through the seams for windows, characters
 * and the shell. Register ties the handlers to route names on the connection's dispatcher, and the
 * handlers read their fields at fixed offsets behind the sub-code in byte 0. The connection's
 * LoginSent flag links them: the refusal routes clear it, and the accepted route passes it on, so
 * that a late acceptance does not start a login.
 */
#include "net/LoginReplies.h"

#include <array>

#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

using namespace reply_seams;

namespace {

using C = TPayloadCodec;

// Takes UTF-8 and converts it through B5 here, so callers pass the table texts as they are.
void ShowText(std::string_view utf8, uint32_t ms) {
  Call(MessageBox.ShowText, B5(utf8), ms);
}

}  // namespace

int32_t TLoginReplies::LockMinutes(int32_t ms) {
  // Rounded up; a lock that is already over (0 or less) reads as no minutes left.
  if (ms <= 0) return 0;
  // The sum is made in 64 bits because adding 59999 to a large int32_t would overflow. 60000 ms
  // gives 1 minute and 60001 ms gives 2.
  return static_cast<int32_t>((static_cast<int64_t>(ms) + 59999) / 60000);
}

void TLoginReplies::RevPlayerLeft(std::string_view payload) {
  const int32_t id = C::I32At(payload, 1);
  Call(Characters.RemoveWorldPlayer, id);
  // The ally list is refreshed only when the player who left led an ally and the list is on
  // screen.
  if (Ask(Army.IsAllyLeader, false, id) && Ask(Army.AllyListShown, false)) Call(Army.RefreshAllyList);
  const int slot = Ask(Characters.FindHumanSlot, 0, id);
  // Slot 0 means the player was not found. The world entry is already gone by then, so only the
  // party and figure steps are skipped.
  if (slot == 0 || !Ask(Characters.FigurePresent, false, slot)) return;
  Call(Characters.RemovePartyMember, id, 0);
  Call(Characters.FreePlayerFigure, slot);
}

void TLoginReplies::RevLoginRefused(std::string_view payload) {
  // A refusal that arrives while the player is in the world changes nothing on screen.
  if (Ask(Shell.InWorld, false)) return;
  static constexpr std::array<const char*, 3> kTexts{"無法連線中繼伺服器,請稍後再試", "帳號密碼不對",
                                                     "目的伺服器尚未連線,請稍後再試"};
  const uint8_t sub = C::ByteAt(payload, 0);
  // Keeps the table index within 0 to 2: sub-code 6 shows the second text.
  if (sub < 5 || sub > 7) return;
  Call(Login.ShowLoginWindow);
  Call(Login.ClearLoginFields);
  ShowText(kTexts[sub - 5], 2000);
}

void TLoginReplies::RevAccountLocked(std::string_view payload) {
  // Added below whatever the notice already holds.
  const int32_t minutes = LockMinutes(C::I32At(payload, 1));
  // The digits need no conversion and join the converted pieces directly. A lock of 90000 ms shows
  // 2 minutes.
  Call(Hud.AddNoticeLine, B5("此帳號目前被鎖住") + std::to_string(minutes) + B5("分"));
  Call(Hud.SetNoticeButtons, true, true);
  Call(Hud.ShowNotice);
}

void TLoginReplies::RevLoginAccepted(std::string_view payload, bool Sent) {
  Call(Characters.SetLocalPlayerId, C::I32At(payload, 1));
  const size_t length = C::ByteAt(payload, 5);
  // substr throws when its start lies past the end, so the start is capped at the payload's size;
  // substr itself shortens a length that reaches too far.
  const std::string account(payload.substr(std::min<size_t>(6, payload.size()), length));
  const std::string typed = Ask(Login.AccountText, std::string());
  // Upper-casing both sides makes the comparison ignore letter case.
  if (rtl::AnsiUpperCase(account) == rtl::AnsiUpperCase(typed)) {
    // Only a login that was sent, and not refused since, can be accepted: after a refusal the
    // account box may still name the last account.
    if (Sent && !typed.empty()) Call(Shell.AcceptLogin);
    return;
  }
  // The server logged in another account than the one typed: back to the server list.
  Call(Shell.SetInWorld, true);
  Call(Shell.ResetClientToLogin, 0);
  Call(Login.ShowServerList);
}

void TLoginReplies::RevOpeningMovie() {
  Call(Shell.SetMovieState, uint8_t{3});
  Call(Map.PlayOpeningMovie, std::string("1000104.ctn"));
  Call(Hud.SetEmoteSlot, 0, 25);
  Call(Hud.SetInputBarMovieFlag);
}

void TLoginReplies::RevSafeLock(std::string_view payload) {
  // Skips the sub-code byte; the cap keeps an empty payload from making substr throw.
  Call(Shell.SetSafeLock,
       static_cast<uint8_t>(C::ReadBool(payload.substr(std::min<size_t>(1, payload.size())))));
}

bool TLoginReplies::RevPasswordRefused(std::string_view payload) {
  // Only the value 1 is a refusal. For others the result is false and Register's lambda leaves
  // LoginSent alone.
  if (C::ByteAt(payload, 1) != 1) return false;
  ShowText("登入密碼錯誤", 1500);
  Call(Login.ClearLoginFields);
  Call(Login.ShowLoginWindow);
  return true;
}

void TLoginReplies::RevNameCheck(std::string_view payload) {
  struct Text {
    const char* utf8;
    uint32_t ms;
  };
  static constexpr std::array<Text, 4> kTexts{{{"此帳號已使用過", 2000},
                                               {"伺服器忙碌中，請選擇其他分流", 5000},
                                               {"名字重複使用，請重新取名！", 2000},
                                               {"輸入的名字含有不合法字眼", 2000}}};
  const uint8_t result = C::ByteAt(payload, 1);
  // Results from 4 up have no text and are dropped before they can index past the table.
  if (result >= kTexts.size()) return;
  ShowText(kTexts[result].utf8, kTexts[result].ms);
}

// The lambdas that touch LoginSent hold connect by reference, so it must outlive the routes.
void TLoginReplies::Register(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("inline 1/1", [](const TRouteCall& call) { RevPlayerLeft(call.Text); });
  for (const char* name : {"inline 1/5", "inline 1/6", "inline 1/7"}) {
    routes.Register(name, [&connect](const TRouteCall& call) {
      // Cleared before the handler runs, so it falls even when RevLoginRefused returns early.
      connect.LoginSent = false;
      RevLoginRefused(call.Text);
    });
  }
  routes.Register("inline 1/8", [&connect](const TRouteCall& call) {
    connect.LoginSent = false;
    RevAccountLocked(call.Text);
  });
  // LoginSent is read when the reply arrives, not when the route is registered.
  routes.Register("inline 1/10",
                  [&connect](const TRouteCall& call) { RevLoginAccepted(call.Text, connect.LoginSent); });
  routes.Register("inline 1/12", [](const TRouteCall&) { RevOpeningMovie(); });
  routes.Register("inline 1/13", [](const TRouteCall& call) { RevSafeLock(call.Text); });
  routes.Register("inline 1/18", [](const TRouteCall&) { Call(Widgets.ShowSystemNotice); });
  routes.Register("inline 1/34", [](const TRouteCall&) { Call(MiniGames.ShowRenameWindow); });
  routes.Register("inline 1/37", [](const TRouteCall&) { Call(Hud.ShowRegisterNotice); });
  routes.Register("THumManage.RevPasswordRefused", [&connect](const TRouteCall& call) {
    if (RevPasswordRefused(call.Text)) connect.LoginSent = false;
  });
  routes.Register("THumManage.RevNameCheck", [](const TRouteCall& call) { RevNameCheck(call.Text); });
}
