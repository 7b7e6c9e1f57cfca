/*
 * Runs the window of a joined or created chat room. The Rev methods unpack server payloads into
 * Room and the talk log, and RefreshMembers rebuilds the visible member list from Room's slots
 * after each change. Clicks on a member or a log row remember a person in ChosenId and ChosenName,
 * which the popup menu's actions read later. Leaving takes two passes through Hide, the first
 * asking and the second closing, with LeaveConfirmed telling them apart. Quiet makes that close
 * skip both the leave message and the return to the room list.
 */
#include "social/MS_ChatRForm.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "platform/Keys.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "social/MR_FriendForm.h"
#include "social/MS_ChatRChatBar.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRParts.h"
#include "social/MS_ChatRPass.h"
#include "social/MS_ChatRTalkMsg.h"
#include "social/SocialSeams.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// The large window is 600 wide and the strip 67, and 600 - 67 = 533. A window at X 100 ends at
// 700; its strip goes to 633 and also ends at 700.
constexpr int32_t kStripShift = 533;
constexpr uint32_t kOwnerColor = 0xFFF551;

// Gives 0 while there is no player, so callers that compare ids also have to rule out 0.
int32_t OwnId() {
  return Player ? Player->Id : 0;
}

TSe_ScrollButton* ScrollBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Height) {
  auto* bar = new TSe_ScrollButton(Parent);
  bar->SetupPicture("rail_H6", X, Y, 9, Height, false);
  bar->SetThumbPicture("bar_H6", 0, 0, 9, 101);
  bar->SetCapSizes(10, 50);
  bar->SetRange(0, 1);
  return bar;
}

// Splices Value in place of the first %s instead of using printf, so a percent sign inside a
// player or room name stays plain text. A pattern without %s comes back unchanged.
std::string Formatted(const char* Utf8Pattern, const std::string& Value) {
  const std::string& pattern = B5(Utf8Pattern);
  const size_t at = pattern.find("%s");
  return at == std::string::npos ? pattern : pattern.substr(0, at) + Value + pattern.substr(at + 2);
}

}  // namespace

TMS_ChatRForm::TMS_ChatRForm() {
  using chat_room::Button;
  Name = "TMS_ChatRForm";
  SetupPicture("Form_ChatRoom", 0, 0, 600, 450, false);
  SetSize(600, 450);
  CloseButton = Button(this, "btn_close_s", 574, 4, 17, 17, [this] { Hide(); });
  LeaveButton = Button(
      this, "btn_Leave_Blue", 508, 410, 72, 25, [this] { Hide(); }, "[ESC]");
  // The handler reads ChatBar when clicked, so it does not matter that the bar is created further
  // down.
  ClearButton = Button(
      this, "btn_Clear_S", 426, 412, 41, 21, [this] { ChatBar->ClearInput(); }, "刪除輸入");
  ChangePassButton = Button(
      this, "Btn_ChagnePass", 540, 330, 41, 21,
      [] {
        if (!MS_ChatRPass) return;
        // Mode 2 is the password change; the room list sets Mode 1 when it asks for the password
        // of a locked room.
        MS_ChatRPass->Mode = 2;
        MS_ChatRPass->Show();
      },
      "更改密碼");
  ChangePassButton->Visible = false;
  ShrinkButton = Button(
      this, "BtnMinSwitch5", 553, 4, 17, 17, [this] { SetLayout(kSmall); }, "視窗縮放");
  EnlargeButton = Button(
      this, "BtnMaxSwitch", 20, 4, 17, 17, [this] { SetLayout(kLarge); }, "視窗縮放");
  EnlargeButton->Visible = false;
  TalkLog = new TMS_ChatRTalkMsg(this);
  TalkLog->SetBounds(30, 68, 394, 312);
  TalkLog->SetHintText(B5("按兩下名字可與他密語"));
  TalkBar = ScrollBar(this, 426, 78, 290);
  TalkLog->SetScrollButton(TalkBar);
  TalkUp = Button(this, "btn_Bar2", 426, 65, 13, 13, [this] { TalkLog->ScrollUp(); });
  TalkDown = Button(this, "btn_Bar1", 426, 367, 13, 13, [this] { TalkLog->ScrollDown(); });
  TalkLog->OnLineRightUp = [this](int32_t row) { LogRightClick(row); };
  TalkLog->OnLineDblClick = [this](int32_t row) { LogDblClick(row); };
  MemberList = new TMS_SelectTextPlus(this);
  MemberList->SetRowHeight(26);
  MemberList->SetBounds(455, 68, 108, 260);
  // The height of 260 is ten visible rows of 26 each.
  MemberList->SetVisibleRows(10);
  MemberList->SetTextStyle(3);
  MemberList->FrameOn = false;
  MemberList->SelectionBarOn = false;
  MemberBar = ScrollBar(this, 565, 78, 234);
  MemberList->SetScrollButton(MemberBar);
  MemberUp = Button(this, "btn_Bar2", 565, 65, 13, 13, [this] { MemberList->ScrollUp(); });
  MemberDown = Button(this, "btn_Bar1", 565, 312, 13, 13, [this] { MemberList->ScrollDown(); });
  MemberList->OnLineClick = [this](int32_t line) { MemberList->SetSelected(line); };
  MemberList->OnLineRightUp = [this](int32_t line) { MemberRightClick(line); };
  MemberList->OnLineDblClick = [this](int32_t line) { MemberDblClick(line); };
  ChatBar = new TMS_ChatRChatBar(this);
  MemberMenu = new TSe_PopUpMenu(this);
  MemberMenu->SetupPicture("panel13-2", 0, 0, 96, 80, true, 0, 0, 126, 126);
  MemberMenu->SetMargins(20, 20, 20, 20);
  MemberMenu->PixelHit = false;
  MemberMenu->SetListBounds(8, 8, 80, 64);
  MemberMenu->ItemList->SetTextColor(0x11233B);
  MemberMenu->ItemList->OutlineColor = 0x79BCCA;
  MemberMenu->ItemList->SetTextStyle(2);
  MemberMenu->Visible = false;
  Visible = false;
}

