/*
 * Keeps the party state of the known figures in step with incoming messages and sends the local
 * player's join and invite requests. A handler typically reads its fields, gives up on a short
 * payload, finds the figures by id, changes the leader's table and copies it to the members
 * through SpreadToMembers. Table entries pair an id with a slot and are counted from 1 to 4, and
 * slot 0 stands for the local player. TargetId and LastTargetSlot carry a request over to the
 * handler of its answer.
 */
#include "characters/CY_TeamManage.h"

#include <array>
#include <utility>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/TeamSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FSceneSet.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;

namespace {

constexpr uint8_t kJoinMode = 2;
constexpr uint8_t kInviteMode = 16;
constexpr uint8_t kWatching = 4;
constexpr uint8_t kCityWarKind = 10;
constexpr uint8_t kNoTeamRule = 16;
constexpr uint8_t kLeaderSeatKind = 15;

void Box(const std::string& Text, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, Text, Ms);
}
void BoxAndChat(const std::string& Text, uint32_t Ms) {
  Box(Text, Ms);
  cs::Call(cs::WorldPlayerHooks.AddChatLine, 0, Text, uint8_t{10});
}
// The asked player's name and its answer (1 agreed, 2 refused, 3 none); another answer: the name.
void ShowAnswer(const TBasePlayer* Asked, uint8_t Answer, const std::array<const char*, 3>& Texts) {
  std::string text = Asked ? Asked->Name : std::string();
  if (Answer >= 1 && Answer <= 3) text += B5(Texts[Answer - 1]);
  Box(text, 1000);
}
void Refuse(const char* Utf8) {
  Box(B5(Utf8), 1500);
}

void HideGenerals(TBasePlayer& Figure) {
  for (int k = 0; k <= 4; ++k)
    if (TFollowNpc* g = Figure.General(k)) g->ShowName = 0;
}

// A figure led to the leader: it stands where the leader stands, the local player's view with it.
void PutAtLeader(TBasePlayer& Figure, const TBasePlayer& Leader, int32_t WalkX, int32_t WalkY) {
  Figure.RouteLength = Figure.RouteIndex = 2;
  Figure.MapX = Leader.MapX;
  Figure.MapY = Leader.MapY;
  Figure.TargetX = WalkX;
  Figure.TargetY = WalkY;
  // The view moves before the screen position is worked out, because ScreenX and ScreenY are the
  // map position less the view's corner. With MapX 1000 and ViewX 600 the figure is drawn at 400;
  // in the other order the local player would keep an offset from the old view.
  if (&Figure == Player.get() && Map) Map->CentreViewOn(Figure.MapX, Figure.MapY);
  Figure.ScreenX = Figure.MapX - (Map ? Map->ViewX : 0);
  Figure.ScreenY = Figure.MapY - (Map ? Map->ViewY : 0);
  Figure.ForgetSentTarget();
}

// Needs the last click to have been on a player. Slot receives the clicked slot even when that is
// out of range, so a caller may use it only after a non-null result.
TBasePlayer* ClickedPlayer(int32_t& Slot) {
  if (!HumManage || HumManage->ClickKind != kKindPlayer) return nullptr;
  Slot = HumManage->ClickSlot;
  if (Slot < 1 || Slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(Slot)].get();
}

uint8_t CursorMode() {
  return cs::Ask(cs::HudHooks.CursorMode, uint8_t{0});
}

}  // namespace

// PartyRole is not copied, so the caller has to set the role of the receiving figure itself.
void CopyPartyBlock(const TBasePlayer& From, TBasePlayer& To) {
  To.TeamLeaderId = From.TeamLeaderId;
  To.MarkedMemberId = From.MarkedMemberId;
  To.TeamMembers = From.TeamMembers;
  To.TeamMemberCount = From.TeamMemberCount;
}

// The -1 that EntrySlot gives for an unknown figure falls through to null here, so callers can
// chain the two calls and test only the pointer.
TBasePlayer* TCY_TeamManage::FigureInSlot(int32_t Slot) {
  if (Slot == 0) return Player.get();
  if (!HumManage || Slot < 1 || Slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(Slot)].get();
}

// The id is compared first, so the local player's own entry gives 0 whatever slot was stored with
// it. For another id a stored 7 gives 7, while a stored 0 gives -1 and is not mistaken for the
// local player.
int32_t TCY_TeamManage::EntrySlot(const std::pair<int32_t, int32_t>& Entry) {
  if (Player && Entry.first == Player->Id) return 0;
  return Entry.second >= 1 ? Entry.second : -1;
}

