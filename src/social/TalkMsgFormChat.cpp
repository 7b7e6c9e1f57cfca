// The chat log's lines: AddChatLine, the lock, the fight switch, saving, the name menu and the
// family-2 messages.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "hud/GC_ComboBox.h"
#include "hud/Se_InputBar.h"
#include "login/Se_SelectServer.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/MR_FriendForm.h"
#include "social/Se_SendMailForm.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "tables/FTaboo.h"
#include "tables/FTalk.h"
#include "tables/TextDataManager.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

// The click modes the team actions take while they run.
constexpr uint8_t kJoinCursor = 2, kInviteCursor = 16;

namespace ss = social_seams;

// Channel codes stored with each line. Code 7 has no constant because AddChatLine drops it, and 20
// and 21 are raw-text variants that it stores as kLocal and kAll.
constexpr uint8_t kAnnounce = 0, kAll = 1, kLocal = 2, kArmy = 3, kAlliance = 4, kTeam = 5, kWhisperIn = 6,
                  kWhisperOut = 8, kWorld = 9, kPlain = 10, kBroadcast = 11, kGameMaster = 13, kNpcTalk = 14,
                  kCamp = 22;

// Yields 0 while there is no local player. Lines without a sender also use id 0, so a comparison
// with this result needs its own check against 0 where that matters.
int32_t OwnId() {
  return Player ? Player->Id : 0;
}

// This range is wider than the 70..400 that FormatLine uses for shouts. A shout from id 450 is
// therefore written with a name, yet still stored on the kGameMaster channel.
bool IsGmId(int32_t Id) {
  return Id >= 70 && Id <= 500;
}

// Judges by the looked-up kind of the character, not by the id range that IsGmId uses, so the two
// tests can differ for the same id.
bool IsGmKindOf(int32_t Id) {
  return IsChatGmKind(character_seams::GmKind(Id));
}

// Without an input bar there are no switches to ask, so every channel counts as listened to. The
// argument is a switch number, which is not always the channel code: world chat uses switch 8 and
// camp chat switch 9.
bool Listening(int32_t Channel) {
  return !Se_InputBar || Se_InputBar->Listening(Channel);
}

void Box(const std::string& Text, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(Text, Ms);
}

// FormatLine puts this text in front of announcements and AddChatLine cuts the same length off
// again for the marquee, so both have to take it from here.
const std::string& AnnouncePrefix() {
  return B5("(系統公告): ");
}

// The local player is handled first; others are found through their slot, where 0 means not found.
// The text is the masked one without the channel prefix.
void Bubble(int32_t Id, const std::string& Text) {
  if (Player && Id == OwnId()) return Player->SetChatBubble(Text);
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(Id) : 0;
  if (slot > 0 && slot < int32_t(HumManage->Players.size()) && HumManage->Players[size_t(slot)])
    HumManage->Players[size_t(slot)]->SetChatBubble(Text);
}

// Builds the visible line from the channel prefix, the speaker and the text. For certain id ranges
// the number replaces the name, so the name may go unused.
std::string FormatLine(uint8_t Channel, int32_t Id, const std::string& Name, const std::string& Text) {
  switch (Channel) {
    case kAnnounce:
      return AnnouncePrefix() + Text;
    case kAll:
      // Id 75 is shown by its number, while an id outside 70..400 gets the ordinary prefix and its
      // name.
      return Id >= 70 && Id <= 400 ? rtl::Format(B5("(神)天神%d號吶喊: %s"), Id, Text)
                                   : B5("(全)") + Name + ": " + Text;
    case kLocal:
    case 20:
      // Channel 20 shares the local case but returns its text bare, before any prefix is added.
      if (Channel == 20) return Text;
      return Id >= 70 && Id <= 400 ? rtl::Format(B5("(輕)天神%d號細語: %s"), Id, Text)
                                   : B5("(輕)") + Name + ": " + Text;
    case kArmy:
      return B5("(團)") + Name + ": " + Text;
    case kAlliance:
      return B5("(盟)") + Name + ": " + Text;
    case kTeam:
      return B5("(隊)") + Name + ": " + Text;
    case kWhisperIn:
      // The incoming and outgoing whisper ranges differ. Id 90 reads as the system when it
      // whispers in, but is shown by number when it is the target of an outgoing whisper.
      if (Id >= 70 && Id <= 100) return B5("系統: ") + Text;
      if (Id >= 101 && Id <= 500) return B5("(GM)天神") + std::to_string(Id) + B5("號悄悄話") + ":" + Text;
      return rtl::Format(B5("(密)%s對你說: %s"), Name, Text);
    case kWhisperOut:
      if (Id == 70) return B5("系統:") + Text;
      if (Id >= 71 && Id <= 400) return rtl::Format(B5("(GM)天神%d號悄悄話: %s"), Id, Text);
      return rtl::Format(B5("(密)你對%s說: %s"), Name, Text);
    case kWorld:
      return B5("(世)") + rtl::Format("%s: %s", Name, Text);
    case kNpcTalk:
      return Name + ": " + Text;
    case kCamp:
      return B5("(陣)") + Name + ": " + Text;
    default:  // 10, 15..19, 21
      return Text;
  }
}

}  // namespace