// The test for 0 matters: with no owner known and no player, both ids are 0 and would compare
// equal.
bool TMS_ChatRForm::IsOwner() const {
  return Room.OwnerId != 0 && Room.OwnerId == OwnId();
}

void TMS_ChatRForm::Paint() {
  TSe_Form::Paint();
  // The strip has no room for the name and count, so they are drawn in the large layout alone.
  // Five members show as 05/30.
  if (Layout != kLarge || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  char count[64];
  std::snprintf(count, sizeof count, "%s:%.2d/%.2d", B5("人數").c_str(), int(Room.MemberCount), 30);
  DrawFont->TextOut16(at.X + 46, at.Y + 37, Room.Name, chat_room::kLabel, chat_room::kOutline, 2, false);
  DrawFont->TextOut16(at.X + 210, at.Y + 37, count, chat_room::kLabel, chat_room::kOutline, 2, false);
}

void TMS_ChatRForm::KeyDown(uint16_t& Key, uint32_t Shift) {
  TSe_Form::KeyDown(Key, Shift);
  // Enter anywhere in the form moves the typing focus to the chat editor.
  if (Key == platform::VK_RETURN && Se_HInputDevice) Se_HInputDevice->SetFocus(ChatBar->Editor);
}

void TMS_ChatRForm::Show() {
  SetLayout(kLarge);
  // Clearing both flags makes the next Hide ask its question again, whatever the last close left
  // behind.
  LeaveConfirmed = false;
  Quiet = false;
  TSe_Form::Show();
  chat_room::CentreOnScreen(*this);
}

// The first call just puts the question and returns. Yes sets LeaveConfirmed and calls Hide again,
// which then reaches CloseRoom; No leaves the room as it was. ForceLeave and CloseQuietly set the
// flag beforehand to skip the question.
void TMS_ChatRForm::Hide() {
  if (!LeaveConfirmed) {
    if (!Visible) return;
    // The room stays open until the question is answered.
    if (DialogBox)
      DialogBox->ShowConfirm(
          B5("確定要離開聊天室?"), true,
          [this] {
            LeaveConfirmed = true;
            Hide();
          },
          [this] { LeaveConfirmed = false; }, false);
    return;
  }
  CloseRoom();
}

void TMS_ChatRForm::CloseRoom() {
  // Copied because the member is cleared below, before the value is tested.
  const bool quiet = Quiet;
  // The form has to be hidden before the list's Show at the end, which returns at once while this
  // form is visible.
  TSe_Form::Hide();
  SetLayout(kLarge);
  ResetRoom();
  LeaveConfirmed = false;
  Quiet = false;
  if (quiet) return;
  // The leave message goes out before the list form opens, since its Show sends a request for the
  // room list.
  if (FConnect) FConnect->SedMsg(82, 2);
  if (MS_ChatRListForm) MS_ChatRListForm->Show();
}

// Still goes through CloseRoom with Quiet off, so 82/2 is sent and the room list comes back. Does
// nothing when the form is hidden and no room was entered.
void TMS_ChatRForm::ForceLeave() {
  if (!Visible && !InRoom) return;
  LeaveConfirmed = true;
  Hide();
}

// Has no check for an open room: the state is reset even if the form is already hidden.
void TMS_ChatRForm::CloseQuietly() {
  LeaveConfirmed = true;
  Quiet = true;
  Hide();
}

// Puts the room state back to empty, including the owner, the remembered menu choice and the log.
// It does not touch LeaveConfirmed or Quiet, which CloseRoom resets itself.
void TMS_ChatRForm::ResetRoom() {
  ChangePassButton->Visible = false;
  KickTarget = 0;
  Forget();
  Room = rChatR{};
  ClearMembers();
  ChatBar->Reset();
  TalkLog->ClearAll();
  MemberMenu->Visible = false;
  InRoom = false;
}

// Values other than kSmall and kLarge are ignored. Asking for the current layout again reapplies
// the picture and the visibility of the controls without moving the window.
void TMS_ChatRForm::SetLayout(uint8_t Kind) {
  if (Kind != kSmall && Kind != kLarge) return;
  const bool small = Kind == kSmall;
  // Only a change of layout moves the window: the strip sits at the large window's right end.
  const int32_t shift = Kind == Layout ? 0 : small ? kStripShift : -kStripShift;
  Layout = Kind;
  if (small)
    SetupPicture("ChatRForm_Small", X + shift, Y, 67, 25, false);
  else
    SetupPicture("Form_ChatRoom", X + shift, Y, 600, 450, false);
  Topmost = small;
  EnlargeButton->Visible = small;
  CloseButton->SetPosition(small ? 41 : 574, 4);
  for (TSe_GrBasic* e :
       std::initializer_list<TSe_GrBasic*>{ShrinkButton, ClearButton, LeaveButton, TalkLog, TalkBar, TalkUp,
                                           TalkDown, MemberList, MemberBar, MemberUp, MemberDown, ChatBar})
    e->Visible = !small;
  // Unlike the controls above, this button also depends on ownership, so enlarging must not simply
  // switch it on.
  ChangePassButton->Visible = !small && IsOwner();
  // An open menu is closed on shrinking and does not return on enlarging.
  if (small) MemberMenu->Visible = false;
}

void TMS_ChatRForm::OpenCreatedRoom() {
  Show();
  // The button comes back when RevMembers names this player as the owner.
  ChangePassButton->Visible = false;
  RefreshMembers();
}

// Unlike Show, this keeps the layout, the position and the leave flags as they are.
void TMS_ChatRForm::Restore() {
  Visible = true;
  SetActive(true);
}

// Members.

int32_t TMS_ChatRForm::FindMemberSlot(int32_t Id) const {
  // A free slot holds Id 0, so a search for 0 would otherwise return a free slot as if it were a
  // member.
  if (Id == 0) return 0;
  for (int32_t s = 1; s <= rChatR::kMaxMembers; ++s)
    if (Room.Members[size_t(s)].Id == Id) return s;
  return 0;
}

// Returns the lowest free slot. Slots count from 1, which leaves 0 to mean that the room is full.
int32_t TMS_ChatRForm::FindFreeMemberSlot() const {
  for (int32_t s = 1; s <= rChatR::kMaxMembers; ++s)
    if (Room.Members[size_t(s)].Id == 0) return s;
  return 0;
}

int32_t TMS_ChatRForm::FindMemberByName(const std::string& MemberName_) const {
  if (MemberName_.empty()) return 0;
  for (int32_t s = 1; s <= rChatR::kMaxMembers; ++s) {
    // Free slots are passed over by their Id, and the first match wins.
    const rChatRPlayer& m = Room.Members[size_t(s)];
    if (m.Id != 0 && strcasecmp(m.Name.c_str(), MemberName_.c_str()) == 0) return s;
  }
  return 0;
}

// Out is written in both cases: it is emptied when the id is not in the room.
bool TMS_ChatRForm::MemberName(int32_t Id, std::string& Out) const {
  const int32_t slot = FindMemberSlot(Id);
  Out = slot ? Room.Members[size_t(slot)].Name : std::string();
  return slot != 0;
}

// Empties the slots and the visible list but keeps the room's name, number and owner.
void TMS_ChatRForm::ClearMembers() {
  for (rChatRPlayer& m : Room.Members) m = rChatRPlayer{};
  Room.MemberCount = 0;
  Room.TopSlot = 0;
  MemberList->Clear();
}

// Rebuilds the visible list from the slots in slot order and records the highest used slot in
// TopSlot. The rows carry just names, which is why the mouse handlers go back to a slot through
// FindMemberByName.
void TMS_ChatRForm::RefreshMembers() {
  MemberList->Clear();
  Room.TopSlot = 0;
  for (int32_t s = 1; s <= rChatR::kMaxMembers; ++s)
    if (Room.Members[size_t(s)].Id != 0) Room.TopSlot = s;
  for (int32_t s = 1; s <= Room.TopSlot; ++s) {
    const rChatRPlayer& m = Room.Members[size_t(s)];
    if (m.Id != 0) MemberList->AddColoredLine(m.Name, m.Id == Room.OwnerId ? kOwnerColor : chat_room::kLabel);
  }
  MemberList->ScrollToEnd();
}

void TMS_ChatRForm::AddMember(int32_t Id, const std::string& MemberName_) {
  // Id 0 marks a free slot: a member numbered 0 would be counted while its slot still read as free.
  if (Id == 0) return;
  if (Room.MemberCount >= rChatR::kMaxMembers)
    return chat_room::Box("此聊天室目前人數已滿，請另尋其他聊天室加入或稍後再試。");
  const int32_t slot = FindFreeMemberSlot();
  if (slot == 0) return;
  Room.Members[size_t(slot)] = rChatRPlayer{Id, MemberName_};
  ++Room.MemberCount;
  RefreshMembers();
}

// Clears the slot, then closes the gap so that the remaining members keep their order. With slots
// 1 to 5 used and slot 2 leaving, top is 5, slots 3 to 5 move to 2 to 4 and slot 5 is cleared. If
// slot 5 leaves, top is 4 and nothing moves. An unknown id changes nothing.
void TMS_ChatRForm::RemoveMember(int32_t Id) {
  const int32_t slot = FindMemberSlot(Id);
  if (Room.MemberCount == 0 || slot == 0) return;
  Room.Members[size_t(slot)] = rChatRPlayer{};
  --Room.MemberCount;
  int32_t top = 0;
  for (int32_t s = 1; s <= rChatR::kMaxMembers; ++s)
    if (Room.Members[size_t(s)].Id != 0) top = s;
  for (int32_t s = slot; s < top; ++s) Room.Members[size_t(s)] = Room.Members[size_t(s + 1)];
  if (top > slot) Room.Members[size_t(top)] = rChatRPlayer{};
  RefreshMembers();
}

// Kind is 1 for room talk, 2 for a whisper and 3 for a system line. System lines use Id 0 and no
// speaker, so clicks on them open no menu and start no whisper.
void TMS_ChatRForm::AddLogLine(int32_t Id, const std::string& Speaker, int32_t Kind,
                               const std::string& Text) {
  TalkLog->AddLine(Id, Speaker, Kind, Text);
}

// Messages.

void TMS_ChatRForm::RevEntered(std::string_view Payload) {
  // The room number sits at offset 2 and the name starts at 4. Nothing is changed until both have
  // been read.
  TWorldPayload r(Payload, false);
  const uint16_t number = r.U16(2);
  size_t at = 4;
  std::string name;
  if (r.Short("82/8") || !r.ReadName(at, name)) return Memo1.Add("82/8: the room name does not fit");
  // Hiding the list also closes the create and password dialogs and forgets the join request.
  if (MS_ChatRListForm) MS_ChatRListForm->Hide();
  Show();
  Room.RoomNumber = number;
  Room.Name = name;
  AddLogLine(0, "", 3, Formatted("已進入【%s】聊天室", name));
  InRoom = true;
}

void TMS_ChatRForm::RevMembers(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // The owner id is at offset 2, the count at 6, and from 8 on each entry is a four-byte id
  // followed by a name. A header that is too short leaves the present members alone.
  const int32_t owner = r.I32(2);
  const uint16_t count = r.U16(6);
  if (r.Short("82/4")) return;
  for (rChatRPlayer& m : Room.Members) m = rChatRPlayer{};
  Room.MemberCount = 0;
  // Set before the members are added, because RefreshMembers colours the owner's row by this id.
  Room.OwnerId = owner;
  // A count of 0 or above the limit leaves the room shown as empty.
  if (count == 0 || count > rChatR::kMaxMembers) return RefreshMembers();
  size_t at = 8;
  for (uint16_t i = 0; i < count; ++i) {
    const int32_t id = r.I32(at);
    size_t p = at + 4;
    std::string name;
    if (r.Failed() || !r.ReadName(p, name)) {
      Memo1.Add("82/4: member " + std::to_string(i + 1) + " of " + std::to_string(count) + " does not fit");
      // Members read before the damaged entry stay in the list.
      break;
    }
    at = p;
    AddMember(id, name);
  }
  // AddMember refreshes too, but if the first entry fails no member is added and the old rows
  // would stay on screen.
  RefreshMembers();
  // In the small layout the button stays hidden; SetLayout shows it on enlarging.
  if (owner == OwnId() && Layout == kLarge) ChangePassButton->Visible = true;
}

// Shared by talk and whispers: the speaker's id at offset 2, then the name and the text one after
// the other. Talk is matched against the blacklist by id and whispers by name, and a match drops
// the line. A whisperer who passes also joins the target box, ready for a reply.
void TMS_ChatRForm::ReadLine(std::string_view Payload, int32_t Kind, const char* What) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  size_t at = 6;
  std::string name, text;
  if (r.Failed() || !r.ReadName(at, name) || !r.ReadName(at, text))
    return Memo1.Add(std::string(What) + ": the line does not fit");
  if (Kind == 1 && MR_FriendForm && MR_FriendForm->IsBlacklisted(id)) return;
  if (Kind == 2) {
    if (MR_FriendForm && MR_FriendForm->IsBlacklistedName(name)) return;
    ChatBar->AddTarget(name);
  }
  AddLogLine(id, name, Kind, text);
}