// Slot is -1 unless a figure is returned. FindHumanSlot's 0 counts as not found here, since 0 as a
// slot would mean the local player.
TBasePlayer* TCY_TeamManage::FindPlayer(int32_t Id, int32_t& Slot) {
  Slot = -1;
  if (Id == 0 || !Player) return nullptr;
  if (Id == Player->Id) {
    Slot = 0;
    return Player.get();
  }
  const int32_t found = HumManage ? HumManage->FindHumanSlot(Id) : 0;
  TBasePlayer* figure = found > 0 ? FigureInSlot(found) : nullptr;
  if (figure) Slot = found;
  return figure;
}

// PartyRole is 0 without a party, 1 for the leader and 2 for a member.
bool TCY_TeamManage::MemberNotLeader() {
  return Player && Player->PartyRole == 2 && Player->TeamLeaderId != Player->Id;
}

// ---- Requests ----

bool TCY_TeamManage::StallAndFightChecks(const TBasePlayer& Clicked) {
  // Either kind of stall, open on either side, stops the request. The fight state is not read
  // here, so callers run FightCheck as well, and they must have made sure that Player exists.
  const auto stall = [](const TBasePlayer& p) { return p.ItemStallOpen || p.GeneralStallOpen; };
  if (stall(*Player) || stall(Clicked)) {
    Refuse("擺攤中,不可組隊");
    return false;
  }
  return true;
}

bool TCY_TeamManage::RankChecks(const TBasePlayer& Clicked) {
  if (cs::IsGmBody(Clicked.Id)) {
    Refuse("你不可以和牠組隊");
    return false;
  }
  return true;
}

namespace {

bool FightCheck(const TBasePlayer& Clicked) {
  const uint8_t state = Clicked.FightState;
  if (state == 0) return true;
  Refuse(state == kWatching ? "對方在觀戰中,無法加入" : "對方在戰鬥中,無法加入");
  return false;
}

// A figure with Side 0 passes at once. Otherwise both must be on the same side and both
// transformed: sides 1 and 2 are refused, and so are sides 1 and 1 when one TransformId is 0.
bool CampChecks(const TBasePlayer& Clicked) {
  if (Player->Side == 0 || Clicked.Side == 0) return true;
  if (Player->Side != Clicked.Side) {
    Refuse("攻守方不同，不可組隊。");
    return false;
  }
  if (Player->TransformId == 0 || Clicked.TransformId == 0) {
    Refuse("未變身無法組隊！");
    return false;
  }
  return true;
}

}  // namespace

void TCY_TeamManage::TakeTarget(const TBasePlayer& Reached, int32_t Slot) {
  // The test uses the point the figure is heading for, not where it stands. On refusal TargetId is
  // left untouched, which is why both callers set it to 0 first and send only if it has changed.
  if (!Player->CanWalkTo(Reached.TargetX, Reached.TargetY)) {
    Refuse("無法組隊!!");
    return;
  }
  LastTargetSlot = Slot;
  TargetId = Reached.Id;
}

// Only a player without a party can ask to join. The checks run from the clicked figure's state to
// the place and the camp, and the first failure ends the request, so at most one refusal is shown.
void TCY_TeamManage::JoinClickedTeam() {
  int32_t slot = 0;
  if (!Player || CursorMode() != kJoinMode || Player->PartyRole != 0) return;
  const TBasePlayer* clicked = ClickedPlayer(slot);
  if (!clicked || !StallAndFightChecks(*clicked)) return;
  if (Player->Gathering) return Refuse("正在採集");
  if (clicked->Gathering) return Refuse("對方忙碌中");
  if (!Player->CheckNotBusy() || !FightCheck(*clicked)) return;
  if (Player->Seated) return Refuse("駐紮中不能加入他人隊伍");
  if (!RankChecks(*clicked)) return;
  if (cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, Player->MapNo, kCityWarKind) != 0)
    return Refuse("此地不可以組隊");
  if (FSceneSet && FSceneSet->HasRuleFlags(Player->SceneNumber, kNoTeamRule)) {
    if (MsgFlash) MsgFlash->AddMessage(B5("此地不可以組隊"), 16, 0xFFFFFF, 0);
    return;
  }
  if (!CampChecks(*clicked)) return;
  TargetId = 0;
  const TBasePlayer* reached = clicked;
  // Clicking a member sends the request to that member's leader. The slot has to be looked up
  // again, since the one from the click belongs to the member and LastTargetSlot later supplies
  // the name shown with the answer. A leader the client does not know ends the request silently.
  if (clicked->PartyRole == 2) {
    reached = HumManage->PlayerById(clicked->TeamLeaderId);
    if (!reached || reached == Player.get() || clicked->TeamLeaderId == 0) return;
    slot = HumManage->FindHumanSlot(reached->Id);
  }
  TakeTarget(*reached, slot);
  if (TargetId != 0) cs::Call(cs::TeamHooks.SendRequest, uint8_t{1}, TargetId);
}