// The order matters: switches, masking, name lookup, then the blacklist, and only after that the
// side effects and the storing. A blacklisted sender thus leaves no bubble, no whisper partner and
// no line.
void TTalkMsgForm::AddChatLine(int32_t Id, const std::string& Text, uint8_t Channel, std::string Name,
                               uint16_t MarqueeStyle, bool Filter, const TRoomValues& Room) {
  // Channels 1 to 6 use their own code as the switch number, and world chat uses 8. Outgoing
  // whispers and camp chat are not tested here; RevWhisper and RevCamp do that before calling.
  if ((Channel >= 1 && Channel <= 6 && !Listening(Channel)) || (Channel == kWorld && !Listening(8))) return;
  std::string text = Text;
  // Masking is skipped when either the local player or the sender is of a GM kind, for
  // announcements and broadcasts, and when the caller passes Filter as false.
  if (!IsGmKindOf(OwnId()) && !IsGmKindOf(Id) && Channel != kAnnounce && Channel != kBroadcast && Filter &&
      FTaboo)
    text = FTaboo->MaskTabooWords(text);

  // Two names are kept apart: the lower-case one goes into the visible text, while the parameter
  // is stored with the line for the name menu. For the player's own lines the parameter stays as
  // passed.
  std::string name;
  // The test against 0 also guarantees that Player exists here, because OwnId gives 0 without one.
  if (Id != 0 && Id == OwnId()) {
    name = Player->Name;
  } else {
    name = GetPlayerNameById(Id);
    if (name.empty() && MR_FriendForm) name = MR_FriendForm->FriendNameById(Id);
    if (name.empty()) name = ss::Ask(ss::NeighbourHooks.MemberNameOf, std::string(), Id);
    // A name passed by the caller wins over the lookups; otherwise the name that was looked up is
    // also stored with the line.
    if (!Name.empty())
      name = Name;
    else
      Name = name;
    // An outgoing whisper to someone no lookup knows can still show a name if that person was the
    // last one clicked or the last one to whisper in.
    if (Channel == kWhisperOut && name.empty() && Id != 0 && Id == ClickedId) name = Name = ClickedName;
  }
  if (MR_FriendForm && MR_FriendForm->IsBlacklisted(Id)) return;

  if (Channel == 7) return;
  if (Channel == kAll && Id >= 70 && Id <= 400 && Se_InputBar) Se_InputBar->StartGmShoutBlock();
  if ((Channel == kLocal || Channel == kTeam) && Id != 0) Bubble(Id, text);
  if (Channel == kWhisperIn && Se_InputBar) Se_InputBar->LastWhisperPartner = Name;
  std::string line = FormatLine(Channel, Id, name, text);
  // Mapped only after FormatLine has run, since the formatting needs the original 20 or 21 to
  // leave out the prefix.
  uint8_t stored = Channel == 20 ? kLocal : Channel == 21 ? kAll : Channel;

  // Lines from these ids go straight to the visible list, even while the log is locked, and pass
  // by the broadcast and marquee handling below.
  if (IsGmId(Id)) {
    MainList->AddMessage(line, kGameMaster, true, Id, {}, 0);
  } else {
    // The first part gets the announcement prefix, and once BroadcastStarted is set the parts go
    // in bare. The marker and whatever follows it are cut before storing.
    if (Channel == kBroadcast) {
      line = BroadcastStarted ? text : AnnouncePrefix() + text;
      BroadcastStarted = true;
      if (const size_t end = line.find("#end"); end != std::string::npos) line.erase(end);
    }
    if (Channel == kAnnounce) {
      std::string shown = line;
      // Cutting from the front works because FormatLine places the prefix first on this channel.
      // The marquee and the prompt get the text without it.
      if (shown.find(AnnouncePrefix()) != std::string::npos) shown.erase(0, AnnouncePrefix().size());
      if (MarqueeStrip) QueueAnnouncement(*MarqueeStrip, MarqueeStyle, shown);
      if (MarqueeStyle == 1 && PromptWindow) PromptWindow->ShowPrompt(B5("系統公告"), shown, 0, 0, 0, 0);
    }
    // While locked, lines wait in HoldList, but announcements still appear at once. The server
    // time is taken now because ToggleLock later passes it on with the line; otherwise the moment
    // of arrival would be lost.
    if (Locked && Channel != kAnnounce) {
      HoldList->AddMessage(line, stored, true, Id, Name, ss::Ask(ss::ShellHooks.ServerNow, 0.0));
    } else {
      MainList->AddMessage(line, stored, true, Id, Name, 0, Room);
    }
  }
  // The view stays put while the log is locked or the scroll thumb is being dragged, so a new line
  // does not pull the text away from the reader.
  if (!Locked && !(MainList->ScrollBar && MainList->ScrollBar->ThumbDragging)) MainList->ScrollToEnd();
}

