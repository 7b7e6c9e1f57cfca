// Family 43 and 39/28: the army list, alliance questions, answers and departures.
#include <algorithm>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/ShortString.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// Returns an empty string for id 0, without WHumManage, or when the lookup finds nobody, so
// callers can append the result to a text without a check of their own.
std::string WorldName(int32_t PlayerId) {
  const TWorldPlayer* p = WHumManage && PlayerId != 0 ? WHumManage->WorldPlayerById(PlayerId) : nullptr;
  return p ? p->Name : std::string();
}

// Slot 0 counts as not found, and an id of 0 never reaches the lookup, so an army without a leader
// id is treated as offline.
bool LeaderOnline(int32_t LeaderId) {
  return WHumManage && LeaderId != 0 && WHumManage->FindWorldSlot(LeaderId) != 0;
}

}  // namespace

// Armies of the own alliance come first, and a higher Rank wins among the rest of the ties. With
// own alliance 7, an army of alliance 7 and rank 1 goes before one of alliance 3 and rank 9. While
// the own alliance is 0, Rank alone decides, so armies without an alliance are not grouped as
// partners.
bool TCY_OrganManage::CompareArmies(const TSe_OrgData& A, const TSe_OrgData& B) const {
  const uint32_t own = OwnOrgData.AllianceId;
  if (own != 0) {
    const bool a = A.AllianceId == own, b = B.AllianceId == own;
    if (a != b) return a;
  }
  return A.Rank > B.Rank;
}

void TCY_OrganManage::SortArmies() {
  // Armies that compare as equal keep the order they had before, so a repeated sort does not
  // shuffle them.
  std::stable_sort(Armies.begin(), Armies.end(),
                   [this](const TSe_OrgData& a, const TSe_OrgData& b) { return CompareArmies(a, b); });
}

void TCY_OrganManage::ReceiveAllianceQuestion(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint32_t asker = r.U32(2);
  if (r.Short("43/1")) return;
  // Stored before the dialog opens, because the three answer callbacks run later and
  // AnswerAlliance takes the army from here.
  PendingAllyArmy = asker;
  if (!DialogBox) return;
  DialogBox->SetSpeaker(nullptr, false, false);
  const TSe_OrgData* army = ArmyById(asker);
  DialogBox->ShowConfirmEx(
      B5("請問是否願意與") + (army ? army->ArmyName : std::string()) + B5("締結同盟"), 10000,
      [this] { AnswerAlliance(1); }, [this] { AnswerAlliance(2); }, [this] { AnswerAlliance(3); }, false,
      true);
}

// The answer goes out while the asking army is still listed and its leader is online; otherwise a
// notice is shown instead. Both paths end by clearing the pending army and the reply code, so an
// old question cannot be answered again.
void TCY_OrganManage::AnswerAlliance(uint8_t Answer) {
  const TSe_OrgData* army = ArmyById(PendingAllyArmy);
  if (army && LeaderOnline(army->LeaderId)) {
    ReplyCode = Answer;
    if (FConnect) {
      // The state must be filled before SedMsg, which is given nothing but the message numbers.
      FConnect->State.Army.Partner = PendingAllyArmy;
      FConnect->State.Army.Action = Answer;
      FConnect->SedMsg(43, 2);
    }
  } else {
    ShowNotice(B5("對方團長已離線"), 0);
  }
  PendingAllyArmy = 0;
  ReplyCode = 0;
}

void TCY_OrganManage::ReceiveAllianceAnswer(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  const uint32_t armyId = r.U32(3);
  if (r.Short("43/2")) return;
  const TSe_OrgData* army = ArmyById(armyId);
  // Armies does not hold the own army, which ReceiveArmyList puts in OwnOrgData, hence this second
  // look. The test for 0 keeps an empty OwnOrgData from matching.
  if (!army && OwnOrgData.ArmyId == armyId && armyId != 0) army = &OwnOrgData;
  std::string text = army ? army->ArmyName : std::string();
  text += " " + (army ? WorldName(army->LeaderId) : std::string()) + " ";
  static const char* const kResults[] = {"",       "同意同盟", "拒絕同盟",
                                         "無回應", "入盟失敗", "對方關閉同盟開關"};
  if (result >= 1 && result <= 5) text += B5(kResults[result]);
  if (result == 1) {
    // The alliance id follows the army id (3 + 4 = 7) and is read on consent alone, so it needs
    // its own length check. If it is missing, the method returns with no alliance changed and no
    // notice shown.
    const uint32_t alliance = r.U32(7);
    if (r.Short("43/2")) return;
    OwnOrgData.AllianceId = alliance;
    if (armyId != OwnOrgData.ArmyId) {
      for (TSe_OrgData& a : Armies)
        if (a.ArmyId == armyId) a.AllianceId = alliance;
      SortArmies();
    }
  }
  if (DialogBox) DialogBox->SetSpeaker(nullptr, false, false);
  ShowNotice(text, 6000);
}

