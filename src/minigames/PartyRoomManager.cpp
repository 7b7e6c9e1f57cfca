/*
 * Keeps the client's side of the party-room protocol, in which each request is message 98 with a
 * sub-number and the answers come in through HandleMessage. Requests do not touch the room, the
 * slots or the ready ids; those are filled from incoming messages, which then switch or refresh
 * the pages of PartyRoomForm. CurActId and CurStageNo name the stage that list, create and
 * quick-join requests refer to. A pending action remembers which stage list to return to once a
 * room attempt fails or a challenge is over.
 */
#include "minigames/PartyRoomManager.h"

#include <algorithm>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/CY_InviteTeamMenu.h"
#include "items/ThingManage.h"
#include "items/WireItem.h"
#include "login/Se_SelectServer.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "missions/ActivityHooks.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/StageDataManager.h"
#include "tables/TextDataManager.h"
#include "widgets/HumanLook.h"

namespace {

using C = TPayloadCodec;

// The room has taken the player's generals: each that has an id gets its mark.
void MarkGenerals() {
  if (!Player) return;
  for (const auto& g : Player->Generals)
    if (g && g->Id != 0) g->GeneralMark = 1;
}

// In bytes: 4 + 2 + 1 + 2 + 2 = 11, the offsets StoreMember reads.
constexpr size_t kMemberRecord = 11;  // id, level, job, value, general level
// In bytes: 4 + 4 + 1 + 1 + 8 = 18, as cut up by ReadRoomList.
constexpr size_t kListEntry = 18;     // room id, leader id, members, lock state, creation time
constexpr int32_t kOpenLevel = 100;

// Replaces one placeholder only: the first "%s", or the first "%d" when there is no "%s". A text
// with neither comes back unchanged.
std::string Fill(std::string Text, const std::string& Value) {
  for (const char* mark : {"%s", "%d"})
    if (const size_t at = Text.find(mark); at != std::string::npos) return Text.replace(at, 2, Value);
  return Text;
}

// Returns true when the payload is too short, so callers leave on true. It reads byte 0 for the
// log line and therefore needs a payload that is not empty, which HandleMessage ensures.
bool Short(std::string_view Payload, size_t Need) {
  if (Payload.size() >= Need) return false;
  Memo1.Add("98/" + std::to_string(uint8_t(Payload[0])) + " too short: " + std::to_string(Payload.size()) +
            " bytes");
  return true;
}

double Now() {
  return ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
}

}  // namespace

void PartyRoomBox(const std::string& Text, int32_t Ms) {
  if (PartyRoomHooks.MessageBox) PartyRoomHooks.MessageBox(Text, Ms);
}

std::string PartyRoomText(int32_t N, const std::string& Value) {
  return Fill(GetGameText(N), Value);
}

TPartyRoomManager::TPartyRoomManager() {
  for (size_t i = 0; i < kSlots; ++i) {
    // Each slot owns a stand-by figure, so Figure points at something even when the member is not
    // around. The pointer in the slot never owns what it points to.
    ownFigures_[i] = std::make_unique<THuman>(int32_t(i + 1));
    Slots[i].Figure = ownFigures_[i].get();
  }
}

TPartyRoomManager::~TPartyRoomManager() = default;

// ---- Requests ----

void TPartyRoomManager::Send(uint8_t Sub, std::string Payload) {
  // Without a connection the request is dropped without a message.
  if (!FConnect) return;
  // The payload travels in ExtraArgs and must be in place before SedMsg, which is given only the
  // two numbers.
  FConnect->ExtraArgs = std::move(Payload);
  FConnect->SedMsg(98, Sub);
}

void TPartyRoomManager::CreateRoom(uint8_t Choice) {
  Send(2, C::WriteU16(CurActId) + C::WriteU16(CurStageNo) + char(Choice));
}

void TPartyRoomManager::SendJoinRoom(uint32_t RoomId, uint8_t LockState, const std::string& Password) {
  std::string p = C::WriteU32(RoomId) + char(LockState);
  // Only lock state 1 adds a password: a two-byte length, then the bytes, so "1234" makes the
  // payload 5 + 2 + 4 = 11 bytes long.
  if (LockState == 1) p += C::WriteU16(uint32_t(Password.size())) + Password;
  Send(3, std::move(p));
}