// The held lines are cleared too, or they would turn up in the emptied log at the next unlock.
void TTalkMsgForm::ClearLog() {
  MainList->ClearMessages();
  HoldList->ClearMessages();
}

// Locking only changes the picture and shows a notice. Unlocking moves the held lines to the
// visible list in their order of arrival, with their stored times, and then scrolls to the end.
void TTalkMsgForm::ToggleLock() {
  Locked = !Locked;
  if (Locked) {
    LockButton->SetupPicture("Btn_LockTalk", LockButton->X, LockButton->Y, 24, 24, false);
    Box(B5("若對話記錄已達上限，解開鎖定後\r將會清除原有對話記錄"), 2000);
    return;
  }
  // The replay runs over a copy, so it does not depend on HoldList staying unchanged while lines
  // are added. HoldList is emptied afterwards, which keeps the next unlock from adding the same
  // lines again.
  const std::vector<Tse_MsgData> held = HoldList->Store;
  for (const Tse_MsgData& m : held)
    MainList->AddMessage(m.Text, m.Channel, true, m.SenderId, m.SenderName, m.Time);
  HoldList->ClearMessages();
  MainList->ScrollToEnd();
  LockButton->SetupPicture("Btn_UnLockTalk", LockButton->X, LockButton->Y, 24, 24, false);
}

void TTalkMsgForm::ToggleFightMessages() {
  ShowFightMessages = !ShowFightMessages;
  UpdateFightButton();
}

// Sets the picture again at the button's present position. It has to be called whenever
// ShowFightMessages changes, since the picture does not follow the flag by itself.
void TTalkMsgForm::UpdateFightButton() {
  FightButton->SetupPicture(ShowFightMessages ? "Btn_WarMsg" : "Btn_TalkMsg", FightButton->X, FightButton->Y,
                            24, 24, false);
}