void TMS_ChatRForm::RevTalk(std::string_view Payload) {
  ReadLine(Payload, 1, "82/3");
}

void TMS_ChatRForm::RevWhisper(std::string_view Payload) {
  ReadLine(Payload, 2, "82/5");
}

void TMS_ChatRForm::RevMemberJoined(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  size_t at = 6;
  std::string name;
  if (r.Failed() || !r.ReadName(at, name)) return Memo1.Add("82/6: the member does not fit");
  AddMember(id, name);
  AddLogLine(0, "", 3, Formatted("歡迎新成員【%s】加入本聊天室！", name));
}

void TMS_ChatRForm::RevMemberLeft(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  if (r.Short("82/7")) return;
  std::string name;
  // The name has to be fetched before RemoveMember wipes the slot.
  MemberName(id, name);
  if (id == Room.OwnerId) {
    // With the owner gone the room has none, and IsOwner is false for everyone, until another
    // member list names one.
    Room.OwnerId = 0;
    ChangePassButton->Visible = false;
  }
  RemoveMember(id);
  AddLogLine(0, "", 3, Formatted("【%s】離開聊天室。", name));
}

// The member menu.

void TMS_ChatRForm::Forget() {
  ChosenId = 0;
  ChosenName.clear();
}

// Keeps copies, so the menu's actions still have the id and name if the member leaves while the
// menu is open.
void TMS_ChatRForm::Choose(int32_t Id, const std::string& Name_) {
  ChosenId = Id;
  ChosenName = Name_;
}