void TPartyRoomManager::RequestOpenRoom(uint8_t FollowUp) {
  Send(4, std::string(1, char(FollowUp)));
}

void TPartyRoomManager::SendClose() {
  Send(5);
}

void TPartyRoomManager::JoinPlayerRoom(int32_t PlayerId) {
  if (Player && Player->InFight) return PartyRoomBox(GetGameText(4650));
  Send(6, C::WriteI32(PlayerId));
}

void TPartyRoomManager::InvitePlayer(int32_t PlayerId) {
  Send(8, C::WriteI32(PlayerId));
}

void TPartyRoomManager::PostRecruitLine() {
  // The line's number as the server list gives it (group × 100 + line): readers show it mod 100.
  Send(9, C::WriteI32(Se_SelectServer ? Se_SelectServer->ChosenServerNo() : 0));
}

void TPartyRoomManager::LeaveRoom() {
  Send(10);
}

void TPartyRoomManager::ToggleReady() {
  Send(11);
}

void TPartyRoomManager::StartChallenge() {
  Send(12);
}

void TPartyRoomManager::QuickJoin() {
  Send(13, C::WriteU16(CurActId) + C::WriteU16(CurStageNo));
}

void TPartyRoomManager::RequestRoomList(uint16_t Act, uint16_t Stage) {
  // Remembered here because the answer holds only rooms; QuickJoin, CreateRoom and the list page
  // read the stage from these fields.
  CurActId = Act;
  CurStageNo = Stage;
  // The wire carries the activity as one byte.
  Send(14, std::string(1, char(Act & 0xFF)) + C::WriteU16(Stage));
}

void TPartyRoomManager::ClaimAward(uint16_t Stage, uint8_t Kind) {
  Send(15, std::string(1, char(Kind)) + C::WriteU16(Stage));
}

void TPartyRoomManager::SendMemberOrder(const std::array<TRoomMember, kSlots>& Order) {
  std::string p;
  // Empty positions are sent as id 0, so the order keeps its full length and each id its place.
  for (const TRoomMember& m : Order) p += C::WriteI32(m.PlayerId);
  Send(16, std::move(p));
}

void TPartyRoomManager::KickMembers(const std::array<uint8_t, kSlots>& Marks) {
  std::string ids;
  uint8_t n = 0;
  for (size_t i = 0; i < kSlots; ++i)
    if (Marks[i] && Slots[i].PlayerId != 0) {
      ids += C::WriteI32(Slots[i].PlayerId);
      ++n;
    }
  // Adding the char to the string puts the count in front as one raw byte: two marked members give
  // 1 + 8 bytes.
  Send(17, char(n) + ids);
}

// ---- Other operations ----

void TPartyRoomManager::ShowError(uint8_t Code) {
  // Turns a result code into a message box. Codes without a case leave the text empty and show no
  // box, yet an open password prompt still gets the focus back.
  std::string text;
  switch (Code) {
    case 7:
      text = B5("密碼錯誤");
      // The wrong-password text also goes into the prompt itself, which stays open for another
      // try.
      if (EnterRoomAskForm && EnterRoomAskForm->Visible) EnterRoomAskForm->ErrorLine = text;
      break;
    case 8:
      text = GetGameText(4634);
      break;
    case 19:
      text = B5("背包空間不足");
      break;
    case 24:
      text = B5("副本已結束");
      break;
    case 32:
      text = GetGameText(4685);
      break;
    case 33:
      text = PartyRoomText(4643, "10");
      break;
    case 35:
      text = PartyRoomText(4664, "30");
      break;
    case 48:
      text = GetGameText(4681);
      break;
    case 51:
      text = B5("活動中無法進入異象討伐");
      break;
    case 52:
      text = B5("特殊場景中無法進入異象討伐");
      break;
    case 53:
      text = B5("隊伍中無法進入異象討伐");
      break;
    default:
      break;
  }
  if (!text.empty()) PartyRoomBox(text, 3000);
  if (EnterRoomAskForm && EnterRoomAskForm->Visible) EnterRoomAskForm->FocusEditor();
}