// Adds a section to the day's file by reading the old content, appending to it in memory and
// writing the whole file back. Held lines are not included, as only MainList is read.
void TTalkMsgForm::SaveLog() {
  // Channels 15 to 17 count as fight messages, which are kept out of the file.
  const auto fight = [](uint8_t c) { return c >= 15 && c <= 17; };
  const auto& store = MainList->Store;
  // all_of is true for an empty range, so an empty log is refused just like one that holds nothing
  // but fight messages.
  if (std::all_of(store.begin(), store.end(), [&](const Tse_MsgData& m) { return fight(m.Channel); }))
    return Box(B5("尚無記錄可以儲存檔案(戰鬥訊息不列入存檔)"), 2000);
  const std::string folder = ss::Ask(ss::ShellHooks.PlayerSubfolder, std::string(), std::string("Talk"));
  if (folder.empty()) return Box(B5("無法儲存檔案"), 2000);
  const double now = ss::Ask(ss::ShellHooks.ServerNow, 0.0);
  const std::string file = LogFilePrefix + rtl::FormatDateTime("yyyymmdd", now) + ".txt";
  const std::string path = folder + "/" + file;
  // The read is limited to 64 MiB (64 << 20 = 67108864 bytes).
  const platform::FileContents old = platform::ReadWholeFile(path, 64 << 20);
  std::string bytes(old.Ok() ? old.Text() : std::string_view());
  // Each saved line already ends with a line break, so this one leaves a blank line between two
  // saved sections.
  if (old.Ok()) bytes += "\r\n";
  bytes += B5("儲存時間：") + rtl::FormatDateTime("yyyymmdd hh:nn:ss", now) + "\r\n";
  for (const Tse_MsgData& m : store)
    if (!m.Text.empty() && !fight(m.Channel))
      bytes += rtl::FormatDateTime("hh:nn:ss", m.Time) + " " + m.Text + "\r\n";
  // An old file that exists but could not be read stops the save before the write. Otherwise the
  // new section alone would replace the earlier records.
  if (old.Unreadable() || !platform::WriteFileAtomically(path, bytes)) return Box(B5("無法儲存檔案"), 2000);
  const std::string shown = ss::Ask(ss::ShellHooks.PlayerFolder, std::string());
  Box(B5("儲存檔案成功\r檔案路徑：") + (shown.empty() ? "" : shown + "\\") + "Talk\\" + file, 4000);
}

// Copies the line's sender id, name and room values into the Clicked fields, which the menu
// actions read later. It returns false for an index without line data and then leaves those fields
// alone.
bool TTalkMsgForm::OwnsLine(int32_t LineIndex) {
  const TChatLineData* d = MainList->LineData(LineIndex);
  if (!d) return false;
  ClickedId = d->SenderId;
  ClickedName = d->SenderName;
  ClickedRoom = d->Room;
  return true;
}

void TTalkMsgForm::ShowNameMenu(int32_t LineIndex) {
  // OwnsLine has to run first because it fills the ClickedId tested after it. Lines with sender 0
  // get no menu.
  if (!OwnsLine(LineIndex) || ClickedId == 0) return;
  if (ClickedId == OwnId()) {
    ClickedId = 0;
    return;
  }
  Menu->Clear();
  Menu->AddItem(B5("  密語"), [this] { MenuWhisper(); });
  Menu->AddItem(B5("  寄信"), [this] { MenuMail(); });
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(ClickedId) : 0;
  // Stays null when the sender has no figure in the player table; the team items are then left
  // out, while whisper, mail, friend and blacklist remain.
  const TBasePlayer* other = slot > 0 && slot < int32_t(HumManage->Players.size())
                                 ? HumManage->Players[size_t(slot)].get()
                                 : nullptr;
  const uint8_t mine = Player ? Player->PartyRole : 0;
  if (other) {
    // The items follow both party roles. With role 0 on both sides, join and invite are both
    // offered; with role 2 on this side, neither is.
    if (mine == 0) Menu->AddItem(B5("加入隊伍"), [this] { MenuJoinTeam(); });
    if (mine <= 1 && other->PartyRole == 0) Menu->AddItem(B5("邀請加入"), [this] { MenuInviteTeam(); });
    if (other->PartyRole == 2 && other->TeamLeaderId == OwnId()) {
      Menu->AddItem(B5("更換隊長"), [this] { MenuChangeLeader(); });
      Menu->AddItem(B5("解散隊伍"), [this] { MenuLeaveTeam(); });
    }
    // The role is 0 when there is no Player, so a role of 2 means the pointer can be used here.
    if (mine == 2 && Player->TeamLeaderId == ClickedId)
      Menu->AddItem(B5("離開隊伍"), [this] { MenuLeaveTeam(); });
  }
  Menu->AddItem(B5("加入好友"), [this] { MenuAddFriend(); });
  Menu->AddItem(B5("加黑名單"), [this] { MenuBlacklist(); });
  // A non-zero first room value marks a line that carries party room data.
  if (ClickedRoom[0] != 0 && TextData)
    Menu->AddItem(TextData->GetText(4663), [this] { MenuJoinPartyRoom(); });
  // Comes after the last item and before the placing below, which reads the menu's height.
  Menu->Relayout();
  const int32_t mx = Se_HInputDevice ? Se_HInputDevice->MouseX : 0,
                my = Se_HInputDevice ? Se_HInputDevice->MouseY : 0;
  // The position is relative to this window. With a screen height of 600, the window at 400, the
  // mouse at 550 and a menu 120 high, 670 is past the edge, so top becomes 600 - 400 - 120 = 80
  // and the menu ends at 600.
  const int32_t top = my + Menu->Height < ScreenHeight ? my - Y : ScreenHeight - Y - Menu->Height;
  Menu->SetPosition(mx - X, top);
  SetActive(true);
  Menu->Show();
}