void TCY_OrganManage::ReceiveAllianceBreak(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("43/3")) return;
  switch (result) {
    case 0: {
      // Saved before the own id is cleared, since the count and the loop below compare with it. If
      // we and one listed army hold alliance 5, that army would be left alone in it and is set to
      // 0 too; with two partners they both keep 5.
      const uint32_t own = OwnOrgData.AllianceId;
      const auto partners = std::count_if(Armies.begin(), Armies.end(),
                                          [own](const TSe_OrgData& a) { return a.AllianceId == own; });
      OwnOrgData.AllianceId = 0;
      if (partners == 1) {
        for (TSe_OrgData& a : Armies)
          if (a.AllianceId == own) a.AllianceId = 0;
        SortArmies();
      }
      ShowNotice(B5("同盟解散"), 5000);
      break;
    }
    case 1:
      ShowNotice(B5("並無同盟"), 5000);
      break;
    case 2:
      ShowNotice(B5("團長以外的無法使用此功能"), 5000);
      break;
    case 255:
      ShowNotice(B5("離開同盟遭遇例外錯誤"), 5000);
      break;
    default:
      break;
  }
}

// Rebuilds the list from scratch. The entry led by OfficerIds[1] becomes OwnOrgData and stays out
// of Armies, so the own leader must be known before this runs.
void TCY_OrganManage::ReceiveArmyList(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  Armies.clear();
  OwnOrgData = {};
  size_t at = 2;
  int dropped = 0;
  while (at < r.Size()) {
    TSe_OrgData a;
    a.AllianceId = r.U32(at);
    a.ArmyId = r.U32(at + 4);
    a.LeaderId = r.I32(at + 8);
    at += 12;
    std::string leader, name;
    // Names vary in length, so the start of the next entry is unknown once one fails. Reading
    // stops there, and the entries before it are kept.
    if (r.Failed() || !r.ReadName(at, leader) || !r.ReadName(at, name) || !r.Has(at, 1)) {
      ++dropped;
      break;
    }
    a.Rank = r.U8(at++);
    a.LeaderName = leader.empty() ? WorldName(a.LeaderId) : leader;
    a.ArmyName = CutShortString(name, 14);
    if (a.LeaderId == OfficerIds[1])
      OwnOrgData = a;
    else
      Armies.push_back(std::move(a));
  }
  if (dropped) Memo1.Add("43/4: the last army entry is cut short");
  SortArmies();
}

void TCY_OrganManage::ReceiveArmyLeftAlliance(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint32_t armyId = r.U32(2);
  if (r.Short("43/5")) return;
  for (TSe_OrgData& a : Armies)
    if (a.ArmyId == armyId) a.AllianceId = 0;
  SortArmies();
}

void TCY_OrganManage::ReceiveAllianceSwitch(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t value = r.U8(2);
  if (r.Short("39/28")) return;
  AllianceSwitch = value;
  ShowNotice(B5(value != 0 ? "同盟開關 已關閉" : "同盟開關 已開啟"), 4000);
}

void TCY_OrganManage::ShowAllianceRefusal(std::string_view Payload) {
  if (Payload.size() < 2) return;
  static const char* const kTexts[] = {"", "攻城戰期間無法與他人同盟", "攻城戰期間無法回應他人同盟",
                                       "攻城戰期間無法離開同盟"};
  const uint8_t reason = uint8_t(Payload[1]);
  if (reason >= 1 && reason <= 3) ShowNotice(B5(kTexts[reason]), 2000);
}
