/*
 * Keeps the player's friends, blacklist and sworn siblings, and turns the server's family-14
 * messages into changes of them. The tables count from 1, so slot 0 stays unused and a slot search
 * that returns 0 found nothing. Requests fill the shared social state first and then call Send
 * with a sub-code; they leave the friend table alone, which changes when the server's message
 * reaches a Rev method. The blacklist is local: AddToBlacklist and ConfirmUnblock write its file
 * at once, and LoadBlacklist reads it back.
 */
#include "social/MR_FriendForm.h"

#include <charconv>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/MS_AddFriendlyForm.h"
#include "social/SocialKeys.h"
#include "social/SocialSeams.h"
#include "social/TalkMsgForm.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/ItemHooks.h"

namespace {

namespace ss = social_seams;

int32_t OwnId() {
  return Player ? Player->Id : 0;
}

bool IsGm(int32_t Id) {
  return IsChatGmKind(character_seams::GmKind(Id));
}

void SystemLine(const std::string& Utf8Tail, const std::string& Arg = {}) {
  if (!TalkMsgForm) return;
  TalkMsgForm->AddChatLine(
      0, B5("(系統訊息): ") + (Arg.empty() ? B5(Utf8Tail) : rtl::Format(B5(Utf8Tail), Arg)), 10);
}

void Send(uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(14, Sub);
}

TSocialStage* Stage() {
  return FConnect ? &FConnect->State.Social : nullptr;
}

}  // namespace

// XOR with the same byte undoes itself: with key 0x20 the letter A, 0x41, becomes 0x61 and then
// 0x41 again. The length does not change.
std::string XorText(std::string_view Text, uint8_t Key) {
  std::string out(Text);
  for (char& c : out) c = char(uint8_t(c) ^ Key);
  return out;
}

TMR_FriendForm::TMR_FriendForm() {
  Name = "TMR_FriendForm";
  BuildControls();
  Visible = false;
  Reset();
}

bool TMR_FriendForm::IsBlacklisted(int32_t Id) const {
  if (Id == 0) return false;
  for (int i = 1; i <= BlacklistCount; ++i)
    if (Blacklist[size_t(i)].Id == Id) return true;
  return false;
}

bool TMR_FriendForm::IsBlacklistedName(const std::string& Name) const {
  if (Name.empty()) return false;
  for (int i = 1; i <= BlacklistCount; ++i)
    if (Blacklist[size_t(i)].Name == Name) return true;
  return false;
}

std::string TMR_FriendForm::FriendNameById(int32_t Id) const {
  const int32_t slot = FindFriend(Id);
  return slot ? Friends[size_t(slot)].Name : std::string();
}

// Empty slots carry id 0 as well, so without the first check a search for 0 could return one of
// them as a friend.
int32_t TMR_FriendForm::FindFriend(int32_t Id) const {
  if (Id == 0) return 0;
  for (int i = 1; i <= FriendTop; ++i)
    if (Friends[size_t(i)].Id == Id) return i;
  return 0;
}

int32_t TMR_FriendForm::FindFreeFriendSlot() const {
  for (int i = 1; i <= FriendTop; ++i)
    if (Friends[size_t(i)].Id == 0) return i;
  return 0;
}

// Each limit belongs to the next level: 49 points still give the first, 50 the second, and 800 or
// more the last.
const std::string& TMR_FriendForm::FriendshipLevel(int32_t Points) {
  if (Points < 50) return B5("點頭之交");
  if (Points < 200) return B5("泛泛之交");
  if (Points < 400) return B5("君子之交");
  if (Points < 600) return B5("知心之交");
  if (Points < 800) return B5("莫逆之交");
  return B5("生死之交");
}

// Takes the first empty slot up to FriendTop and extends the table only when there is none. A zero
// id, a known id or a full table changes nothing, so the record already held wins over a repeated
// one.
void TMR_FriendForm::AddFriendRecord(const rMR_FriendNumber& Record) {
  if (Record.Id == 0 || FindFriend(Record.Id)) return;
  int32_t slot = FindFreeFriendSlot();
  if (slot == 0) {
    if (FriendCount >= kFriends || FriendTop >= kFriends) return;
    slot = ++FriendTop;
  }
  Friends[size_t(slot)] = Record;
  ++FriendCount;
  RefreshList();
}

