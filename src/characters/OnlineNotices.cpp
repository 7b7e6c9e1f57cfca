// The figure registry's notices about the connection: online-time warnings (71/3), the move to
// another line of the server group (1/11) and a map NPC turned by the server (22/9).
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/LineMoveSeams.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/Se_SelectServer.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;

namespace {

constexpr uint32_t kWarningMs = 60000;
constexpr uint8_t kAnnouncements = 0;

const char* const kTiredText =
    "您已經進入疲勞遊戲時間，您的遊戲收益將降為正常值的50％，為了您的健康，請儘快下線休息，做適當身體活動，"
    "合理安排學習生活";
const char* const kUnhealthyText =
    "您已進入不健康遊戲時間，為了您的健康，請您立即下線休息。如不下線，您的身體將受到損害，您的收益已降為零，"
    "直到您的累計下線時間滿5小時後，才能恢復正常";

void Announce(const std::string& Text) {
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Player ? Player->Id : 0, Text, kAnnouncements);
}

void ShowWarning(const std::string& Text) {
  cs::Call(cs::HudHooks.MessageBox, Text, kWarningMs);
  Announce(Text);
}

// Null without the server window or while GroupIndex lies outside Groups; RevLineSwitch depends on
// that check.
const rServerGroup* CurrentGroup() {
  if (!Se_SelectServer) return nullptr;
  const int32_t g = Se_SelectServer->GroupIndex;
  if (g < 0 || g >= static_cast<int32_t>(Se_SelectServer->Groups.size())) return nullptr;
  return &Se_SelectServer->Groups[static_cast<size_t>(g)];
}

bool GroupHasAddress(const rServerGroup& Group, const std::string& Address) {
  for (int32_t i = 0; i < Group.ServerCount && i < rServerGroup::kMaxServers; ++i)
    if (Group.Servers[static_cast<size_t>(i)].Address == Address) return true;
  return false;
}

// The status panel's title: group name, "-", server name, then from the first "%" as many bytes
// as the 1-based position of "%E" plus one are cut (the load tag).
std::string ServerTitle(const rServerGroup& Group, const rServerEntry& Server) {
  std::string title = Group.GroupName + "-" + Server.Caption;
  const size_t percent = title.find('%');
  const size_t tag = title.find("%E");
  // The erase stops at the end of the string, so the count may overshoot: in "A-B%50%E" the tag is
  // at 6, up to 8 bytes go from position 3, and "A-B" remains.
  if (percent != std::string::npos && tag != std::string::npos) title.erase(percent, tag + 2);
  return title;
}

}  // namespace

void THumManage::RevOnlineTime(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t minutes = p.I32(2), second = p.I32(6);
  if (p.Short("71/3")) return;
  // RevLineSwitch sets SkipNext; the next notice then only clears it and changes neither the
  // stored times nor the warnings.
  if (OnlineTime.SkipNext) {
    OnlineTime.SkipNext = 0;
    return;
  }
  OnlineTime.Tick = cs::Ticks();
  OnlineTime.Received = 1;
  OnlineTime.Minutes = minutes;
  OnlineTime.Second = second;
  if (cs::Ask(cs::LineMoveHooks.OnlineNoticesSilenced, false)) return;
  const int32_t m = minutes;
  std::string text;
  // Cleared first so that a text left from an earlier notice cannot follow this one.
  OnlineTime.PendingWarning.clear();
  // The bands are not continuous: 75 minutes reports 1 hour and 150 reports 2, but 91 to 119, like
  // less than 60, falls through to the last branch and reports nothing.
  if ((m >= 60 && m <= 90) || (m >= 120 && m < 180)) {
    text = rtl::Format(B5("您累計在線時間已滿 %d 小時"), m / 60);
  } else if (m >= 180 && m < 210) {
    // At 195 minutes this reports 3 hours and queues the tired text as a second warning.
    text = rtl::Format(B5("您累計在線時間已滿 %d 小時，請您下線休息，做適當身體活動"), m / 60);
    OnlineTime.PendingWarning = B5(kTiredText);
  } else if (m >= 210 && m < 300) {
    text = B5(kTiredText);
  } else if (m >= 300) {
    text = B5(kUnhealthyText);
  } else {
    return;
  }
  // With no NoticeBox both warnings are issued at once. Otherwise the callback reads
  // PendingWarning when it runs, not now, so the member has to keep the text until then.
  if (OnlineTime.PendingWarning.empty() || !NoticeBox) {
    ShowWarning(text);
    if (!OnlineTime.PendingWarning.empty()) ShowWarning(OnlineTime.PendingWarning);
    return;
  }
  // The second warning follows once the first is gone.
  NoticeBox->ShowMessage(
      text, static_cast<int32_t>(kWarningMs), [this] { ShowWarning(OnlineTime.PendingWarning); }, false,
      false);
  // The first text did not pass through ShowWarning on this path, so its chat line is added here.
  Announce(text);
}

