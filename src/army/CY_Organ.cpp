/*
 * Answers questions about the local player's army from tables in memory, applies changes to them
 * and sends army requests to the server. Member records live in the global OrgMembers table and
 * are found by player id through MemberIndexOf, where index 0 means not found. Changes of duty
 * re-sort that table, so an index or reference taken before SortMembers must not be used after it.
 * Updates redraw the army window only when it is shown, in several cases only on the tab
 * concerned. Requests place their ids in FConnect's state before the message goes out.
 */
#include "army/CY_Organ.h"

#include <algorithm>

#include "army/ArmySeams.h"
#include "army/ArmyText.h"
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "widgets/ItemHooks.h"

namespace {

namespace as = army_seams;

constexpr int32_t kContributionCap = 2000000000;

int32_t OwnId() {
  return Player ? Player->Id : 0;
}

// The present figure of another player, null when none.
TPlayers* FigureOf(int32_t Id) {
  if (!HumManage || Id == 0) return nullptr;
  // Only slots 1 to kPlayers may index Players; other results count as no figure.
  const int32_t slot = HumManage->FindHumanSlot(Id);
  return slot > 0 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
}

// Joins nine digits into one decimal number, first digit highest. Group 1 reads entries 0 to 8 and
// group 2 entries 9 to 17; 1, 2, 3 and six zeros give 123000000. The remainder by 10 keeps each
// entry to one digit, so the result fits in 32 bits.
int32_t DyeCodeOf(const TWorldPlayer& p, int Group) {
  int32_t code = 0;
  for (int d = 0; d < 9; ++d) code = code * 10 + p.DyeDigits[size_t((Group - 1) * 9 + d)] % 10;
  return code;
}

}  // namespace

void TShortName14::Set(std::string_view Text) {
  const std::string cut = army_text::CutBig5(Text, Bytes.size());
  Length = uint8_t(cut.size());
  // Zeroed first so no tail of a longer earlier name stays in the record. There is no terminator
  // when all 14 bytes are used; Str relies on Length.
  Bytes.fill(0);
  std::copy(cut.begin(), cut.end(), Bytes.begin());
}

TCY_OrganManage::TCY_OrganManage() = default;
TCY_OrganManage::~TCY_OrganManage() = default;

const std::string& TCY_OrganManage::CharterHelp() {
  return B5(
      "各位軍團長們, 規章的使用方式\r很簡單, 使用方式如下:\r1.字數限一百中文字\r2.點選修改規章\r3."
      "將想要向全軍團宣佈的話KEY\r  在對話框內");
}

const std::string& TCY_OrganManage::ResourceName(int K) {
  static const char* const kNames[] = {"", "金", "糧", "礦", "木", "布", "皮"};
  return B5(K >= 1 && K <= 6 ? kNames[K] : "");
}

const std::string& TCY_OrganManage::PolicyName(int K) {
  static const char* const kNames[] = {"",         "學習技能", "進行特訓", "修理裝備",
                                       "藥品指數", "薪水指數", "恢復指數"};
  return B5(K >= 1 && K <= 6 ? kNames[K] : "");
}

// ---- Queries -----------------------------------------------------------------------------------

int32_t TCY_OrganManage::MemberIndexOf(int32_t PlayerId) const {
  // Free entries carry id 0, so without this test a search for 0 would return the first free entry
  // as a member.
  if (PlayerId == 0) return 0;
  for (int i = 1; i <= kOrgMembers; ++i)
    if (OrgMembers[size_t(i)].PlayerId == PlayerId) return i;
  return 0;
}

std::string TCY_OrganManage::MemberNameOf(int32_t PlayerId) const {
  const int32_t i = MemberIndexOf(PlayerId);
  return i ? OrgMembers[size_t(i)].Name.Str() : std::string();
}

uint8_t TCY_OrganManage::MemberDuty(int32_t PlayerId) const {
  const int32_t i = MemberIndexOf(PlayerId);
  return i ? OrgMembers[size_t(i)].Duty : uint8_t{0};
}