void TMR_FriendForm::RemoveFriend(int32_t Id) {
  for (int i = 1; i <= kFriends && Id != 0; ++i) {
    if (Friends[size_t(i)].Id != Id) continue;
    ShowNotice(B5("玩家 ") + Friends[size_t(i)].Name + B5(" 退出好友名單"), 2000);
    // Closes the gap, clears the last slot and then searches down for the highest used one. With
    // friends in slots 1 to 5, removing slot 2 moves 3 to 5 down to 2 to 4 and leaves FriendTop at
    // 4.
    for (int j = i; j < kFriends; ++j) Friends[size_t(j)] = Friends[size_t(j + 1)];
    Friends[kFriends] = {};
    FriendTop = 0;
    for (int j = kFriends; j >= 1 && FriendTop == 0; --j)
      if (Friends[size_t(j)].Id != 0) FriendTop = uint16_t(j);
    if (FriendCount > 0) --FriendCount;
    break;
  }
  RefreshList();
}

// Values of 4 and above are ignored. Like the setters for channel and level, this one leaves the
// redraw to the caller.
void TMR_FriendForm::SetFriendState(int32_t Id, uint8_t Value) {
  if (const int32_t slot = FindFriend(Id); slot && Value < 4) Friends[size_t(slot)].State = Value;
}

void TMR_FriendForm::SetFriendChannel(int32_t Id, uint16_t Channel) {
  if (const int32_t slot = FindFriend(Id)) Friends[size_t(slot)].Channel = Channel;
}

void TMR_FriendForm::RenameFriend(int32_t Id, const std::string& NewName) {
  if (const int32_t slot = FindFriend(Id)) Friends[size_t(slot)].Name = NewName;
  RefreshList();
}

void TMR_FriendForm::SetFriendLevel(int32_t Id, uint16_t Level) {
  if (const int32_t slot = FindFriend(Id)) Friends[size_t(slot)].Level = Level;
}

int32_t TMR_FriendForm::MasterLinkId() {
  return Player ? Player->MentorPartnerId() : 0;
}

// Lets the world-player table override what a message brought, with the own server line as the
// channel. A player not found there keeps the record as it came; points, state and dyes are not
// touched in either case.
void TMR_FriendForm::FillFromWorld(rMR_FriendNumber& Record) const {
  const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(Record.Id) : nullptr;
  if (!p) return;
  Record.Name = p->Name;
  Record.Level = p->Level;
  Record.Class = p->Profession;
  Record.BodySet = p->BodySet;
  Record.Channel = uint16_t(ss::Ask(ss::ShellHooks.ServerLine, int32_t{0}));
}

void TMR_FriendForm::AddToBlacklist(int32_t Id, std::string NewName) {
  if (Id == 0 || Id == OwnId()) return;
  if (IsGm(Id)) return SystemLine("不可拒聽天神");
  if (IsBlacklisted(Id)) return SystemLine("此人已在名單裡");
  if (NewName.empty()) {
    const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
    if (!p) return;
    NewName = p->Name;
  }
  if (BlacklistCount >= kBlacklist) return;  // full: not stored, no success line
  Blacklist[size_t(++BlacklistCount)] = {Id, NewName};
  RefreshList();
  SystemLine("已將玩家[%s]加入禁聽黑名單", NewName);
  SaveBlacklist();
}

// UnblockPending holds the id awaiting confirmation; it is cleared and the file rewritten even if
// that id is no longer listed. Entries behind the removed one move down, so 1 to BlacklistCount
// stays without gaps.
void TMR_FriendForm::ConfirmUnblock() {
  if (UnblockPending == 0) return;
  for (int i = 1; i <= BlacklistCount; ++i) {
    if (Blacklist[size_t(i)].Id != UnblockPending) continue;
    ShowNotice(B5("玩家 ") + Blacklist[size_t(i)].Name + B5("解除靜聽"), 2000);
    for (int j = i; j < kBlacklist; ++j) Blacklist[size_t(j)] = Blacklist[size_t(j + 1)];
    Blacklist[kBlacklist] = {};
    --BlacklistCount;
    break;
  }
  UnblockPending = 0;
  RefreshList();
  SaveBlacklist();
}

