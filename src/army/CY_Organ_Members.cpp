// Family 39: founding, joining, leaving and dissolving, the member table and the offices.

#include "army/ArmySeams.h"
#include "army/ArmyText.h"
#include "army/CY_Organ.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

namespace as = army_seams;

// Gives 0 without a Player, so a match with this id must also test that the id is not 0.
int32_t OwnId() {
  return Player ? Player->Id : 0;
}

// Finds the figure for a player id. Slot 0 means not found, and the result can also be null for a
// valid slot that holds no figure.
TPlayers* FigureOf(int32_t Id) {
  if (!HumManage || Id == 0) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  return slot > 0 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
}

void Notice(const char* Utf8, int Ms) {
  ShowNotice(B5(Utf8), Ms);
}

// The banner picture of a camp flag 0..4, -1 for others.
int32_t FlagPicture(uint8_t Flag) {
  static const char* const kBanners[] = {"Han", "Wei", "Shu", "Wu", "Jin"};
  // The check on Flag protects the array access below, as the value comes straight from a message.
  // Flag 2, for example, selects "Shu".
  if (Flag > 4 || !Se_CachePicDB) return -1;
  return Se_CachePicDB->FindPicture(kBanners[Flag]);
}

// Every other player figure of the local player's army gets no emblem.
void ClearArmyEmblems() {
  if (!HumManage || !Player) return;
  for (auto& f : HumManage->Players)
    if (f && f->Id != 0 && f->ArmyId == Player->ArmyId) f->TitleIcon = -1;
}

}  // namespace

// Reads one member record and moves At past it on success alone. After the id and the name come 22
// fixed bytes, or 30 with the 8-byte offline date. The length is checked before the fixed fields
// are read, so a false result means Out is not complete and must not be stored.
bool TCY_OrganManage::ReadMember(TWorldPayload& r, size_t& At, bool WithOfflineTime, rOrgMember& Out) {
  Out = {};
  Out.PlayerId = r.I32(At);
  size_t at = At + 4;
  std::string name;
  if (r.Failed() || !r.ReadName(at, name) || !r.Has(at, WithOfflineTime ? 30 : 22)) return false;
  Out.Name.Set(name);
  Out.Job = r.U8(at);
  Out.Level = r.U16(at + 1);
  Out.BodySet = r.U8(at + 3);
  Out.HairId = r.U8(at + 4);
  Out.FaceId = r.U8(at + 5);
  Out.DyeCode1 = r.I32(at + 6);
  Out.DyeCode2 = r.I32(at + 10);
  Out.Duty = r.U8(at + 14);
  Out.Contribution = r.I32(at + 15);
  Out.Presence = r.U8(at + 19);
  Out.Line = r.U16(at + 20);
  if (WithOfflineTime) Out.OfflineSince = r.Date(at + 22);
  At = at + (WithOfflineTime ? 30 : 22);
  return true;
}

// Returns true only when the record took a free slot, which ReceiveNewMember uses to decide
// whether the member count grows. A known id has its record replaced and its look refreshed, and
// gives false.
bool TCY_OrganManage::StoreMember(const rOrgMember& Record) {
  if (Record.PlayerId == 0) return false;
  if (const int32_t i = MemberIndexOf(Record.PlayerId)) {
    OrgMembers[size_t(i)] = Record;
    RefreshMemberLook(Record.PlayerId);
    return false;
  }
  for (int i = 1; i <= kOrgMembers; ++i)
    if (OrgMembers[size_t(i)].PlayerId == 0) {
      OrgMembers[size_t(i)] = Record;
      return true;
    }
  return false;  // a full table drops the record
}

// Frees a vice-leader's seat and closes the gap. With A, B, C in seats 2 to 4, dropping A leaves
// B, C, 0. The leader's seat 1 is never touched, and an id that holds no seat changes nothing.
void TCY_OrganManage::DropOfficer(int32_t PlayerId) {
  for (int k = 2; k <= 4; ++k) {
    if (PlayerId == 0 || OfficerIds[size_t(k)] != PlayerId) continue;
    for (int j = k; j < 4; ++j) OfficerIds[size_t(j)] = OfficerIds[size_t(j + 1)];
    OfficerIds[4] = 0;
    if (ViceCount > 0) --ViceCount;
    return;
  }
}