void TMS_ChatRForm::MemberRightClick(int32_t Line) {
  const int32_t slot = FindMemberByName(MemberList->GetLine(Line));
  if (slot == 0) return;
  const rChatRPlayer& m = Room.Members[size_t(slot)];
  if (m.Id == 0 || m.Id == OwnId()) return Forget();
  Choose(m.Id, m.Name);
  // Just the room's owner gets the kick item.
  OpenMenu(IsOwner());
}

// Works from the id and name stored in the log row, so a speaker who has already left can still be
// chosen. The menu opened from here has no kick item, even for the owner.
void TMS_ChatRForm::LogRightClick(int32_t Row) {
  if (Row < 0 || size_t(Row) >= TalkLog->Rows.size()) return;
  const TMS_ChatRTalkMsg::TRow& row = TalkLog->Rows[size_t(Row)];
  if (row.Id == 0 || row.Id == OwnId()) return Forget();
  Choose(row.Id, row.Name);
  OpenMenu(false);
}

void TMS_ChatRForm::MemberDblClick(int32_t Line) {
  const int32_t slot = FindMemberByName(MemberList->GetLine(Line));
  if (slot == 0) return;
  const rChatRPlayer& m = Room.Members[size_t(slot)];
  if (m.Id != 0 && m.Id != OwnId()) ChatBar->WhisperTo(m.Id, m.Name);
}