// The target is dropped even when nothing could be sent, so an invitation made outside the world
// does not go out later.
void TMR_FriendForm::SendInvite() {
  if (ss::Ask(ss::ShellHooks.InWorld, false))
    if (TSocialStage* s = Stage()) {
      s->FriendId = InviteTarget;
      Send(2);
    }
  InviteTarget = 0;
}

void TMR_FriendForm::AddClickedPlayer() {
  if (!HumManage) return;
  const THuman* f = HumManage->FigureAt(HumManage->ClickPick);
  if (!f || f->Id == 0) return;
  if (IsGm(f->Id)) return ShowNotice(B5("你不可以把祂加入好友名單"), 1500);
  if (FindFriend(f->Id)) return ShowNotice(B5("此人已在您好友名單上"), 2000);
  InviteTarget = f->Id;
  SendInvite();
}

// Answer 1 accepts, 2 refuses and 3 means no reply, the same values RevInvitation tells apart.
// InviteTarget must still hold the inviter here, and only answer 3 keeps it afterwards.
void TMR_FriendForm::SendAnswer(uint8_t Answer) {
  AnswerCode = Answer;
  if (ss::Ask(ss::ShellHooks.InWorld, false))
    if (TSocialStage* s = Stage()) {
      s->FriendId = InviteTarget;
      s->Relationship = Answer;
      Send(3);
      s->Relationship = 0;
    }
  AnswerCode = 0;
  if (Answer != 3) InviteTarget = 0;
}

void TMR_FriendForm::AskInvitation(int32_t InviterId, const std::string& InviterName) {
  InviteTarget = InviterId;
  if (TeamQuestionBox) {
    const int32_t slot = HumManage ? HumManage->FindHumanSlot(InviterId) : 0;
    const THuman* inviter = slot > 0 && slot < int32_t(HumManage->Players.size())
                                ? HumManage->Players[size_t(slot)].get()
                                : nullptr;
    if (inviter) {
      THumanLook look(0);
      ReadLook(*inviter, look);
      TeamQuestionBox->SetHuman(look);
    } else {
      TeamQuestionBox->ClearFigure();
    }
  }
  // With invitations switched off, or no box to ask in, the invitation is refused at once.
  if (!ss::Ask(ss::NeighbourHooks.AskFriendInvitations, true) || !TeamQuestionBox) return SendAnswer(2);
  TeamQuestionBox->ShowTimed(
      rtl::Format(B5(" %s 邀請你加入好友"), InviterName), 30000, [this] { SendAnswer(1); },
      [this] { SendAnswer(2); }, [this] { SendAnswer(3); });
}

void TMR_FriendForm::Reset() {
  // Saved before the arrays are emptied, or the entries would be lost. The file goes under the
  // current own id, so Player must still be the character the list belongs to.
  SaveBlacklist();
  Friends.fill({});
  FriendTop = FriendCount = 0;
  Blacklist.fill({});
  BlacklistCount = 0;
  Sworn.fill({});
  InviteTarget = FriendToDelete = UnblockPending = 0;
  AnswerCode = 0;
  SelectTab(0);
}

void TMR_FriendForm::SendDelete() {
  if (TSocialStage* s = Stage(); s && FriendToDelete != 0) {
    s->SecondPlayerId = FriendToDelete;
    Send(4);
  }
  FriendToDelete = 0;
}

// ---- The blacklist file ----------------------------------------------------------------------

std::string TMR_FriendForm::BlacklistFileName(int32_t Own) {
  return "BlkLst" + std::to_string(Own ^ int32_t(social_keys::kBlacklistName)) + ".dat";
}

std::string TMR_FriendForm::BlacklistFileText() const {
  std::string text;
  for (int i = 1; i <= BlacklistCount; ++i) {
    const rMR_BlacklistNumber& e = Blacklist[size_t(i)];
    // The line break is added after the scrambling, so ReadBlacklistText can split the file before
    // it unscrambles. Ann with id 1234 is Ann=1234 in clear form.
    text += XorText(e.Name + "=" + std::to_string(e.Id), social_keys::kBlacklistLine) + "\r\n";
  }
  return text;
}