void TCY_OrganManage::ReceiveFoundResult(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("39/1")) return;
  if (result == 0) {
    if (Player) Player->ArmyLeaderId = OwnId();
    OfficerIds[1] = OwnId();
    OrgMemberCount = 4;
    if (Window) Window->ShowWindow();
    // The name has to be fetched before the next call clears the founding form.
    ArmyName = as::Ask(as::WindowHooks.FoundingName, std::string());
    as::Run(as::WindowHooks.ClearFoundingName);
    as::Run(as::WindowHooks.SetCharterEditorText, CharterHelp());
    return;
  }
  static const std::pair<uint8_t, const char*> kTexts[] = {
      {1, "團名不合法而失敗"}, {2, "沒有創團資格而失敗"},   {3, "重複創團而失敗"},
      {4, "軍團飽和而失敗"},   {5, "與其他團名重複而失敗"}, {255, "不明原因而失敗"}};
  // Codes missing from the table end without a notice.
  for (const auto& [code, text] : kTexts)
    if (code == result) return Notice(text, 6000);
}

// Takes over the army's header and then its member records. The header is read in full and checked
// before anything is stored, so a cut message changes nothing; a cut in the member records keeps
// the members read up to there.
void TCY_OrganManage::ReceiveArmyInfo(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  std::string name, charter;
  if (!r.ReadName(at, name) || !r.ReadName(at, charter)) return void(r.Short("39/2"));
  const double founded = r.Date(at);
  const uint8_t scale = r.U8(at + 8);
  const uint8_t allianceSwitch = r.U8(at + 9);
  const double dissolve = r.Date(at + 10);
  const uint8_t count = r.U8(at + 18);
  if (r.Short("39/2")) return;
  // The fixed part after the two names has 19 bytes: two 8-byte dates, the scale, the alliance
  // switch and the count.
  at += 19;
  ArmyName = name;
  if (Player) Player->Title = name;
  Charter = charter;
  if (Window) Window->SetCharterText(charter.empty() ? CharterHelp() : charter);
  FoundedAt = founded;
  Scale = scale;
  AllianceSwitch = allianceSwitch;
  DissolveDate = dissolve;
  OrgMemberCount = std::min<int32_t>(count, kOrgMembers);
  // The vice seats are filled again from the duties below, so they must be empty first or old
  // holders would remain.
  ViceCount = 0;
  OfficerIds[2] = OfficerIds[3] = OfficerIds[4] = 0;
  for (int k = 0; k < count; ++k) {
    rOrgMember m;
    if (!ReadMember(r, at, true, m)) {
      // With a count of 5 and a failure at k = 3, this reports 2 records: the broken one and the
      // one after it.
      Memo1.Add("39/2: " + std::to_string(count - k) + " member records run past the end of the message");
      break;
    }
    StoreMember(m);
    if (m.Duty == kDutyLeader) {
      if (Player) Player->ArmyLeaderId = m.PlayerId;
      OfficerIds[1] = m.PlayerId;
    }
    // ViceCount is both the counter and the offset to the next seat: the first vice-leader goes to
    // seat 2, the third to seat 4. The limit of 3 keeps the index inside the vice seats.
    if (m.Duty == kDutyVice && ViceCount < 3) OfficerIds[size_t(2 + ViceCount++)] = m.PlayerId;
    if (m.PlayerId == OwnId() && m.PlayerId != 0) OwnDuty = m.Duty;
  }
  SortMembers();
  RefreshShownPage();
}

// Remembers the inviter and asks the player. If invitations are switched off or the question box
// does not exist, answer 2 is sent at once, the same as a refusal in the box. An inviter without a
// figure in view gets no dialog.
void TCY_OrganManage::ReceiveInvitation(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t inviter = r.I32(2);
  if (r.Short("39/3")) return;
  TargetId = inviter;
  const TPlayers* figure = FigureOf(inviter);
  if (!figure) return;
  if (!as::Ask(as::ShellHooks.AskArmyInvitations, true) || !TeamQuestionBox) return SendAnswer(3, 2);
  THumanLook look(0);
  ReadLook(*figure, look);
  TeamQuestionBox->SetHuman(look);
  TeamQuestionBox->ShowTimed(
      B5("請你加入我的軍團吧"), 30000, [this] { SendAnswer(3, 1); }, [this] { SendAnswer(3, 2); },
      [this] { SendAnswer(3, 3); });
}