// Tests level, running activities and party role in that order and reports only the first that
// fails. The window does not open here; that happens when the answer to sub 4 arrives.
void TPartyRoomManager::TryOpen() {
  if (!Player) return;
  if (Player->Level < kOpenLevel) return PartyRoomBox(B5("未滿等級100無法開啟"));
  const double now = Now();
  // One running activity in either tab is enough; with no stage tables loaded nothing counts as
  // running.
  const bool running = StageDataManager && (!StageDataManager->ActsOfTab(1, true, now).empty() ||
                                            !StageDataManager->ActsOfTab(2, true, now).empty());
  if (!running) return PartyRoomBox(GetGameText(4518));
  if (Player->PartyRole != 0) return PartyRoomBox(GetGameText(4607));
  RequestOpenRoom(0);
}

void TPartyRoomManager::RefreshRoomList() {
  // Activity 0 means no stage has been chosen, as after the form's Show, so there is no list to
  // ask for.
  if (CurActId != 0) RequestRoomList(CurActId, CurStageNo);
}

void TPartyRoomManager::JoinListedRoom(const TRoomListData& Entry) {
  if (Entry.LockState == 1) {
    // The entry is kept because the join has to wait for the password typed into the prompt.
    PasswordTarget = Entry;
    if (EnterRoomAskForm) EnterRoomAskForm->Show();
    return;
  }
  SendJoinRoom(Entry.RoomId, Entry.LockState, {});
}

bool TPartyRoomManager::IsReady(int32_t PlayerId) const {
  // Unused places in ReadyIds hold 0, so without the first test an empty slot would count as
  // ready.
  return PlayerId != 0 && std::find(ReadyIds.begin(), ReadyIds.end(), PlayerId) != ReadyIds.end();
}

bool TPartyRoomManager::IsLeader() const {
  return Player && Room.LeaderId == Player->Id;
}

// Action 1 makes RunPendingAction ask for the stage's room list as well; action 2 only brings back
// the stage list.
void TPartyRoomManager::SetPendingStage(uint16_t Act, uint16_t Stage) {
  PendingAction = 1;
  PendingActId = Act;
  PendingStageNo = Stage;
}

void TPartyRoomManager::RunPendingAction() {
  // The action is copied and cleared before anything runs, so it happens once at most. Values
  // other than 1 and 2 are dropped here and leave the window and Room alone.
  const uint8_t action = PendingAction;
  const uint16_t act = PendingActId, stage = PendingStageNo;
  PendingAction = 0;
  PendingActId = PendingStageNo = 0;
  if (action != 1 && action != 2) return;
  if (PartyRoomForm) {
    PartyRoomForm->SetStageAct(act);
    PartyRoomForm->ShowStageList();
  }
  if (action == 1) RequestRoomList(act, stage);
  Room = {};
}

// CurActId and CurStageNo are left standing; the handler of sub 29 needs them after the reset to
// show the same stage list again. The slots keep their figures too.
void TPartyRoomManager::Reset() {
  for (TRoomMember& m : Slots) m.PlayerId = 0, m.Level = 0;
  ReadyIds = {};
  Room = {};
  PendingAction = 0;
  PendingActId = PendingStageNo = 0;
}

void TPartyRoomManager::LinkFigure(size_t Slot) {
  TRoomMember& m = Slots[Slot];
  // Starts from the slot's own figure and replaces it only when a live one is found: the player
  // himself, or someone HumManage knows. The live pointers are borrowed, so the slot must be
  // linked again when that person changes.
  m.Figure = ownFigures_[Slot].get();
  if (Player && m.PlayerId == Player->Id && m.PlayerId != 0) {
    m.Figure = Player.get();
  } else if (HumManage && m.PlayerId != 0) {
    const int32_t at = HumManage->FindHumanSlot(m.PlayerId);
    // Slot 0 is not taken as a match, hence the test for more than 0.
    if (at > 0 && HumManage->Players[size_t(at)]) m.Figure = HumManage->Players[size_t(at)].get();
  }
}

void TPartyRoomManager::RefreshMember(int32_t PlayerId) {
  // Does nothing while the window is hidden; StoreMember links the figures anew when member
  // records arrive.
  if (!PartyRoomForm || !PartyRoomForm->Visible || PlayerId == 0) return;
  for (size_t i = 0; i < kSlots; ++i)
    if (Slots[i].PlayerId == PlayerId) LinkFigure(i);
  PartyRoomForm->RefreshMembers();
}