void TMR_FriendForm::ReadBlacklistText(std::string_view Text) {
  BlacklistCount = 0;
  Blacklist.fill({});
  size_t at = 0;
  while (at < Text.size() && BlacklistCount < kBlacklist) {
    // Splits at either character, so a CR LF pair leaves an empty piece between the two, which has
    // no equals sign and is skipped.
    size_t end = Text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = Text.size();
    const std::string line = XorText(Text.substr(at, end - at), social_keys::kBlacklistLine);
    at = end + 1;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    int32_t id = 0;
    const char* first = line.data() + eq + 1;
    const char* last = line.data() + line.size();
    const auto [ptr, ec] = std::from_chars(first, last, id);
    // The id must fill the rest of the line and not be 0: Ann=1234 is kept, Ann=12x and Ann=0 are
    // dropped.
    if (ec != std::errc() || ptr != last || id == 0) continue;
    Blacklist[size_t(++BlacklistCount)] = {id, line.substr(0, eq)};
  }
}

namespace {

std::string BlacklistFolder() {
  const std::string sub = "Server" + std::to_string(ss::Ask(ss::ShellHooks.ServerNumber, int32_t{0}));
  return ss::Ask(ss::ShellHooks.PlayerSubfolder, std::string(), sub);
}

}  // namespace

void TMR_FriendForm::SaveBlacklist() {
  if (OwnId() == 0) return;
  const std::string folder = BlacklistFolder();
  if (folder.empty()) return;
  if (!platform::WriteFileAtomically(folder + "/" + BlacklistFileName(OwnId()), BlacklistFileText()))
    Memo1.Add("The blacklist could not be written");
}

void TMR_FriendForm::LoadBlacklist() {
  if (OwnId() == 0) return;
  const std::string folder = BlacklistFolder();
  if (folder.empty()) return;
  const platform::FileContents file =
      platform::ReadWholeFile(folder + "/" + BlacklistFileName(OwnId()), 64 * 1024);
  // A file that could not be read leaves the list in memory as it is; a readable one replaces it
  // whole.
  if (file.Ok()) ReadBlacklistText(file.Text());
}

void TMR_FriendForm::DropBlacklist() {
  Blacklist.fill({});
  BlacklistCount = 0;
}

// ---- Family 14 -------------------------------------------------------------------------------

void TMR_FriendForm::RevInvitation(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // Result 1 means the other side's list is full, 2 brings someone's invitation and 3 the answer
  // to an own one. The name starts at 7 for result 2 but at 8 for result 3, where the answer byte
  // comes first.
  const uint8_t result = r.U8(2);
  if (r.Short("14/2")) return;
  if (result == 1) return ShowNotice(B5("對方好友已滿"), 2000);
  size_t at = 7;
  std::string name;
  if (result == 2) {
    const int32_t inviter = r.I32(3);
    if (!r.ReadName(at, name)) return void(r.Short("14/2"));
    return AskInvitation(inviter, name);
  }
  if (result != 3) return;
  rMR_FriendNumber f;
  f.Id = r.I32(3);
  const uint8_t answer = r.U8(7);
  at = 8;
  if (r.Failed() || !r.ReadName(at, name)) return void(r.Short("14/2"));
  f.Name = name;
  f.Level = r.U16(at);
  f.Look = r.U8(at + 2);
  f.BodySet = r.U8(at + 3);
  f.Look2 = r.U8(at + 4);
  f.Class = r.U8(at + 5);
  f.Dye1 = r.I32(at + 6);
  f.Dye2 = r.I32(at + 10);
  f.Channel = r.U16(at + 14);
  if (r.Short("14/2")) return;
  if (answer == 1) {
    f.Points = 10;
    FillFromWorld(f);
    AddFriendRecord(f);
    ShowNotice(B5("玩家 ") + f.Name + B5(" 接受好友的邀請"), 2000);
  } else if (answer == 2) {
    ShowNotice(B5("玩家 ") + f.Name + B5(" 拒絕加入好友"), 2000);
  } else {
    ShowNotice(B5("玩家 ") + f.Name + B5(" 無回應"), 2000);
  }
}

void TMR_FriendForm::RevFriendRemoved(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  if (r.Short("14/3")) return;
  RemoveFriend(id);
}