void TMS_ChatRForm::LogDblClick(int32_t Row) {
  if (Row < 0 || size_t(Row) >= TalkLog->Rows.size()) return;
  const TMS_ChatRTalkMsg::TRow& row = TalkLog->Rows[size_t(Row)];
  if (row.Id != 0 && row.Id != OwnId()) ChatBar->WhisperTo(row.Id, row.Name);
}

void TMS_ChatRForm::OpenMenu(bool WithKick) {
  // Rebuilt on each opening because the kick item depends on who opens the menu and from where.
  MemberMenu->Clear();
  MemberMenu->AddItem(B5("  密語"), [this] { ChatBar->WhisperTo(ChosenId, ChosenName); });
  MemberMenu->AddItem(B5("  寄信"), [this] { WriteMail(); });
  MemberMenu->AddItem(B5("加入好友"), [this] { AddFriend(); });
  MemberMenu->AddItem(B5("加黑名單"), [this] { Block(); });
  if (WithKick) MemberMenu->AddItem(B5("踢除人員"), [this] { AskKick(); });
  const int32_t mx = Se_HInputDevice ? Se_HInputDevice->MouseX : X,
                my = Se_HInputDevice ? Se_HInputDevice->MouseY : Y;
  // The menu's position is relative to the form, hence the subtraction of X and Y. At screen
  // height 768, a menu 100 high opened at mouse height 700 would end at 800, so its top is placed
  // at 668 on the screen instead.
  const int32_t y = my + MemberMenu->Height < ScreenHeight ? my - Y : ScreenHeight - Y - MemberMenu->Height;
  MemberMenu->SetPosition(mx - X, y);
  SetActive(true);
  MemberMenu->Visible = true;
}