// Sets up a reply in the input bar, by name when the line has one and by id otherwise. A click on
// one's own line forgets the clicked person instead.
void TTalkMsgForm::WhisperToLine(int32_t LineIndex) {
  if (!OwnsLine(LineIndex) || ClickedId == 0) return;
  if (ClickedId == OwnId()) {
    ClickedId = 0;
    ClickedName.clear();
    return;
  }
  if (!Se_InputBar) return;
  if (!ClickedName.empty())
    Se_InputBar->WhisperToName(ClickedId, ClickedName);
  else
    Se_InputBar->WhisperToHuman(ClickedId);
}

void TTalkMsgForm::MenuWhisper() {
  if (Se_InputBar) Se_InputBar->WhisperToName(ClickedId, ClickedName);
}

void TTalkMsgForm::MenuMail() {
  // Through the world list, mail can also be addressed when the line was stored without a name.
  const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(ClickedId) : nullptr;
  if (p) ss::Run(ss::NeighbourHooks.WriteTo, p->Name);
  if (!ClickedName.empty()) ss::Run(ss::NeighbourHooks.WriteTo, ClickedName);
  ClickedId = 0;
  ClickedName.clear();
}

// Runs the same team action as a click on the figure. The pick and the cursor mode must be set
// before the call, and the mode goes back to 0 afterwards.
void TTalkMsgForm::MenuJoinTeam() {
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(ClickedId) : 0;
  if (slot == 0) return Box(B5("該玩家不在組隊範圍內"), 2000);
  HumManage->SetClickPick(slot);
  ss::Run(ss::ShellHooks.SetCursorMode, uint8_t{kJoinCursor});
  character_seams::Call(character_seams::OtherHooks.JoinClickedTeam);
  ss::Run(ss::ShellHooks.SetCursorMode, uint8_t{0});
}

// Same sequence as MenuJoinTeam, with the invite cursor mode and the invite action.
void TTalkMsgForm::MenuInviteTeam() {
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(ClickedId) : 0;
  if (slot == 0) return Box(B5("該玩家不在組隊範圍內"), 2000);
  HumManage->SetClickPick(slot);
  ss::Run(ss::ShellHooks.SetCursorMode, uint8_t{kInviteCursor});
  character_seams::Call(character_seams::OtherHooks.InviteClickedPlayer);
  ss::Run(ss::ShellHooks.SetCursorMode, uint8_t{0});
}

void TTalkMsgForm::MenuChangeLeader() {
  if (Player && Player->FindTeamMember(ClickedId)) ss::Run(ss::NeighbourHooks.AskChangeLeader, ClickedId);
}

// Serves both the leader's disband item and the member's leave item of the name menu.
void TTalkMsgForm::MenuLeaveTeam() {
  ss::Run(ss::NeighbourHooks.AskLeaveTeam);
}

// People of a GM kind and existing friends are turned down with a notice. InviteTarget must be set
// before SendInvite, which takes no argument.
void TTalkMsgForm::MenuAddFriend() {
  if (IsGmKindOf(ClickedId)) {
    Box(B5("你不可以把祂加入好友名單"), 1500);
  } else if (MR_FriendForm && MR_FriendForm->FindFriend(ClickedId)) {
    Box(B5("此人已在您好友名單上"), 2000);
  } else if (MR_FriendForm) {
    MR_FriendForm->InviteTarget = ClickedId;
    MR_FriendForm->SendInvite();
  }
  ClickedId = 0;
}

void TTalkMsgForm::MenuBlacklist() {
  if (MR_FriendForm) MR_FriendForm->AddToBlacklist(ClickedId, ClickedName);
  ClickedId = 0;
  ClickedName.clear();
}