int32_t TPartyRoomManager::StageCounter(const TStageData& Stage) {
  // Index 0 stands for a stage without a counter; an index beyond the player's values reads as 0
  // as well.
  if (!Player || Stage.CounterIndex == 0 || Stage.CounterIndex >= Player->RoleCountValues.size()) return 0;
  return Player->RoleCountValues[Stage.CounterIndex];
}

// Returns 1 or 9 when the stage may be entered, 9 meaning that the counter is used up and a ticket
// has to pay. Codes 2 to 8 are refusals whose box has already been shown, so callers need not
// report them. 0 means the stage or the player is missing, and nothing is shown. The tests run in
// a fixed order and the first failure decides.
uint8_t TPartyRoomManager::CheckStageEntry(uint16_t StageNo) {
  const TStageData* s = StageDataManager ? StageDataManager->FindStage(StageNo) : nullptr;
  if (!s || !Player) return 0;
  const std::string you = B5("你");
  // The comma shows the box first and then yields the code as the return value.
  if (Player->Level < s->MinLevel) return PartyRoomBox(PartyRoomText(4625, you)), 2;
  if (Player->InFight) return PartyRoomBox(GetGameText(4682)), 3;
  if (s->Prerequisite != 0) {
    const TStageData* before = StageDataManager->FindStage(s->Prerequisite);
    // A prerequisite that is not in the table blocks entry just like one not yet cleared.
    if (!before || !Player->FlagBit(before->FirstClearFlag)) return PartyRoomBox(PartyRoomText(4626, you)), 4;
  }
  // One of the two flags alone does not block; both must be set.
  if (Player->FlagBit(s->RepeatFlagA) && Player->FlagBit(s->RepeatFlagB))
    return PartyRoomBox(PartyRoomText(4627, you)), 5;
  if (Room.RoomId != 0 || Player->PartyRole != 0) return PartyRoomBox(GetGameText(4607)), 6;
  // With a limit of 3, a counter of 2 still enters for free and a counter of 3 goes on to the
  // ticket test.
  if (s->Counted() && StageCounter(*s) < s->RepeatLimit) return 1;
  // The ticket is looked at only after the free entries, so a counted stage returns 9 here while a
  // stage with tickets alone returns 1.
  if (s->Ticketed() && ThingManage && ThingManage->CountItem(s->TicketItem) >= s->TicketCount)
    return s->Counted() ? 9 : 1;
  if (!s->Counted() && !s->Ticketed()) return 1;
  // Here no free entry and not enough tickets are left: 8 for a stage with tickets alone, 7 for a
  // counted one.
  if (!s->Counted()) return PartyRoomBox(PartyRoomText(4628, you)), 8;
  return PartyRoomBox(PartyRoomText(4629, you)), 7;
}

std::string TPartyRoomManager::KindSuffix(uint8_t Kind) {
  const char* word = Kind == 1 ? "經驗" : Kind == 2 ? "素材" : Kind == 3 ? "BOSS戰" : "";
  return "(" + B5(word) + ")";
}

std::string TPartyRoomManager::StageTitle(uint16_t Act, uint16_t Stage, const char* Between) {
  const TStageActInfo* a = StageDataManager ? StageDataManager->FindAct(Act) : nullptr;
  const TStageData* s = StageDataManager ? StageDataManager->FindStage(Stage) : nullptr;
  // Either half missing gives an empty title rather than half a one.
  if (!a || !s) return {};
  return a->Name + Between + s->Name + KindSuffix(s->Kind);
}

void TPartyRoomManager::AddRecruitLine(int32_t ServerLine, uint16_t Act, int32_t Sender,
                                       const std::string& Name, int32_t PlayerId, uint16_t Stage) {
  const std::string title = StageTitle(Act, Stage);
  const std::string line =
      PartyRoomText(4677, std::to_string(ServerLine % 100) + B5("分流")) + title + GetGameText(4678);
  if (PartyRoomHooks.AddChatLine)
    PartyRoomHooks.AddChatLine(line, ServerLine, Act, Stage, PlayerId, Sender, Name);
  MarkAdvertised(PlayerId);
}

void TPartyRoomManager::MarkAdvertised(int32_t PlayerId) {
  if (PartyRoomForm) PartyRoomForm->MarkAdvertised(PlayerId);
}