void TCY_OrganManage::ReceiveInviteResult(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("39/4")) return;
  static const char* const kTexts[] = {"", "同意加入軍團", "拒絕加入軍團", "無回應", "邀請失敗"};
  // The bytes from offset 3 to the end are put in front of the result text.
  if (result >= 1 && result <= 4) ShowNotice(std::string(r.From(3)) + B5(kTexts[result]), 1200);
}

void TCY_OrganManage::RemoveMember(int32_t PlayerId) {
  if (PlayerId == 0) return;
  const int32_t last = std::min<int32_t>(OrgMemberCount, kOrgMembers);
  for (int i = 1; i <= last; ++i) {
    if (OrgMembers[size_t(i)].PlayerId != PlayerId) continue;
    // Shown before the entries move, because the next line overwrites this slot and the name with
    // it.
    ShowNotice(B5("玩家 ") + OrgMembers[size_t(i)].Name.Str() + B5("退出團員名單"), 2000);
    // Moves the later members up by one. With 5 members and number 2 leaving, 3 to 5 move to 2 to
    // 4 and slot 5 is emptied.
    for (int j = i; j < last; ++j) OrgMembers[size_t(j)] = OrgMembers[size_t(j + 1)];
    OrgMembers[size_t(last)] = {};
    --OrgMemberCount;
    DropOfficer(PlayerId);
    return;
  }
}

// A result of 0 confirms that somebody has left. For the local player all army state is reset and
// the window closed; for another member just that entry goes. Other results explain why leaving
// failed.
void TCY_OrganManage::ReceiveLeaveResult(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  const int32_t id = r.I32(3);
  if (r.Short("39/7")) return;
  if (result == 0) {
    if (id == OwnId() && id != 0) {
      Notice("你已離開軍團", 1200);
      if (Player) {
        Player->ArmyLeaderId = 0;
        Player->TitleIcon = -1;
      }
      Reset();
      if (Window) Window->HideWindow();
    } else if (const int32_t i = MemberIndexOf(id)) {
      // Copied out before the slot is cleared, since the chat line still needs the name.
      const std::string name = OrgMembers[size_t(i)].Name.Str();
      OrgMembers[size_t(i)] = {};
      --OrgMemberCount;
      if (TalkMsgForm) TalkMsgForm->AddChatLine(0, name + B5("離開軍團"), 3);
      if (TPlayers* f = FigureOf(id)) f->TitleIcon = -1;
      SortMembers();
      RefreshShownPage();
    }
    // A recommendation for the player who left no longer applies, so its id, time and pending mark
    // are cleared along with what the window shows.
    if (id != 0 && id == RecommendId) {
      RecommendId = 0;
      RecommendTime = 0;
      RecommendPending = 0;
      if (Window) Window->ClearRecommendShown();
      RefreshShownPage();
    }
    return;
  }
  static const std::pair<uint8_t, const char*> kTexts[] = {
      {1, "不在軍團中"}, {2, "軍團長不可離開"}, {3, "權限不足"}, {255, "其他理由"}};
  for (const auto& [code, text] : kTexts)
    if (code == result) return Notice(text, 1200);
}

// Reads army tags until the message ends and applies them to the local player or to figures in
// view. Ids that match neither are passed over, but their bytes are still read so that the next
// tag is found.
void TCY_OrganManage::ReceiveArmyTags(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  while (at + 1 < r.Size()) {
    const int32_t id = r.I32(at);
    const uint32_t army = r.U32(at + 4);
    size_t name = at + 8;
    std::string armyName;
    if (r.Failed() || !r.ReadName(name, armyName) || !r.Has(name, 1)) {
      Memo1.Add("39/9: an army tag runs past the end of the message");
      break;
    }
    const uint8_t flag = r.U8(name);
    at = name + 1;
    // An id that is not 0 and equals OwnId() proves that Player exists, so the lines below use it
    // without another check.
    if (id == OwnId() && id != 0) {
      Player->Title = armyName;
      Player->ArmyId = int32_t(army);
      Player->CityCamp = flag;
      Player->EmblemPicture = FlagPicture(flag);
      ArmyName = armyName;
    } else if (TPlayers* f = FigureOf(id)) {
      f->Title = armyName;
      f->ArmyId = int32_t(army);
      f->CityCamp = flag;
      f->EmblemPicture = FlagPicture(flag);
      // An empty army name means the figure has no army, so its emblem is removed here.
      if (armyName.empty()) f->TitleIcon = -1;
    }
  }
  // The army ids may have changed above, so the icon positions are worked out once for all figures
  // after the loop.
  RefreshEnsignIndices();
}