// Takes a 4-byte address and the 8-byte relog token, then either connects to the chosen line or
// returns to the login.
void THumManage::RevLineSwitch(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const std::string_view raw = p.From(2);
  if (raw.size() < 12) {
    Memo1.Add("1/11: " + std::to_string(p.Size()) + " bytes, too short");
    return;
  }
  std::string address;
  for (size_t i = 0; i < 4; ++i) address += (i ? "." : "") + std::to_string(uint8_t(raw[i]));
  // The token and flag are stored before the address is checked, so the refusal below has to take
  // the flag back.
  if (Player) {
    for (size_t i = 0; i < Player->RelogToken.size(); ++i) Player->RelogToken[i] = uint8_t(raw[4 + i]);
    Player->RelogFlag = 1;
  }
  OnlineTime.SkipNext = 1;

  // Only a server of the group the player logged into, on the chosen line, is connected to.
  const rServerGroup* group = CurrentGroup();
  const int32_t line = LineSwitchWindow ? LineSwitchWindow->ChosenLine : 0;
  const int32_t slot = group ? Se_SelectServer->FindServerOfLine(line) : -1;
  // A missing group gives slot -1, and the short circuit then keeps the null group from being
  // dereferenced.
  if (slot < 0 || !GroupHasAddress(*group, address)) {
    Memo1.Add("1/11: line " + std::to_string(line) + " at " + address +
              (slot < 0 ? " is not in the server list" : " is not an address of the server group") +
              "; back to login");
    if (Player) Player->RelogFlag = 0;
    cs::Call(cs::LineMoveHooks.ReturnToLogin);
    return;
  }
  Se_SelectServer->SetServerIndex(slot);
  cs::Call(cs::LineMoveHooks.SetServerTitle, ServerTitle(*group, group->Servers[static_cast<size_t>(slot)]));
  cs::Call(cs::LineMoveHooks.ConnectToLine, address);
}

// Directions 0..7 are facings, 8 turns the NPC toward the player and 9 away from it; larger values
// change nothing.
void THumManage::RevMapNpcFacing(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t number = p.U16(2);
  const uint8_t direction = p.U8(4);
  if (p.Short("22/9")) return;
  if (number < 1 || number > kMapNpcs) return;
  THuman* npc = MapNpcs[number];
  if (!npc) return;
  const uint8_t action = THuman::SpriteRowAction(npc->SpriteRow);
  if (direction <= 7) {
    npc->SpriteRow = static_cast<uint8_t>(action + direction);
  } else if (direction == 8 && Player) {
    npc->FaceToward(Player->MapX, Player->MapY);
  } else if (direction == 9 && Player) {
    const uint8_t toward = npc->DirectionTo(npc->MapX, npc->MapY, Player->MapX, Player->MapY);
    // Half a turn is four of the eight directions: toward 6 gives (6 + 4) % 8 = 2.
    npc->SpriteRow = static_cast<uint8_t>(action + (toward + 4) % 8);
  }
}