// Open to a leader or a player without a party; members cannot invite.
void TCY_TeamManage::InviteClickedPlayer() {
  int32_t slot = 0;
  if (!Player || CursorMode() != kInviteMode || Player->PartyRole == 2) return;
  const TBasePlayer* clicked = ClickedPlayer(slot);
  if (!clicked || !StallAndFightChecks(*clicked) || !FightCheck(*clicked)) return;
  if (clicked->Seated) return Refuse("不能邀請駐紮中的玩家");
  if (!RankChecks(*clicked) || !CampChecks(*clicked)) return;
  TargetId = 0;
  // A player who already has a party is passed over without a message. TargetId is already 0 by
  // now, so a late answer to an earlier join request no longer matches it in JoinAnswered.
  if (clicked->PartyRole != 0) return;
  TakeTarget(*clicked, slot);
  if (TargetId != 0) cs::Call(cs::TeamHooks.SendRequest, uint8_t{7}, TargetId);
}

// ---- Party state ----

void TCY_TeamManage::ClearTeam(int32_t Slot) {
  if (Slot < 0) return;
  TBasePlayer* f = FigureInSlot(Slot);
  if (!f) return;
  f->PartyRole = 0;
  f->TeamLeaderId = 0;
  f->TeamMembers = {};
  f->TeamMemberCount = 0;
  f->ClearTeamMarker();
  for (int k = 1; k <= 4; ++k) f->General(k)->ShowName = 1;
  // The generals are gathered on the figure's own position, with target equal to position and the
  // route emptied, so none keeps walking to a place it had in the party.
  for (int order = 1; order <= f->GeneralCount; ++order) {
    const int32_t at = f->FindGeneralByOrder(order);
    if (at == 0) continue;
    TFollowNpc& g = *f->General(at);
    g.MapX = g.TargetX = f->MapX;
    g.MapY = g.TargetY = f->MapY;
    g.RouteLength = g.RouteIndex = 0;
  }
}

// Unlike ClearTeam this also drops the marked member, and it leaves the team marker alone.
void TCY_TeamManage::ResetLocalParty() {
  if (!Player) return;
  Player->PartyRole = 0;
  Player->TeamLeaderId = 0;
  Player->MarkedMemberId = 0;
  Player->TeamMembers = {};
  Player->TeamMemberCount = 0;
}

void TCY_TeamManage::ClearParty(const TBasePlayer& Leader, int32_t LeaderSlot) {
  // The table is copied because Leader refers to a live figure whose own table ClearTeam empties.
  // The count is capped at 4, the last index of the table.
  const auto members = Leader.TeamMembers;
  const int count = std::min<int>(Leader.TeamMemberCount, 4);
  for (int k = 1; k <= count; ++k) ClearTeam(EntrySlot(members[size_t(k)]));
  ClearTeam(LeaderSlot);
}

void TCY_TeamManage::DissolveOwnParty() {
  if (Player && Player->PartyRole == 1) ClearParty(*Player, 0);
}

// Overwrites the party fields of each known member with the leader's, so the leader's table must
// be final before the call. The leader itself is skipped to keep its role of 1. MarkedMemberId is
// not passed on.
void TCY_TeamManage::SpreadToMembers(const TBasePlayer& Leader) {
  for (int k = 1; k <= Leader.TeamMemberCount && k <= 4; ++k) {
    TBasePlayer* m = FigureInSlot(EntrySlot(Leader.TeamMembers[size_t(k)]));
    if (!m || m == &Leader) continue;
    m->PartyRole = 2;
    m->TeamLeaderId = Leader.Id;
    m->TeamMemberCount = Leader.TeamMemberCount;
    m->TeamMembers = Leader.TeamMembers;
  }
}

// ---- Messages ----

void TCY_TeamManage::MemberLeft(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  const uint8_t kicked = m.U8(6);
  if (m.Short("13/4")) return;
  MemberLeft(id, kicked == 1);
}