void TPartyRoomManager::SortRoomList(std::vector<TRoomListData>& List) {
  // Full rooms go last; among the others the fuller comes first, then the unlocked, then the
  // older. Member counts 5, 2, 4 end up as 4, 2, 5. Being stable, the sort keeps the server's
  // order for equal rooms.
  std::stable_sort(List.begin(), List.end(), [](const TRoomListData& a, const TRoomListData& b) {
    const bool fullA = a.MemberCount >= 5, fullB = b.MemberCount >= 5;
    if (fullA != fullB) return fullB;
    if (a.MemberCount != b.MemberCount) return a.MemberCount > b.MemberCount;
    const bool openA = a.LockState == 0, openB = b.LockState == 0;
    if (openA != openB) return openA;
    return a.CreatedAt < b.CreatedAt;
  });
}

bool TPartyRoomManager::ReadInviterLook(std::string_view& Rest, TInviterLook& Look) {
  constexpr size_t kWire = 40;
  // Works on a copy, so Rest and Look change only when the whole record could be read.
  std::string_view r = Rest;
  if (r.empty()) return false;
  const size_t nameLength = uint8_t(r[0]);
  // Name length byte, name, 6 look bytes, two 4-byte dye codes, 14 equipment items, one extra byte
  // and 8 costumes: 896 bytes plus the name, so a name of 10 needs 906.
  const size_t need = 1 + nameLength + 6 + 8 + 14 * kWire + 1 + 8 * kWire;
  if (r.size() < need) return false;
  TInviterLook look;
  // At most 16 bytes of the name are kept, but the next line still steps over its full length;
  // otherwise a longer name would shift all the later fields.
  look.FigureName = std::string(r.substr(1, std::min<size_t>(nameLength, 16)));
  size_t at = 1 + nameLength;
  for (uint8_t& b : look.Looks) b = uint8_t(r[at++]);
  for (int32_t& d : look.DyeCodes) {
    d = C::I32At(r, at);
    at += 4;
  }
  for (int i = 0; i < 14; ++i, at += kWire) look.Equipment.emplace_back(r.substr(at, kWire));
  look.Extra = uint8_t(r[at++]);
  for (int i = 0; i < 8; ++i, at += kWire) look.Costumes.emplace_back(r.substr(at, kWire));
  Rest = r.substr(at);
  Look = std::move(look);
  return true;
}

void TPartyRoomManager::FillInviterFigure(const TInviterLook& Look, THumanLook& Figure) {
  Figure.Name = Look.FigureName;
  Figure.Kind = kKindPlayer;
  Figure.BodySet = Look.Looks[0];
  Figure.HairId = Look.Looks[1];
  Figure.Birthplace = Look.Looks[2];
  for (size_t i = 0; i < 3; ++i) Figure.LookBytes[i] = Look.Looks[3 + i];
  for (int g = 1; g <= 2; ++g)
    THumManage::UnpackDyeCode(Figure.DyeDigits, uint32_t(Look.DyeCodes[size_t(g - 1)]), 255, g);
  const auto itemId = [](const std::string& Wire) {
    const std::array<uint8_t, 49> item = ReadWireItem(Wire, 0);
    // The id is the first two bytes, low byte first: 0x34, 0x12 gives 0x1234.
    return uint16_t(item[0] | item[1] << 8);
  };
  // Bounded by both sides, so a figure with fewer slots ignores the surplus items.
  for (size_t i = 0; i < Look.Equipment.size() && i < size_t(THumanLook::kEquipSlots); ++i)
    Figure.Equipment[i] = itemId(Look.Equipment[i]);
  Figure.LookFlags = Look.Extra;
  for (size_t i = 0; i < Look.Costumes.size() && i < size_t(THumanLook::kCostumeSlots); ++i)
    Figure.Costume[i] = itemId(Look.Costumes[i]);
}

// ---- Incoming ----

void TPartyRoomManager::ShowRoom() {
  if (PartyRoomForm) PartyRoomForm->ShowRoom();
}