void TMR_FriendForm::RevFriendList(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  int dropped = 0;
  // A record is the id, the name and 19 fixed bytes (2+1+1+1+4+4+4+2). The table is not emptied
  // first; AddFriendRecord passes over ids it already has.
  while (r.Has(at, 1)) {
    rMR_FriendNumber f;
    f.Id = r.I32(at);
    size_t name = at + 4;
    if (r.Failed() || !r.ReadName(name, f.Name) || !r.Has(name, 19)) {
      dropped = 1;
      break;  // a record that does not fit ends the list
    }
    f.Level = r.U16(name);
    f.Class = r.U8(name + 2);
    f.BodySet = r.U8(name + 3);
    f.Look2 = r.U8(name + 4);
    f.Dye1 = r.I32(name + 5);
    f.Dye2 = r.I32(name + 9);
    f.Points = r.I32(name + 13);
    f.Channel = r.U16(name + 17);
    at = name + 19;
    const int32_t points = f.Points;
    FillFromWorld(f);
    f.Points = points;
    AddFriendRecord(f);
  }
  if (dropped) Memo1.Add("14/4: a friend record runs past the end of the message");
}

void TMR_FriendForm::RevFriendState(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t state = r.U8(6);
  const uint16_t channel = r.U16(7);
  if (r.Short("14/5")) return;
  SetFriendState(id, state);
  SetFriendChannel(id, channel);
  RefreshList();
}

void TMR_FriendForm::RevSwornList(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 6;
  std::string group;
  // Read only so that a message too short for it counts as failed; the group name after it is read
  // to reach the count byte.
  r.I32(2);
  if (r.Failed() || !r.ReadName(at, group)) return void(r.Short("14/7"));
  const uint8_t n = r.U8(at++);
  if (r.Short("14/7")) return;
  // Cleared only once the header has been read whole, so a broken header keeps the old siblings.
  Sworn.fill({});
  for (int k = 1; k <= n; ++k) {
    rMR_SwornSibling s;
    s.Id = r.I32(at);
    size_t name = at + 4;
    if (r.Failed() || !r.ReadName(name, s.Name) || !r.Has(name, 6)) {
      Memo1.Add("14/7: fewer siblings than the count says");
      break;
    }
    s.Value = r.U32(name);
    s.Channel = r.U16(name + 4);
    at = name + 6;
    // Siblings beyond the fourth are still read, which keeps the position in step, but not stored.
    if (k <= kSworn) Sworn[size_t(k)] = s;
  }
  RefreshList();
}

void TMR_FriendForm::RevSwornLeft(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  if (r.Short("14/8")) return;
  // The own id empties all four slots, as the player is then out of the bond himself; another id
  // empties just the slot that holds it.
  for (int k = 1; k <= kSworn; ++k)
    if (id == OwnId() || Sworn[size_t(k)].Id == id) Sworn[size_t(k)] = {};
  RefreshList();
}

void TMR_FriendForm::RevRelativeChannel(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint16_t channel = r.U16(6);
  // Id 0 is refused because a missing mentor link and empty slots hold 0 and would match.
  if (r.Short("14/9") || id == 0) return;
  if (Player) {
    // The first match wins: the mentor link, then master and apprentices, then the sworn siblings.
    if (id == MasterLinkId()) {
      Player->MentorStatus = channel;
      return RefreshList();
    }
    for (TPlayer::TRelation* e :
         {&Player->MasterRecord, &Player->ApprenticeRecords[1], &Player->ApprenticeRecords[2],
          &Player->ApprenticeRecords[3], &Player->ApprenticeRecords[4], &Player->ApprenticeRecords[5]})
      if (e->Id == id) {
        e->Line = channel;
        return RefreshList();
      }
  }
  for (int k = 1; k <= kSworn; ++k)
    if (Sworn[size_t(k)].Id == id) {
      Sworn[size_t(k)].Channel = channel;
      break;
    }
  RefreshList();
}

void TMR_FriendForm::RevFriendPoints(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint16_t points = r.U16(6);
  if (r.Short("14/10")) return;
  const int32_t slot = FindFriend(id);
  if (!slot) return;
  // The message brings the new total, not the gain, so it replaces the old value.
  Friends[size_t(slot)].Points = points;
  RefreshList();
  FlashNotice(rtl::Format(B5("您對 %s 的友好度增加了"), Friends[size_t(slot)].Name));
  if (MS_AddFriendlyForm) MS_AddFriendlyForm->RefreshFriends();
}