// Finds the leaver's party through its leader, then takes one of two ways: a leaving leader
// dissolves the whole party, while a leaving member is taken out of the leader's table and the
// shorter table is spread again. An unknown leaver, or one without a party, changes nothing.
void TCY_TeamManage::MemberLeft(int32_t LeaverId, bool Kicked) {
  if (!Player || LeaverId == 0) return;
  int32_t slot = 0, partySlot = 0;
  TBasePlayer* party = nullptr;
  TBasePlayer* leaver = nullptr;
  if (LeaverId == Player->Id) {
    cs::Call(cs::TeamHooks.ClearPromptFlag);
    leaver = Player.get();
    if (Player->PartyRole == 0) return;
    party = Player->PartyRole == 1 ? Player.get() : FindPlayer(Player->TeamLeaderId, partySlot);
    if (Player->PartyRole == 1) partySlot = 0;
  } else {
    leaver = FindPlayer(LeaverId, slot);
    if (!leaver || leaver->PartyRole == 0) return;
    if (leaver->PartyRole == 1) {
      party = leaver;
      partySlot = slot;
    } else {
      party = FindPlayer(leaver->TeamLeaderId, partySlot);
    }
  }
  if (!party) return;
  // Taken before any clearing, because ClearTeam sets the local player's TeamLeaderId to 0 and the
  // comparison would then fail.
  const bool localInParty = Player->TeamLeaderId == party->Id;
  if (LeaverId == party->Id) {
    if (localInParty) BoxAndChat(CutBig5(party->Name + B5("解散隊伍"), 25), 1200);
    ClearParty(*party, partySlot);
    return;
  }
  if (LeaverId == Player->MarkedMemberId) Player->MarkedMemberId = 0;
  const int32_t entry = party->FindTeamMember(LeaverId);
  if (localInParty) {
    if (LeaverId == Player->Id) {
      BoxAndChat(Kicked ? B5("已由隊伍中被剔除！") : Player->Name + B5("離開隊伍"), 1200);
    } else if (entry != 0) {
      BoxAndChat(Kicked ? B5("已成功踢除 ") + leaver->Name + B5("！") : leaver->Name + B5("離開隊伍"), 1200);
    }
  }
  // A leaver the table does not hold changes no count.
  if (entry == 0) return;
  // The leaver is cleared while its entry is still in place, since the shift below overwrites it.
  ClearTeam(EntrySlot(party->TeamMembers[size_t(entry)]));
  // Closes the gap so that entries 1 to TeamMemberCount stay filled. With A, B, C and B leaving,
  // entry is 2: C moves to 2, the empty entry 4 moves to 3, and the count drops from 3 to 2.
  for (int k = entry; k < 4; ++k) party->TeamMembers[size_t(k)] = party->TeamMembers[size_t(k + 1)];
  party->TeamMembers[4] = {};
  if (party->TeamMemberCount > 0) --party->TeamMemberCount;
  // A leader with no members left is no party, so its own state goes too.
  if (party->TeamMemberCount == 0) {
    ClearTeam(partySlot);
    return;
  }
  SpreadToMembers(*party);
}

void TCY_TeamManage::MemberJoined(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t leaderId = m.I32(2);
  const int32_t joinerId = m.I32(6);
  if (m.Short("13/5") || !Player) return;
  int32_t leaderSlot = 0, joinerSlot = 0;
  TBasePlayer* leader = FindPlayer(leaderId, leaderSlot);
  TBasePlayer* joiner = FindPlayer(joinerId, joinerSlot);
  if (joiner == Player.get() && Player->Seated) Player->RequestLeaveSeat();
  // Stopping at four members keeps the increment below within the five-element table.
  if (!leader || !joiner || leader == joiner || leader->TeamMemberCount >= 4) return;
  HideGenerals(*leader);
  // The count is raised first and then serves as the index: the first joiner makes it 1 and lands
  // in entry 1. The role is set here too, since a figure without a party becomes a leader with its
  // first member.
  ++leader->TeamMemberCount;
  leader->TeamLeaderId = leader->Id;
  leader->TeamMembers[leader->TeamMemberCount] = {joinerId, joinerSlot};
  leader->PartyRole = 1;
  SpreadToMembers(*leader);
  HideGenerals(*joiner);
  PutAtLeader(*joiner, *leader, leader->MapX, leader->MapY);
  // SpreadToMembers has already set the joiner's leader id, so this also holds when the joiner is
  // the local player.
  if (Player->TeamLeaderId == leaderId) {
    BoxAndChat(B5("歡迎 [") + joiner->Name + B5("] 加入本隊伍中"), 2000);
    cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  }
  int32_t slot = 0;
  const TBasePlayer* own = FindPlayer(Player->TeamLeaderId, slot);
  // When the local player's leader sits in a seat of this kind, the local player is unlocked and
  // put on the leader's spot with its generals around it.
  if (own && own->Seated && own->SeatLink && own->SeatLink->SeatKind == kLeaderSeatKind) {
    Player->SetMoveLock(0);
    Player->SetMapPos(own->MapX, own->MapY);
    Player->PlaceGeneralsAround(own->MapX, own->MapY);
  }
}