// Slot counts from 0, unlike the position on the wire, and Record must hold kMemberRecord bytes;
// the callers check both.
void TPartyRoomManager::StoreMember(size_t Slot, std::string_view Record) {
  TRoomMember& m = Slots[Slot];
  m.PlayerId = C::I32At(Record, 0);
  m.Level = C::U16At(Record, 4);
  m.Job = C::ByteAt(Record, 6);
  m.Value = C::U16At(Record, 7);
  m.GeneralLevel = C::U16At(Record, 9);
  // Linking looks the figure up by PlayerId, so it has to follow the new id.
  LinkFigure(Slot);
  // Only a live figure has its dye digits recalculated; the slot's own one is left out.
  if (m.Figure && m.Figure != ownFigures_[Slot].get()) m.Figure->RecalcDyeDigits(true);
  if (PartyRoomForm && PartyRoomForm->Room.Visible) PartyRoomForm->Room.AddWorkingMember(m);
}

void TPartyRoomManager::ReadRoom(std::string_view P) {
  // [24][room u32][leader i32][name u16+][act u16][stage u16][password u16+][created double]
  size_t at = 9;
  if (Short(P, at + 2)) return;
  const size_t nameLength = C::U16At(P, at);
  // Each length is checked against the payload before the bytes behind it are read. A name of 6
  // and a password of 4 need 9 + 2 + 6 + 6 + 4 + 8 = 35 bytes.
  if (Short(P, at + 2 + nameLength + 6)) return;
  TRoomData room;
  room.RoomId = uint32_t(C::I32At(P, 1));
  room.LeaderId = C::I32At(P, 5);
  room.RoomName = std::string(P.substr(at + 2, nameLength));
  at += 2 + nameLength;
  room.ActId = C::U16At(P, at);
  room.StageNo = C::U16At(P, at + 2);
  const size_t passwordLength = C::U16At(P, at + 4);
  at += 6;
  if (Short(P, at + passwordLength + 8)) return;
  room.Password = std::string(P.substr(at, passwordLength));
  room.CreatedAt = C::ReadDate(P.substr(at + passwordLength, 8));
  // The message is read into a local first, so a cut one leaves the former room untouched.
  Room = std::move(room);
  CurActId = Room.ActId;
  CurStageNo = Room.StageNo;
  // The ready ids belonged to the former state of the room; sub 26 brings new ones.
  ReadyIds = {};
}

void TPartyRoomManager::ReadRoomList(std::string_view P) {
  if (Short(P, 5)) return;
  const int32_t n = C::I32At(P, 1);
  // Dividing the space left avoids multiplying an unchecked count: 41 bytes allow (41 - 5) / 18 =
  // 2 entries, and a larger or negative count drops the whole list.
  if (n < 0 || size_t(n) > (P.size() - 5) / kListEntry) {
    Memo1.Add("98/25 count " + std::to_string(n) + " beyond its " + std::to_string(P.size()) + " bytes");
    return;
  }
  std::vector<TRoomListData> list;
  for (int32_t i = 0; i < n; ++i) {
    const std::string_view e = P.substr(5 + size_t(i) * kListEntry, kListEntry);
    list.push_back({uint32_t(C::I32At(e, 0)), C::I32At(e, 4), C::ByteAt(e, 8), C::ByteAt(e, 9),
                    C::ReadDate(e.substr(10, 8))});
  }
  SortRoomList(list);
  if (!PartyRoomForm) return;
  // The entries go in before the list is shown, so it opens with the new rows.
  PartyRoomForm->SetRoomList(std::move(list));
  PartyRoomForm->ShowRoomList();
}