void TTalkMsgForm::MenuJoinPartyRoom() {
  // The values unpack in the order line, stage, level, room, so whoever fills TRoomValues has to
  // keep that order.
  const auto [line, stage, level, room] = ClickedRoom;
  // Recruiting lines carry the server list's number of the recruiter's line.
  if (!Se_SelectServer || line != Se_SelectServer->ChosenServerNo())
    return Box(B5("不同伺服器無法加入異象討伐隊伍"), 3000);
  // The fallback answer is false, so without a level check nobody joins.
  if (!ss::Ask(ss::NeighbourHooks.PartyRoomLevelOk, false, stage, level)) return;
  ss::Run(ss::NeighbourHooks.JoinPartyRoom, stage, level, room);
}

// ---- Family 2 --------------------------------------------------------------------------------
// Positions count from the family byte (the sub-code is byte 1).

namespace {

// The sender id at 2, then a name of a length field of Width bytes, then the text; false when the
// name's length is negative or runs past the end.
bool ReadNamed(TWorldPayload& r, std::string_view Payload, int Width, int32_t& Id, std::string& Name,
               std::string& Text, const char* What) {
  // Only the four-byte length is signed, so the test for a negative length matters for that width
  // alone.
  Id = r.I32(2);
  const int64_t n = Width == 1 ? r.U8(6) : Width == 2 ? r.U16(6) : r.I32(6);
  const size_t at = 6 + size_t(Width);
  // The read failure is tested before the length is used, and the range before substr, which
  // throws when its start lies past the end.
  if (r.Failed() || n < 0 || !r.Has(at, size_t(n))) {
    Memo1.Add(std::string(What) + ": the name runs past the end");
    return false;
  }
  // Payload starts at the sub-code, which is position 1, hence the minus one. With a one-byte
  // length of 4, the name takes positions 7 to 10, which is substr(6, 4), and the text starts at
  // 11.
  Name = std::string(Payload.substr(at - 1, size_t(n)));
  Text = std::string(r.From(at + size_t(n)));
  return true;
}

// For messages without a name: the id takes positions 2 to 5 and the rest from 6 on is text.
// AddChatLine finds the name from the id.
bool ReadSender(TWorldPayload& r, int32_t& Id, std::string& Text, const char* What) {
  Id = r.I32(2);
  if (r.Short(What)) return false;
  Text = std::string(r.From(6));
  return true;
}

}  // namespace

// The style byte at 6 travels with the text to the marquee; style 1 also opens the prompt window.
void TTalkMsgForm::RevAnnounce(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t style = r.U8(6);
  if (r.Short("2/0")) return;
  SystemLog().AddChatLine(id, std::string(r.From(7)), kAnnounce, {}, style, true);
}

void TTalkMsgForm::RevShout(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string text;
  if (!ReadSender(r, id, text, "2/1") || !Listening(1)) return;
  // A local player of a GM kind sees shouts only when the hook says so, and the fallback is not to
  // show them.
  if (IsGmKindOf(OwnId()) && !ss::Ask(ss::NeighbourHooks.GmShoutsShown, false)) return;
  SystemLog().AddChatLine(id, text, kAll);
}

void TTalkMsgForm::RevLocal(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string text;
  if (ReadSender(r, id, text, "2/2") && Listening(2)) AddChatLine(id, text, kLocal);
}

// The id decides between three cases: 0 means the named player is offline, the player's own id is
// the echo of a whisper just sent, and any other id is an incoming whisper.
void TTalkMsgForm::RevWhisper(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string name, text;
  if (!ReadNamed(r, Payload, 1, id, name, text, "2/3") || !Listening(6)) return;
  if (id == 0) {
    AddChatLine(0, rtl::Format(B5("玩家%s已不在線上"), name), kPlain);
    if (Se_InputBar && Se_InputBar->TargetBox) Se_InputBar->TargetBox->Clear();
    return;
  }
  if (id == OwnId()) {
    // The echo carries the sender's own id, so the target's id has to come from the input bar; the
    // name in the message goes with it.
    AddChatLine(Se_InputBar ? Se_InputBar->WhisperTargetId : 0, text, kWhisperOut, name);
  } else {
    AddChatLine(id, text, kWhisperIn, name);
    // Remembers the whisperer as the clicked person, which lets AddChatLine name them in an
    // outgoing whisper that has no other name.
    ClickedId = id;
    ClickedName = name;
  }
  if (Se_InputBar && Se_InputBar->TargetBox && !name.empty()) {
    TGC_ComboBox& box = *Se_InputBar->TargetBox;
    // The list is searched first so that each partner is added to the target box only once.
    bool known = false;
    for (int32_t i = 0; i < box.ItemCount() && !known; ++i) known = box.ItemText(i) == name;
    if (!known) box.AddItem(name);
  }
}