void TCY_TeamManage::ApplyTeamList(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  size_t at = 2;
  while (at < m.Size()) {
    // Each party is an i32 leader id, a byte count and that many i32 member ids, so two members
    // take 13 bytes.
    const int32_t leaderId = m.I32(at);
    const uint8_t n = m.U8(at + 4);
    at += 5;
    std::vector<std::pair<int32_t, int32_t>> members;
    for (int k = 0; k < n; ++k, at += 4) {
      int32_t slot = 0;
      // Unknown members are left out, so the stored count can be smaller than the one sent.
      if (FindPlayer(m.I32(at), slot)) members.emplace_back(m.I32(at), slot);
    }
    // Tested before this party is applied; parties read earlier in the same message stay in force.
    if (m.Short("13/6")) return;
    // The ids have been read by now, so the loop goes on correctly at the next party. More than
    // four would overrun the table.
    if (n > 4) {
      Memo1.Add("13/6: a party of " + std::to_string(n) + " members refused");
      continue;
    }
    int32_t leaderSlot = 0;
    TBasePlayer* leader = FindPlayer(leaderId, leaderSlot);
    if (!leader) continue;
    std::array<std::pair<int32_t, int32_t>, 5> table{};
    for (size_t k = 0; k < members.size(); ++k) table[k + 1] = members[k];
    leader->PartyRole = 1;
    leader->TeamLeaderId = leaderId;
    leader->TeamMemberCount = static_cast<uint8_t>(members.size());
    leader->TeamMembers = table;
    HideGenerals(*leader);
    SpreadToMembers(*leader);
    bool local = leader == Player.get();
    for (const auto& [id, slot] : members) {
      TBasePlayer* member = slot == 0 ? Player.get() : FigureInSlot(slot);
      if (member) HideGenerals(*member);
      local = local || slot == 0;
    }
    if (local) cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  }
}

void TCY_TeamManage::InviteAnswered(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t answer = m.U8(2);
  const int32_t id = m.I32(3);
  int32_t slot = 0;
  if (m.Short("13/10") || !FindPlayer(id, slot)) return;
  ShowAnswer(FigureInSlot(LastTargetSlot), answer, {"同意你的邀請", "拒絕你的邀請", "無回應"});
}

void TCY_TeamManage::ShowPartnerBusy(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t busy = m.U8(2);
  if (!m.Short("13/2") && busy == 1) Box(B5("對方忙碌中"), 2000);
}

bool TCY_TeamManage::JoinAnswered(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t answer = m.U8(2);
  const int32_t id = m.I32(3);
  // False is kept for a short message; an outdated answer still returns true because the message
  // itself was whole.
  if (m.Short("13/3")) return false;
  // An answer about a request the player has since replaced is not shown.
  if (id != TargetId) return true;
  ShowAnswer(FigureInSlot(LastTargetSlot), answer, {"同意你的加入", "拒絕你的加入", "無回應"});
  return true;
}

void TCY_TeamManage::MarkMember(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  if (m.Short("13/7") || !Player) return;
  Player->MarkedMemberId = id;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
}

void TCY_TeamManage::UnmarkMember(std::string_view) {
  if (!Player) return;
  Player->MarkedMemberId = 0;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
}

void TCY_TeamManage::SetMarkers(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  // The size is tested first because the unsigned subtraction would wrap below 2. Ten bytes hold
  // two ids, and an incomplete id at the end is ignored.
  const size_t count = m.Size() >= 2 ? (m.Size() - 2) / 4 : 0;
  for (size_t i = 0; i < count; ++i) {
    int32_t slot = 0, leaderSlot = 0;
    TBasePlayer* f = FindPlayer(m.I32(2 + 4 * i), slot);
    const TBasePlayer* leader = f ? FindPlayer(f->TeamLeaderId, leaderSlot) : nullptr;
    if (!leader) continue;
    // The members' markers go before the new one is set. The order matters, since the marked
    // figure may be one of those members.
    for (int k = 1; k <= leader->TeamMemberCount && k <= 4; ++k) {
      if (TBasePlayer* member = FigureInSlot(EntrySlot(leader->TeamMembers[size_t(k)])))
        member->ClearTeamMarker();
    }
    f->SetTeamMarker();
  }
}

