/*
 * Reads the server's workshop answers by byte offset and hands them to the workshop windows that
 * exist, adding the notices the player sees. OnWorkshopDone keeps a batch going, since UnitDone
 * requests the next unit; the other handlers stop the work, report a refusal or open a window.
 */
#include "army/ArmyWorkshopReplies.h"

#include "army/ArmyPayload.h"
#include "army/ArmyWindowKit.h"
#include "army/CC_OrgMake.h"
#include "army/CC_OrgTakeOut.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"

namespace army_workshop {

namespace {

namespace ap = army_payload;

void NoticeAndLine(const char* Utf8) {
  const std::string text = B5(Utf8);
  army_kit::Notice(text);
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, text, 10);
}

bool Shown(const TSe_GrBasic* Window) {
  return Window && Window->Visible;
}

}  // namespace

void OnWorkshopDone(std::string_view Payload) {
  if (ap::U8(Payload, 3) != 1) return;
  const uint8_t unitClass = ap::U8(Payload, 1);
  if (unitClass == 2) {
    // The success text goes out before UnitDone, which may try the next unit at once and raise a
    // refusal notice of its own.
    NoticeAndLine("器械研發成功");
    if (CC_OrgMakeWeapon) CC_OrgMakeWeapon->UnitDone();
  } else if (unitClass == 1) {
    NoticeAndLine("徵兵成功");
    if (CC_OrgMakeArmy) CC_OrgMakeArmy->UnitDone();
  }
}

void OnWorkshopStopped(std::string_view Payload) {
  // Only a visible window is stopped, and the same two flags choose the text for reason 2. Reason
  // 1 has one text for both and is shown even when neither window is open.
  const bool weapons = Shown(CC_OrgMakeWeapon.get()), troops = Shown(CC_OrgMakeArmy.get());
  if (weapons) CC_OrgMakeWeapon->Stopped();
  if (troops) CC_OrgMakeArmy->Stopped();
  const uint8_t reason = ap::U8(Payload, 1);
  if (reason == 1) return NoticeAndLine("軍團資源不足");
  if (reason != 2) return;
  if (troops) NoticeAndLine("攻城戰已經開始，中止徵兵！");
  if (weapons) NoticeAndLine("攻城戰已經開始，中止研發！");
}

void OnTakeOutRefused(std::string_view Payload) {
  const uint8_t reason = ap::U8(Payload, 1);
  // Both windows get the reason, because the payload byte read here does not tell them apart;
  // Refused ignores it while its window is hidden.
  if (CC_OrgArmyTakeOut) CC_OrgArmyTakeOut->Refused(reason);
  if (CC_OrgWeaponTakeOut) CC_OrgWeaponTakeOut->Refused(reason);
}

void ShowWorkshop(std::string_view Payload) {
  switch (ap::U8(Payload, 1)) {
    case 1:
      if (CC_OrgMakeWeapon) CC_OrgMakeWeapon->Show();
      break;
    case 2:
      if (CC_OrgWeaponTakeOut) CC_OrgWeaponTakeOut->Show();
      break;
    case 3:
      if (CC_OrgMakeArmy) CC_OrgMakeArmy->Show();
      break;
    case 4:
      if (CC_OrgArmyTakeOut) CC_OrgArmyTakeOut->Show();
      break;
    default:
      break;
  }
}

}  // namespace army_workshop