void TTalkMsgForm::RevTeam(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string text;
  if (!ReadSender(r, id, text, "2/5") || !Listening(5)) return;
  // Team lines are dropped when this lookup does not know the sender, although AddChatLine itself
  // could still try the friend list and the member hook.
  if (GetPlayerNameById(id).empty()) return;
  AddChatLine(id, text, kTeam);
}

void TTalkMsgForm::RevArmy(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string text;
  if (!ReadSender(r, id, text, "2/6") || !Listening(3)) return;
  AddChatLine(id, text, kArmy, ss::Ask(ss::NeighbourHooks.MemberNameOf, std::string(), id));
}

void TTalkMsgForm::RevAlliance(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string name, text;
  if (ReadNamed(r, Payload, 1, id, name, text, "2/7") && Listening(4)) AddChatLine(id, text, kAlliance, name);
}

// The name length takes four bytes here, not one. Switch 9 must be tested at this point because
// AddChatLine does not check the camp channel.
void TTalkMsgForm::RevCamp(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string name, text;
  if (ReadNamed(r, Payload, 4, id, name, text, "2/9") && Listening(9)) AddChatLine(id, text, kCamp, name);
}

void TTalkMsgForm::RevWorld(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string name, text;
  // No switch is tested here, as AddChatLine checks switch 8 for the world channel.
  if (ReadNamed(r, Payload, 1, id, name, text, "2/13")) SystemLog().AddChatLine(id, text, kWorld, name);
}

namespace {

// The speaker of an NPC talk line: the map NPC figure of that role number.
std::string MapNpcName(uint16_t Number) {
  // Numbers start at 1 and must stay within both the array's limit and the present count.
  if (!HumManage || Number < 1 || Number > THumManage::kMapNpcs || Number > HumManage->MapNpcCount) return {};
  const TMapNpc* npc = HumManage->MapNpcs[Number];
  return npc ? npc->Name : std::string();
}

}  // namespace

// The message carries numbers only. The talk number selects the text, which is then expanded for
// the given player or kept as it is when no hook does so; a zero in any of the three fields drops
// the message.
void TTalkMsgForm::RevNpcTalk(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint16_t npc = r.U16(2), talk = r.U16(4);
  const int32_t player = r.I32(6);
  if (r.Short("2/14") || npc == 0 || talk == 0 || player == 0 || !FTalk) return;
  std::string text = FTalk->GetText(talk);
  text = ss::Ask(ss::NeighbourHooks.ExpandTalkText, text, text, player);
  AddChatLine(0, text, kNpcTalk, MapNpcName(npc));
}

void TTalkMsgForm::RevPartyRoomCall(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t line = r.I32(6), stage = r.I32(10), room = r.I32(14), sender = r.I32(18);
  const uint16_t n = r.U16(22);
  // The four extra bytes are the level behind the name, so one test covers both. With a name of 5
  // bytes, the name takes 24 to 28 and the level 29 to 32.
  if (r.Failed() || !r.Has(24, size_t(n) + 4)) {
    Memo1.Add("2/16: the name runs past the end");
    return;
  }
  const std::string name(Payload.substr(23, n));
  const uint32_t level = r.U32(24 + n);
  ss::Run(ss::NeighbourHooks.PartyRoomCall, line, stage, room, sender, name, level);
}

// The message is accepted and has no effect.
void TTalkMsgForm::RevDropped(std::string_view) {}

void TTalkMsgForm::RevBroadcastPart(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  int32_t id = 0;
  std::string text;
  if (ReadSender(r, id, text, "2/11")) SystemLog().AddChatLine(id, text, kBroadcast);
}

void TTalkMsgForm::RevPlainAnnounce(std::string_view Payload) {
  // The text follows the sub-code directly. The minimum keeps an empty payload from making substr
  // throw.
  SystemLog().AddChatLine(0, std::string(Payload.substr(std::min<size_t>(1, Payload.size()))), kAnnounce);
}