void TPartyRoomManager::HandleMessage(std::string_view P) {
  if (P.empty()) return;
  const uint8_t sub = uint8_t(P[0]);
  // A missing second byte reads as 0, which is no success; for the subs listed below the message
  // is then logged and dropped.
  const uint8_t result = P.size() > 1 ? uint8_t(P[1]) : 0;
  const bool needsResult = (sub >= 2 && sub <= 20 && sub != 7 && sub != 11 && sub != 14 && sub != 18);
  if (needsResult && Short(P, 2)) return;
  TPartyRoomForm* form = PartyRoomForm.get();
  switch (sub) {
    case 2:
      return result == 1 ? ShowRoom() : ShowError(result);
    case 3:
      if (result == 1) {
        ShowRoom();
        if (EnterRoomAskForm) EnterRoomAskForm->Hide();
        return PartyRoomBox(GetGameText(4635));
      }
      // A refused join means the shown list may be out of date, so it is requested again before
      // the error appears.
      RefreshRoomList();
      if (EnterRoomAskForm && EnterRoomAskForm->Visible) EnterRoomAskForm->FocusEditor();
      return ShowError(result);
    case 4:
      if (result != 1) return ShowError(result);
      if (Short(P, 3)) return;
      PendingAction = uint8_t(P[2]);
      // Action 0 starts afresh without room or members; another value is kept for
      // RunPendingAction.
      if (PendingAction == 0) Reset();
      if (form) form->Show();
      return;
    case 5:
      if (result != 1) return ShowError(result);
      MarkGenerals();
      return PartyRoomBox(GetGameText(4680));
    case 6:
    case 19:
      if (result == 1) {
        ShowRoom();
        return PartyRoomBox(GetGameText(4635));
      }
      ShowError(result);
      // After a failed join this leads back to the remembered stage, or does nothing when none is
      // pending.
      return RunPendingAction();
    case 8: {
      if (result == 1) return;
      const std::string name = PartyRoomHooks.InvitedFriendName ? PartyRoomHooks.InvitedFriendName() : "";
      // Pairs a result code with its text number; these texts take the invited friend's name.
      static constexpr std::pair<uint8_t, int32_t> kNamed[] = {
          {16, 4627}, {22, 4625}, {26, 4626}, {45, 4628}, {46, 4629}};
      for (const auto& [code, text] : kNamed)
        if (code == result) return PartyRoomBox(PartyRoomText(text, name));
      if (result == 41 || result == 42) return PartyRoomBox(GetGameText(4649));
      if (result == 43) return PartyRoomBox(GetGameText(4650));
      return;
    }
    case 9:
    case 10:
      if (result != 1) ShowError(result);
      return;
    case 12:
      if (result != 1) return ShowError(result);
      if (form) {
        // Hide returns early without this permission, and here the player is not to be asked.
        form->CloseAllowed = 1;
        form->Hide();
      }
      PendingAction = 2;
      // Taken from Room while it still holds the stage; RunPendingAction clears Room once it has
      // used them.
      PendingActId = Room.ActId;
      PendingStageNo = Room.StageNo;
      return;
    case 13:
      if (result == 1) {
        ShowRoom();
        return PartyRoomBox(GetGameText(4635));
      }
      RefreshRoomList();
      return ShowError(result);
    case 15:
      if (result != 1) return ShowError(result);
      if (form) form->Stages.RefreshRows();
      return;
    case 16:
    case 17:
      if (result != 1) return ShowError(result);
      if (form) form->Room.EndMode();
      return;
    case 18: {
      // The invitation's head, then the inviter's look; a cut record shows nothing.
      if (Short(P, 14)) return;
      const size_t nameLength = C::U16At(P, 12);
      // substr throws when the start lies past the end, so a name length beyond the payload gives
      // an empty rest here and is caught just below.
      std::string_view rest = P.size() >= 14 + nameLength ? P.substr(14 + nameLength) : std::string_view();
      TInviterLook look;
      if (P.size() < 14 + nameLength || !ReadInviterLook(rest, look)) {
        Memo1.Add("98/18 look record cut: " + std::to_string(P.size()) + " bytes");
        return;
      }
      // The figure is a local and lives only until this case ends.
      THumanLook figure(0);
      FillInviterFigure(look, figure);
      if (CY_InviteTeamMenu) CY_InviteTeamMenu->ShowPartyRoomInvitation(P, &figure);
      return;
    }
    case 20:
      if (result == 1) {
        // The second test reads P[2] and so depends on the first having passed. A name of 5 bytes
        // needs 8 in all.
        if (Short(P, 3) || Short(P, 3 + uint8_t(P[2]))) return;
        return PartyRoomBox(PartyRoomText(4654, std::string(P.substr(3, uint8_t(P[2])))));
      }
      ShowError(result);
      return RunPendingAction();
    case 21: {
      if (Short(P, 2)) return;
      const size_t n = uint8_t(P[1]);
      if (n == 0) return;
      // One position byte comes before each member record, so three members need 2 + 3 × 12 = 38
      // bytes.
      if (Short(P, 2 + n * (1 + kMemberRecord))) return;
      // The list replaces all members, so the slots it does not name have to end up empty. This
      // waits for the length check, so a cut message removes nobody.
      for (TRoomMember& m : Slots) m.PlayerId = 0;
      for (size_t i = 0; i < n; ++i) {
        const size_t at = 2 + i * (1 + kMemberRecord);
        const uint8_t slot = uint8_t(P[at]);
        // Positions run from 1 to kSlots; a record with another one is skipped and the rest are
        // still read.
        if (slot < 1 || slot > kSlots) continue;
        StoreMember(slot - 1, P.substr(at + 1, kMemberRecord));
      }
      return;
    }
    case 22: {
      if (Short(P, 2 + kMemberRecord)) return;
      const uint8_t slot = uint8_t(P[1]);
      if (slot < 1 || slot > kSlots) return;
      StoreMember(slot - 1, P.substr(2, kMemberRecord));
      if (form && form->Room.Visible) form->Room.Refresh();
      return;
    }
    case 23: {
      if (Short(P, 5)) return;
      const int32_t id = C::I32At(P, 1);
      if (id == 0) return;
      bool found = false;
      for (TRoomMember& m : Slots)
        if (m.PlayerId == id) {
          m.PlayerId = 0, m.Level = 0, m.Job = 0, m.Value = 0, m.GeneralLevel = 0;
          found = true;
        }
      // Ready ids are cleared even when the member is in no slot; places are zeroed and not closed
      // up.
      for (int32_t& r : ReadyIds)
        if (r == id) r = 0;
      if (!found) return;
      if (form) {
        form->Room.DropWorkingMember(id);
        if (form->Room.Visible) form->Room.Refresh();
      }
      return;
    }
    case 24:
      return ReadRoom(P);
    case 25:
      return ReadRoomList(P);
    case 26:
      if (Short(P, 21)) return;
      for (size_t i = 0; i < kSlots; ++i) ReadyIds[i] = C::I32At(P, 1 + 4 * i);
      if (form) form->Room.UpdateStartButton();
      return;
    case 27:
      return ShowRoom();
    case 28: {
      if (Short(P, 9)) return;
      const int32_t a = C::I32At(P, 1), b = C::I32At(P, 5);
      if (a < 1 || a > int32_t(kSlots) || b < 1 || b > int32_t(kSlots)) return;
      std::swap(Slots[size_t(a - 1)], Slots[size_t(b - 1)]);
      return ShowRoom();
    }
    case 29: {
      if (Short(P, 2)) return;
      if (result == 1 || result == 2) PartyRoomBox(B5("已脫離隊伍"));
      if (result == 3) PartyRoomBox(B5("隊伍已解散"));
      // Runs before the list is shown, so no old room or member is left; CurActId survives it and
      // picks the activity below.
      Reset();
      if (form && form->Visible) {
        form->SetStageAct(CurActId);
        form->ShowStageList();
        RefreshRoomList();
      }
      return;
    }
    case 30: {
      if (Short(P, 9)) return;
      const int32_t id = C::I32At(P, 1);
      for (TRoomMember& m : Slots)
        if (m.PlayerId == id && id != 0) {
          m.Value = C::U16At(P, 5);
          m.GeneralLevel = C::U16At(P, 7);
        }
      return;
    }
    case 31:
      // Show comes first because it turns to the activity choice and zeroes CurActId; the pending
      // action then moves on to its stage list.
      if (form) form->Show();
      return RunPendingAction();
    case 32: {
      if (Short(P, 21)) return;
      // The new order is built aside, because overwriting Slots on the way would lose members
      // still to be looked up.
      std::array<TRoomMember, kSlots> order{};
      for (size_t i = 0; i < kSlots; ++i) {
        const int32_t id = C::I32At(P, 1 + 4 * i);
        for (const TRoomMember& m : Slots)
          if (id != 0 && m.PlayerId == id) order[i] = m;
        // An id of 0 or one that matches no member leaves the position empty, with the slot's own
        // figure instead of a null one.
        if (order[i].PlayerId == 0) order[i].Figure = ownFigures_[i].get();
      }
      Slots = order;
      if (form) form->Room.ShowSlots(Slots);
      return;
    }
    case 40:
      if (Short(P, 3)) return;
      if (FightField) FightField->StageNumber = C::U16At(P, 1);
      return;
    case 255:
      if (form) form->Hide();
      return PartyRoomBox(B5("異象討伐關閉中"));
    default:
      return;
  }
}