int32_t TCY_OrganManage::MemberContribution(int32_t PlayerId) const {
  const int32_t i = MemberIndexOf(PlayerId);
  return i ? OrgMembers[size_t(i)].Contribution : 0;
}

// The pointer leads into Armies and holds only until that vector changes, for instance in Reset.
const TSe_OrgData* TCY_OrganManage::ArmyById(uint32_t ArmyId) const {
  for (const TSe_OrgData& a : Armies)
    if (a.ArmyId == ArmyId) return &a;
  return nullptr;
}

uint32_t TCY_OrganManage::RelationArmyIdByName(const std::string& Name) const {
  for (const rAllyInfo& r : Relations)
    if (r.ArmyName == Name) return r.ArmyId;
  return 0;
}

std::string TCY_OrganManage::RelationArmyName(uint32_t ArmyId) const {
  for (const rAllyInfo& r : Relations)
    if (r.ArmyId == ArmyId) return r.ArmyName;
  return {};
}

uint8_t TCY_OrganManage::RelationKindOf(uint32_t ArmyId) const {
  for (const rAllyInfo& r : Relations)
    if (r.ArmyId == ArmyId) return r.Relation;
  return 1;
}

// An army without an entry in Relations counts as scale 1.
uint8_t TCY_OrganManage::ScaleOf(uint32_t ArmyId) const {
  for (const rAllyInfo& r : Relations)
    if (r.ArmyId == ArmyId) return r.ArmyScale;
  return 1;
}

uint8_t TCY_OrganManage::PolicyValue(int K) const {
  return K >= 1 && K <= 6 ? Policies[size_t(K)] : uint8_t{0};
}

// Resource 1 grows with facility 6, the other five with facility 1. At facility level 20 the caps
// are 20000000 + 180000000 = 200000000 and 5000000 + 20000000 = 25000000.
int32_t TCY_OrganManage::ResourceCap(int Resource) const {
  if (Resource == 1) return 20000000 + 9000000 * Facilities[6];
  if (Resource >= 2 && Resource <= 6) return 5000000 + 1000000 * Facilities[1];
  return 0;
}

// Four levels per scale up to scale 5; scale 6 keeps 20, and a scale outside 1 to 6 gives 1.
uint8_t TCY_OrganManage::FacilityLevelCap() const {
  switch (Scale) {
    case 1:
      return 4;
    case 2:
      return 8;
    case 3:
      return 12;
    case 4:
      return 16;
    case 5:
    case 6:
      return 20;
    default:
      return 1;
  }
}

// Needs at least two of the six facilities at the current cap. At scale 2 the cap is 8, so levels
// 8, 9, 3, 0, 0, 0 are enough. Scale 6 cannot rise further.
bool TCY_OrganManage::CanScaleUp() const {
  if (Scale < 1 || Scale > 5) return false;
  const uint8_t cap = FacilityLevelCap();
  int reached = 0;
  for (int k = 1; k <= 6; ++k)
    if (Facilities[size_t(k)] >= cap) ++reached;
  return reached > 1;
}