void TMS_ChatRForm::WriteMail() {
  const auto write = [](const std::string& name) {
    if (social_seams::NeighbourHooks.WriteTo) social_seams::NeighbourHooks.WriteTo(name);
  };
  // The name found in the world goes to the hook first and the remembered name after it; the
  // second covers a person who is not found there.
  if (const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(ChosenId) : nullptr) write(p->Name);
  if (!ChosenName.empty()) write(ChosenName);
  Forget();
}

void TMS_ChatRForm::AddFriend() {
  const uint8_t kind = character_seams::GmKind(ChosenId);
  // Players of these kinds cannot be invited.
  if (kind == 2 || kind == 3 || kind == 4 || kind == 6) {
    chat_room::Box("你不可以把祂加入好友名單");
  } else if (MR_FriendForm && MR_FriendForm->FindFriend(ChosenId) != 0) {
    chat_room::Box("此人已在您好友名單上");
  } else if (MR_FriendForm) {
    // SendInvite takes no argument, so the target is set first.
    MR_FriendForm->InviteTarget = ChosenId;
    MR_FriendForm->SendInvite();
  }
  Forget();
}

void TMS_ChatRForm::Block() {
  if (MR_FriendForm) MR_FriendForm->AddToBlacklist(ChosenId, ChosenName);
  Forget();
}

// The choice is kept here, not forgotten as in the other actions, because Kick needs it once the
// question is answered.
void TMS_ChatRForm::AskKick() {
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      Formatted("確定將玩家【%s】踢出聊天室？", ChosenName), true, [this] { Kick(); }, [] {}, false);
}

void TMS_ChatRForm::Kick() {
  // The member may have left while the question was open.
  if (FindMemberByName(ChosenName) == 0) return;
  if (ChosenId == Room.OwnerId) return chat_room::Box("您無法將自己踢出聊天室！");
  KickTarget = ChosenId;
  if (FConnect) {
    // SedMsg is given just the two codes, so the member's id is placed in the shared state first.
    // The slot is not cleared here: that happens in RevMemberLeft when the server reports the
    // departure.
    FConnect->State.Social.RoomMemberId = KickTarget;
    FConnect->SedMsg(82, 7);
  }
  KickTarget = 0;
}