void TCY_TeamManage::ClearMarker(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  int32_t slot = 0;
  TBasePlayer* f = FindPlayer(m.I32(2), slot);
  if (!m.Short("13/12") && f) f->ClearTeamMarker();
}

void TCY_TeamManage::ShowJoinRefusal(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t code = m.U8(2);
  if (m.Short("13/13") || !Player) return;
  static constexpr std::array<const char*, 3> kFull{"對方對伍人數己滿", "本隊人數己滿",
                                                    "該玩家忙碌中,暫無法組隊"};
  if (code >= 1 && code <= 3) return Box(B5(kFull[code - 1]), 1200);
  if (code != 4 && code != 5) return;
  const uint16_t map = Player->MapNo;
  const bool arena = map == 10991;
  const bool tower = map >= 12921 && map <= 12934;
  if (!arena && !tower) return;
  static constexpr std::array<std::array<const char*, 2>, 2> kRank{{
      {"不可與戰勝場次比自己多的玩家組隊喔!", "你在試煉之塔挑戰的樓層低於此隊伍!無法與本隊伍組隊。"},
      {"不可讓戰勝場次比自己低的人入隊喔!", "對方在試煉之塔挑戰的樓層低於本隊伍，因此無法入隊。"},
  }};
  // The row comes from the code and the column from the map: code 5 on map 12925 picks the second
  // text of the second row.
  Box(B5(kRank[size_t(code - 4)][arena ? 0 : 1]), 2000);
}

void TCY_TeamManage::LeaderChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t oldId = m.I32(2);
  const int32_t newId = m.I32(6);
  if (m.Short("13/14") || !Player || oldId == 0 || newId == 0 || oldId == newId) return;
  int32_t oldSlot = 0, newSlot = 0;
  TBasePlayer* former = FindPlayer(oldId, oldSlot);
  TBasePlayer* leader = FindPlayer(newId, newSlot);
  if (!former || !leader || former->PartyRole != 1) return;
  const int32_t entry = former->FindTeamMember(newId);
  if (entry == 0) return;
  former->TeamLeaderId = newId;
  // The two swap places, so the count stays the same. If A leads B, C, D and C takes over, the
  // table becomes B, A, D.
  former->TeamMembers[size_t(entry)] = {oldId, oldSlot};
  CopyPartyBlock(*former, *leader);
  leader->PartyRole = 1;
  // The former leader is now in the table, so this loop gives it role 2 like the others and moves
  // everyone to the new leader.
  for (int k = 1; k <= leader->TeamMemberCount && k <= 4; ++k) {
    TBasePlayer* member = FigureInSlot(EntrySlot(leader->TeamMembers[size_t(k)]));
    if (!member) continue;
    CopyPartyBlock(*leader, *member);
    member->PartyRole = 2;
    PutAtLeader(*member, *leader, leader->TargetX, leader->TargetY);
  }
  if (former == Player.get() && Player->Navigating) Player->StopNavigation();
  if (Player->TeamLeaderId == newId) {
    BoxAndChat(leader == Player.get() ? B5("你成為了隊長！") : leader->Name + B5(" 成為新隊長"), 2000);
    cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  }
}

void TCY_TeamManage::FightingGeneralChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  const int32_t general = m.I32(6);
  int32_t slot = 0;
  // A short message skips the lookup and ends at the null test below.
  TBasePlayer* f = m.Short("19/4") ? nullptr : FindPlayer(id, slot);
  if (!f) return;
  f->SetFightingGeneral(general);
  cs::Call(cs::TeamHooks.ToggleGeneralBar, uint8_t{0});
}

void TCY_TeamManage::MapNpcStateChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint16_t index = m.U16(2);
  const uint8_t frame = m.U8(4);
  // The index comes from the message, so its range is tested before it is used on the array.
  if (m.Short("22/1") || !HumManage || index < 1 || index > THumManage::kMapNpcs) return;
  TMapNpc* npc = HumManage->MapNpcs[index];
  if (!npc) return;
  npc->HoldFrame = frame;
  if (npc->NpcKind == 11 && frame == 1) cs::Call(cs::PlayerHooks.PlaySound, std::string("sound\\WA0014.ogg"));
}