void TCY_OrganManage::ReceiveDissolveResult(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  if (r.Short("39/10")) return;
  if (result == 0) {
    Notice("軍團已解散", 1200);
    // Finds the figures through Player->ArmyId, so it runs before Reset and the rest of the
    // cleanup.
    ClearArmyEmblems();
    if (Player) {
      Player->TitleIcon = -1;
      Player->ArmyLeaderId = 0;
      Player->Title.clear();
    }
    Reset();
    if (Window) Window->HideWindow();
    return;
  }
  static const std::pair<uint8_t, const char*> kTexts[] = {
      {1, "不在軍團中"}, {2, "軍團長不可離開"}, {3, "不是軍團長"}, {255, "其他理由"}};
  for (const auto& [code, text] : kTexts)
    if (code == result) return Notice(text, 1200);
}

// Gives the player the first free seat from 2 to 4 and moves the entry up behind the leading
// officers. With all three seats taken nothing changes, not even the count.
void TCY_OrganManage::ReceiveViceAppointed(int32_t PlayerId) {
  int slot = 0;
  for (int k = 2; k <= 4 && slot == 0; ++k)
    if (OfficerIds[size_t(k)] == 0) slot = k;
  if (slot == 0 || PlayerId == 0) return;
  OfficerIds[size_t(slot)] = PlayerId;
  ++ViceCount;
  const int32_t from = MemberIndexOf(PlayerId);
  if (from == 0) return;
  // Right behind the other vice-leaders: the leader's entry and theirs stay in front.
  int place = 1;
  while (place < kOrgMembers &&
         (OrgMembers[size_t(place)].Duty == kDutyLeader || OrgMembers[size_t(place)].Duty == kDutyVice) &&
         place != from)
    ++place;
  // An entry that already stands far enough in front is not moved.
  if (place >= from) return;
  const rOrgMember moved = OrgMembers[size_t(from)];
  // Makes room by shifting from the back. For a member at 5 and place 3, entry 4 goes to 5 and 3
  // to 4, then the saved copy goes to 3.
  for (int j = from; j > place; --j) OrgMembers[size_t(j)] = OrgMembers[size_t(j - 1)];
  OrgMembers[size_t(place)] = moved;
}

// Takes the seat back and moves the member behind the last occupied entry. An id that holds no
// vice seat is ignored, so a repeated message does not reorder the table.
void TCY_OrganManage::ReceiveViceDismissed(int32_t PlayerId) {
  bool held = false;
  for (int k = 2; k <= 4; ++k) held = held || (PlayerId != 0 && OfficerIds[size_t(k)] == PlayerId);
  if (!held) return;
  DropOfficer(PlayerId);
  const int32_t from = MemberIndexOf(PlayerId);
  if (from == 0) return;
  int last = from;
  while (last < kOrgMembers && OrgMembers[size_t(last + 1)].PlayerId != 0) ++last;
  const rOrgMember moved = OrgMembers[size_t(from)];
  // Closes the gap first: for a member at 2 with 6 entries, 3 to 6 move to 2 to 5, and the saved
  // copy goes to 6.
  for (int j = from; j < last; ++j) OrgMembers[size_t(j)] = OrgMembers[size_t(j + 1)];
  OrgMembers[size_t(last)] = moved;
}

void TCY_OrganManage::ReceiveDissolveDate(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const double date = r.Date(2);
  if (r.Short("39/16")) return;
  DissolveDate = date;
  if (!TalkMsgForm) return;
  // A date of 0 means that no dissolution is set, and the chat says so; any other date brings the
  // warning.
  if (date != 0)
    ShowDissolveWarning();
  else
    TalkMsgForm->AddChatLine(0, B5("您的軍團團員人數滿十人將不會自動解散"), 0);
}

void TCY_OrganManage::ReceiveCharterCleared() {
  if (Window) Window->SetCharterText(CharterHelp());
}