// Summed in 64 bits and then clamped, so large counts stop at the 32-bit limit where a plain sum
// would wrap.
int32_t TCY_OrganManage::TroopTotal() const {
  int64_t sum = 0;
  for (int k = 1; k <= 15; ++k) sum += Troops[size_t(k)];
  return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t TCY_OrganManage::WeaponTotal() const {
  int64_t sum = 0;
  for (int k = 1; k <= 10; ++k) sum += Weapons[size_t(k)];
  return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t TCY_OrganManage::OwnedCityCount() const {
  if (!Player || Player->ArmyId == 0) return 0;
  return as::Ask(as::ShellHooks.OwnedCityCount, int32_t{0});
}

int32_t TCY_OrganManage::PartyArmyMates() const {
  if (!Player) return 0;
  int32_t mates = 0;
  for (int i = 1; i <= Player->TeamMemberCount && i <= 4; ++i)
    if (const TPlayers* f = FigureOf(Player->TeamMembers[size_t(i)].first); f && f->ArmyId == Player->ArmyId)
      ++mates;
  return mates;
}

// A party member with no present figure cannot be checked and is passed over, so true means that
// no member in view lacks an army. PartyAllSameArmy treats absent members the same way.
bool TCY_OrganManage::PartyAllInArmies() const {
  if (!Player) return true;
  for (int i = 1; i <= Player->TeamMemberCount && i <= 4; ++i)
    if (const TPlayers* f = FigureOf(Player->TeamMembers[size_t(i)].first); f && f->ArmyId == 0) return false;
  return true;
}

bool TCY_OrganManage::PartyAllSameArmy() const {
  if (!Player) return true;
  for (int i = 1; i <= Player->TeamMemberCount && i <= 4; ++i)
    if (const TPlayers* f = FigureOf(Player->TeamMembers[size_t(i)].first); f && f->ArmyId != Player->ArmyId)
      return false;
  return true;
}

// ---- Local updates -----------------------------------------------------------------------------

void TCY_OrganManage::SetLeader(int32_t PlayerId) {
  // Id 0 would match each free entry in the loop below and make it a leader.
  if (PlayerId == 0) return;
  // One pass demotes the former leader to plain member and promotes the new one. The leader ids
  // below are set even if the new leader has no entry in the table.
  for (int i = 1; i <= kOrgMembers; ++i) {
    rOrgMember& m = OrgMembers[size_t(i)];
    if (m.Duty == kDutyLeader && m.PlayerId != PlayerId) m.Duty = kDutyMember;
    if (m.PlayerId == PlayerId) m.Duty = kDutyLeader;
  }
  if (Player) Player->ArmyLeaderId = PlayerId;
  OfficerIds[1] = PlayerId;
  // OwnDuty is kept apart from the table, so it must be changed along with it.
  if (PlayerId == OwnId())
    OwnDuty = kDutyLeader;
  else if (OwnDuty == kDutyLeader)
    OwnDuty = kDutyMember;
  SortMembers();
  RefreshShownPage();
}

void TCY_OrganManage::SetMemberDuty(int32_t PlayerId, uint8_t Duty) {
  const int32_t i = MemberIndexOf(PlayerId);
  if (i == 0) return;
  OrgMembers[size_t(i)].Duty = Duty;
  if (PlayerId == OwnId()) OwnDuty = Duty;
  // Moves records, so i no longer points to this member from here on.
  SortMembers();
  if (TabShown(1)) {
    Window->RefreshMemberList();
    Window->RefreshOffices();
    Window->RefreshPage();
  }
}

void TCY_OrganManage::AddMemberContribution(int32_t PlayerId, int32_t Delta) {
  const int32_t i = MemberIndexOf(PlayerId);
  if (i == 0 || Delta == 0) return;
  rOrgMember& m = OrgMembers[size_t(i)];
  // Added in 64 bits and held between 0 and the cap: 30 with a change of -100 gives 0, and
  // 1999999990 with +50 stops at 2000000000.
  m.Contribution = int32_t(std::clamp<int64_t>(int64_t(m.Contribution) + Delta, 0, kContributionCap));
  if (TabShown(1)) Window->RefreshMemberList();
}

void TCY_OrganManage::SetMemberPresence(int32_t PlayerId, uint8_t State) {
  const int32_t i = MemberIndexOf(PlayerId);
  if (i == 0) return;
  OrgMembers[size_t(i)].Presence = State;
  // States 1 to 3 leave the time as it was; any other state stamps the current server time.
  if (State == 0 || State > 3) OrgMembers[size_t(i)].OfflineSince = as::Ask(as::ShellHooks.ServerNow, 0.0);
}

void TCY_OrganManage::SetMemberLine(int32_t PlayerId, uint16_t Line) {
  if (const int32_t i = MemberIndexOf(PlayerId)) OrgMembers[size_t(i)].Line = Line;
}

void TCY_OrganManage::AdjustAttribute(int Kind, int32_t Delta) {
  // Upper limit per kind, with index 0 unused. Kind 1 at 95 raised by 10 stops at 100. Kind 6 is
  // the amount Tick takes off the remaining work, so it removes at most 120 per step when set
  // here.
  static constexpr int32_t kCaps[] = {0, 100, 5000, 1000, 5000, 5000, 120};
  if (Kind < 1 || Kind > 6) return;
  uint16_t& a = Attributes[size_t(Kind)];
  a = uint16_t(std::clamp<int64_t>(int64_t(a) + Delta, 0, kCaps[Kind]));
}

void TCY_OrganManage::RenameMember(int32_t PlayerId, const std::string& NewName) {
  const int32_t i = MemberIndexOf(PlayerId);
  if (i == 0) return;
  OrgMembers[size_t(i)].Name.Set(NewName);
  if (TabShown(1)) Window->RefreshMemberList();
}

// Orders by rising duty code, which puts the leader first, and moves entries with duty 0 to the
// end. Duties 6, 0, 1 become 1, 0, 6 and then 1, 6, 0. The second test is needed because 0 would
// otherwise count as the lowest code and stay in front.
void TCY_OrganManage::SortMembers() {
  for (int i = 1; i < kOrgMembers; ++i)
    for (int j = i + 1; j <= kOrgMembers; ++j) {
      rOrgMember& a = OrgMembers[size_t(i)];
      rOrgMember& b = OrgMembers[size_t(j)];
      if (b.Duty != 0 && b.Duty < a.Duty) std::swap(a, b);
      if (a.Duty == 0 && b.Duty != 0) std::swap(a, b);
    }
}

void TCY_OrganManage::SortBoard() {
  // Sorts a copy, so Board keeps its slot order. Newest posts come first, and empty slots, whose
  // time is 0, sink to the end.
  BoardByTime = Board;
  for (int i = 1; i <= kBoardSlots; ++i)
    for (int j = i + 1; j <= kBoardSlots; ++j)
      if (BoardByTime[size_t(j)].PostedAt > BoardByTime[size_t(i)].PostedAt)
        std::swap(BoardByTime[size_t(i)], BoardByTime[size_t(j)]);
}

void TCY_OrganManage::RefreshMemberLook(int32_t PlayerId) {
  const int32_t i = MemberIndexOf(PlayerId);
  // Needs both a member entry and a world record for the player; if either is missing, the stored
  // look stays.
  const TWorldPlayer* p = WHumManage && i ? WHumManage->WorldPlayerById(PlayerId) : nullptr;
  if (!p) return;
  rOrgMember& m = OrgMembers[size_t(i)];
  m.FaceId = uint8_t(p->FaceId & 0xFF);
  m.Job = p->Profession;
  m.BodySet = p->BodySet;
  m.HairId = p->HairId;
  m.Name.Set(p->Name);
  m.Level = p->Level;
  m.LookByte = p->Attr24;
  m.DyeCode1 = DyeCodeOf(*p, 1);
  m.DyeCode2 = DyeCodeOf(*p, 2);
}

// Clears the global member table as well as this object's army data. Emblem lists and production
// progress are left alone.
void TCY_OrganManage::Reset() {
  ArmyName.clear();
  OfficerIds.fill(0);
  ViceCount = 0;
  Charter.clear();
  DissolveDate = FoundedAt = 0;
  ReplyCode = 0;
  Resources.fill(0);
  SpareValues.fill(0);
  BankWeapons.fill(0);
  Troops.fill(0);
  Weapons.fill(0);
  Facilities.fill(0);
  Board.fill({});
  Skills.fill(0);
  Policies.fill(0);
  Scale = 0;
  BuildingFacility = 0;
  BuildRemaining = 0;
  ResearchingSkill = 0;
  ResearchRemaining = 0;
  OwnDuty = 0;
  Armies.clear();
  OwnOrgData = {};
  Relations.clear();
  WarDeclaration = {};
  OrgMembers.fill({});
  OrgMemberCount = 0;
  RecommendId = 0;
  RecommendTime = 0;
  RecommendPending = 0;
  if (Window) Window->ClearRecommendShown();
  Camp = 0;
  CampLeftAt = 0;
  // Comes last, so whatever army data it reads has already been cleared.
  if (Player) Player->RecalcBonusAttrs();
}

void TCY_OrganManage::Tick() {
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction keeps the interval right when the tick counter wraps: from 4294966796 to
  // 500 is 1000. However long the gap, one call takes one step. With attribute 6 at 120, a
  // remainder of 500 goes to 380 and reaches 0 on the fifth step.
  if (BuildingFacility != 0 && now - BuildTick >= 1000) {
    BuildTick = now;
    BuildRemaining = std::max(0, BuildRemaining - int32_t{Attributes[6]});
    if (TabShown(3)) Window->RefreshPage();
  }
  if (ResearchingSkill != 0 && now - ResearchTick >= 1000) {
    ResearchTick = now;
    ResearchRemaining = std::max(0, ResearchRemaining - int32_t{Attributes[6]});
    if (TabShown(5)) Window->RefreshPage();
  }
}

void TCY_OrganManage::ShowDissolveWarning() {
  if (DissolveDate == 0 || !TalkMsgForm) return;
  TalkMsgForm->AddChatLine(0,
                           B5("請注意，您的軍團因為團員人數不滿十人，將於") +
                               rtl::FormatDateTime("yyyy/m/d", DissolveDate) + B5("解散"),
                           0);
}

void TCY_OrganManage::MarkDeclarationNotice() {
  const TWarDeclaration& w = WarDeclaration;
  // Marks the button only for a declaration made on the own army, and only for the leader or a
  // vice.
  if (w.DeclState == 1 && w.DeclPhase == 1 && (OwnDuty == kDutyLeader || OwnDuty == kDutyVice))
    as::Run(as::ShellHooks.MarkArmyButton, true);
}

void TCY_OrganManage::ArmyLine(const std::string& Text) const {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, B5("軍團訊息:") + Text, 3);
}

// ---- Requests ----------------------------------------------------------------------------------

void TCY_OrganManage::SendTarget(uint8_t Sub, int32_t PlayerId) {
  TargetId = PlayerId;
  if (FConnect) {
    // Must be set before SedMsg, which is given only the message codes.
    FConnect->State.Army.TargetId = TargetId;
    FConnect->SedMsg(39, Sub);
  }
}

// Answers to the TargetId already held, so that id must still be the one the question came with.
// ReplyCode is stored even without a connection.
void TCY_OrganManage::SendAnswer(uint8_t Sub, uint8_t Answer) {
  ReplyCode = Answer;
  if (!FConnect) return;
  FConnect->State.Army.TargetId = TargetId;
  FConnect->State.Army.Action = Answer;
  FConnect->SedMsg(39, Sub);
}

void TCY_OrganManage::InviteClickedPlayer() {
  if (!HumManage) return;
  const THuman* f = HumManage->FigureAt(HumManage->ClickPick);
  if (!f || f->Id == 0) return;
  // Set before the checks, so a refused invitation also changes the target.
  TargetId = f->Id;
  const uint8_t gm = character_seams::GmKind(f->Id);
  if (gm == 2 || gm == 3 || gm == 4 || gm == 6) return ShowNotice(B5("你不能邀請天神加入"), 1500);
  // Level 10 is the lowest that can be invited.
  if (f->Level <= 9) return ShowNotice(rtl::Format(B5("%s等級不足無法邀請"), f->Name), 1500);
  SendTarget(2, f->Id);
}

void TCY_OrganManage::RequestRemoveMember(int32_t PlayerId) {
  SendTarget(7, PlayerId);
  // Cleared so a later SendAnswer does not pick up this player; the copy in the connection's state
  // keeps the id.
  TargetId = 0;
}

void TCY_OrganManage::RequestHandOver(int32_t PlayerId) {
  SendTarget(12, PlayerId);
  TargetId = 0;
}

void TCY_OrganManage::RequestMute(int32_t PlayerId) {
  SendTarget(55, PlayerId);
  TargetId = 0;
}