void TCY_OrganManage::ReceiveViceOffer(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  if (r.Short("39/18")) return;
  const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  if (!p || id == 0) return;
  // Set before the dialog is opened, so the player's id is in place when one of the callbacks
  // sends the answer.
  TargetId = id;
  if (!DialogBox) return;
  DialogBox->ShowConfirmEx(
      p->Name + B5("邀請你擔任副軍團長?"), 5000, [this] { SendAnswer(14, 1); }, [this] { SendAnswer(14, 2); },
      [this] { SendAnswer(14, 3); }, false, false);
}

void TCY_OrganManage::ReceiveLeaderOffer(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  if (r.Short("39/19")) return;
  TargetId = id;
  if (!DialogBox) return;
  DialogBox->ShowConfirmEx(
      MemberNameOf(id) + B5("邀請你擔任軍團長?"), 5000, [this] { SendAnswer(13, 1); },
      [this] { SendAnswer(13, 2); }, [this] { SendAnswer(13, 3); }, false, false);
}

void TCY_OrganManage::ReceiveLeaderOfferAnswer(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t result = r.U8(2);
  const int32_t id = r.I32(3);
  if (r.Short("39/25")) return;
  const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  // Result 2 alone brings a notice, and only if the player is found, since the text needs the
  // name.
  if (result == 2 && p && id != 0) ShowNotice(p->Name + B5(" 答應擔任軍團長"), 1500);
}

void TCY_OrganManage::ReceiveArmyRename(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  if (r.Size() < 2) return;
  // The rest of the message is the new name, with no length in front of it.
  ArmyName = std::string(r.From(2));
  if (!HumManage || !Player) return;
  for (auto& f : HumManage->Players)
    if (f && f->Id != 0 && f->ArmyId == Player->ArmyId) f->Title = ArmyName;
}

void TCY_OrganManage::ReceiveNewMember(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  rOrgMember m;
  if (!ReadMember(r, at, false, m)) return void(Memo1.Add("39/60: the member record runs past the end"));
  // The count grows only for a member who was not in the table, and never beyond its size. A
  // record that replaces an old one leaves it alone.
  if (StoreMember(m)) OrgMemberCount = std::min(OrgMemberCount + 1, kOrgMembers);
  if (m.Duty == kDutyLeader) {
    if (Player) Player->ArmyLeaderId = m.PlayerId;
    OfficerIds[1] = m.PlayerId;
  }
  if (m.Duty == kDutyVice)
    for (int k = 2; k <= 4; ++k)
      if (OfficerIds[size_t(k)] == 0) {
        OfficerIds[size_t(k)] = m.PlayerId;
        ++ViceCount;
        break;
      }
  // The seats are filled before the table is sorted and the page redrawn, so both work with the
  // new officers.
  SortMembers();
  RefreshShownPage();
  ArmyLine(rtl::Format(B5("歡迎 %s 加入本軍團"), m.Name.Str()));
}

void TCY_OrganManage::ReceiveRecommendation(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const double when = r.Date(6);
  if (r.Short("39/89")) return;
  RecommendId = id;
  // The id and the time are stored together once both have been read, so a short message cannot
  // leave a new id with an old time.
  RecommendTime = when;
  RefreshShownPage();
}

void TCY_OrganManage::ReceiveCamp(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t camp = r.U8(2);
  const double when = r.Date(3);
  if (r.Short("39/94")) return;
  Camp = camp;
  CampLeftAt = when;
}

void TCY_OrganManage::ShowSiegeRefusal(std::string_view Payload) {
  static const char* const kTexts[] = {"",
                                       "攻城戰期間無法使用離開功能",
                                       "攻城戰期間無法使用刪除功能",
                                       "攻城戰期間無法使用解散功能",
                                       "攻城戰期間玩家不可刪除角色",
                                       "攻城戰期間無法創立軍團",
                                       "攻城戰期間無法使用加入軍團功能",
                                       "攻城戰期間無法使用軍團任用功能",
                                       "攻城戰期間無法使用軍團免職功能",
                                       "攻城戰期間無法使用軍團讓位功能"};
  TWorldPayload r(Payload, false);
  const uint8_t reason = r.U8(2);
  if (r.Short("39/29")) return;
  // Keeps the index inside the table, whose entry 0 is an empty filler; other reasons show
  // nothing.
  if (reason >= 1 && reason <= 9) Notice(kTexts[reason], 2000);
}
