/*
 * Runs two pages of the party room window: the list of rooms for a stage, and the room the player
 * is in. Clicks become calls on the shared manager, several of them after a question box. FillRows
 * and ShowSlots decide which controls are visible, while Paint draws texts and loose pictures from
 * the same data, so changed data needs the refresh step too. The room page works in modes: 1
 * normal, 2 marking members to kick, 3 reordering a working copy that goes to the manager once the
 * player confirms.
 */
#include <algorithm>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/StageDataManager.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_ScrollButton.h"

namespace {

// Indexed by TRoomMember::Job - 1, so job 1 gives Job_Tank and job 4 Job_Healer. Job 0 has no
// picture and must be ruled out before the lookup.
constexpr const char* kJobPictures[] = {"Job_Tank", "Job_Warrior", "Job_Mage", "Job_Healer"};
constexpr uint8_t kPreviewPose = 8;

// Finds the live figure for an id. The player's own figure is answered first, without a search;
// for others a slot of 0 or below counts as not found. The result is a borrowed pointer, null when
// the member is not around, so callers need a fallback.
const THuman* WorldFigure(int32_t Id) {
  if (Player && Id == Player->Id) return Player.get();
  if (!HumManage || Id == 0) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  return slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
}

// Null while no manager exists. The button handlers call it at click time instead of keeping the
// pointer, so they follow the manager being replaced or destroyed.
TPartyRoomManager* Manager() {
  return PartyRoomManager.get();
}

void White(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour = 0xFFFFFF) {
  if (DrawFont) DrawFont->TextOut16(X, Y, Text, Colour, 0, 2, false);
}

// Prefers the live figure's name and falls back to the figure stored in the slot. With neither the
// name is empty.
std::string NameOf(const TRoomMember& M) {
  if (const THuman* f = WorldFigure(M.PlayerId)) return f->Name;
  return M.Figure ? M.Figure->Name : std::string();
}

}  // namespace

// ---- Room list ----

TSubRoomUI::TSubRoomUI(TPartyRoomForm& Owner) : Form(Owner) {
  CreateButton = PartyRoomButton(&Form, "Btn_CreateRoom", 530, 545);
  CreateButton->OnLeftUp = [] {
    if (CreateRoomAskForm) CreateRoomAskForm->Show();
  };
  QuickJoinButton = PartyRoomButton(&Form, "Btn_QuickJoin", 610, 545);
  QuickJoinButton->OnLeftUp = [] {
    if (Manager()) Manager()->QuickJoin();
  };
  RefreshButton = PartyRoomButton(&Form, "Btn_Refresh", 690, 545);
  RefreshButton->OnLeftUp = [this] {
    if (Manager() && Manager()->CurActId != 0) Manager()->RequestRoomList(ActId, StageNo);
    PartyRoomBox(GetGameText(4646), 3000);
  };
  for (size_t j = 0; j < kRows; ++j) {
    const int32_t row = int32_t(j + 1) * 86;
    JoinButtons[j] = PartyRoomButton(&Form, "btn_Add", 700, row + 59, 46, 25);
    // The entry is worked out at click time: with the scroll position at 3, the button of row 2
    // joins entry 5. The bounds check covers a list that became shorter since the rows were
    // filled.
    JoinButtons[j]->OnLeftUp = [this, j] {
      const size_t at = size_t(std::max(0, Scroll->Position)) + j;
      if (at < Entries.size() && Manager()) Manager()->JoinListedRoom(Entries[at]);
    };
    Heads[j] = new TLH_HumHead(&Form);
    Heads[j]->SetupPicture("", 534, row + 36, 50, 50, false);
  }
  Scroll = new TSe_ScrollButton(&Form);
  Scroll->SetupPicture("rail_H6", 763, 122, 13, 401, false);
  Scroll->SetThumbPicture("bar_H6", 0, 0, 13, 0);
  Scroll->OnScroll = [this] { FillRows(); };
  StepButtons = PartyRoomStepButtons(&Form, Scroll, 763, 109, 523, [this] { FillRows(); });
}

void TSubRoomUI::SetStage(uint16_t Act, uint16_t Stage) {
  ActId = Act;
  StageNo = Stage;
}

// Replaces the data only. ShowList has to follow, because the scroll range and the row controls
// still describe the old list.
void TSubRoomUI::SetEntries(std::vector<TRoomListData> List) {
  Entries = std::move(List);
}

void TSubRoomUI::Clear() {
  Entries.clear();
}

// State 2 replaces state 1 as well, so an advertised password room loses its lock picture at the
// next Paint. JoinListedRoom then receives the entry with state 2.
void TSubRoomUI::MarkAdvertised(int32_t PlayerId) {
  for (TRoomListData& e : Entries)
    if (e.LeaderId == PlayerId) e.LockState = 2;
}

// The order matters: FillRows hides all rows unless Visible is already set, and it reads the
// scroll position, so the range is set to the new list before it.
void TSubRoomUI::ShowList() {
  SetVisible(true);
  Scroll->SetRange(int32_t(Entries.size()), int32_t(kRows));
  FillRows();
}

// Hiding switches the row controls off here, but showing leaves them alone, since FillRows knows
// which rows have an entry.
void TSubRoomUI::SetVisible(bool On) {
  Visible = On;
  CreateButton->Visible = QuickJoinButton->Visible = RefreshButton->Visible = Scroll->Visible = On;
  for (auto* b : StepButtons) b->Visible = On;
  if (!On)
    for (size_t j = 0; j < kRows; ++j) JoinButtons[j]->Visible = Heads[j]->Visible = false;
}

// Matches the row controls to the entries in view. Rows past the end of the list lose their button
// and head, and while the page is hidden no row counts as filled, so a late call can't bring
// controls back.
void TSubRoomUI::FillRows() {
  for (size_t j = 0; j < kRows; ++j) {
    const size_t at = size_t(std::max(0, Scroll->Position)) + j;
    const TRoomListData* e = Visible && at < Entries.size() ? &Entries[at] : nullptr;
    JoinButtons[j]->Visible = Heads[j]->Visible = e != nullptr;
    if (!e) continue;
    // Five members fill a room, the same number as the manager's slots. The button then changes
    // its picture and is disabled, so both must be set back when another entry scrolls into this
    // row.
    const bool full = e->MemberCount >= 5;
    JoinButtons[j]->SetupPicture(full ? "TeamFull" : "btn_Add", 700, int32_t(j + 1) * 86 + 59, 46, 25, false);
    JoinButtons[j]->ButtonEnabled = !full;
    // The head needs the leader's live figure. Without one the head is cleared, otherwise it would
    // keep showing the leader of the entry that was in this row before.
    if (const THuman* leader = WorldFigure(e->LeaderId)) {
      THumanLook look(0);
      ReadLook(*leader, look);
      Heads[j]->SetHuman(&look);
    } else {
      Heads[j]->SetHuman(nullptr);
    }
  }
}

void TSubRoomUI::Paint(int32_t X, int32_t Y) {
  const TStageData* s = StageDataManager ? StageDataManager->FindStage(StageNo) : nullptr;
  if (s) White(X + 530, Y + 82, s->Name + TPartyRoomManager::KindSuffix(s->Kind), StageKindColour(s->Kind));
  for (size_t j = 0; j < kRows; ++j) {
    const size_t at = size_t(std::max(0, Scroll->Position)) + j;
    // Entries fill the rows without gaps, so the first row past the end finishes the loop.
    if (at >= Entries.size()) break;
    const TRoomListData& e = Entries[at];
    const int32_t f = Y + int32_t(j + 1) * 86 + 4;
    if (const THuman* leader = WorldFigure(e.LeaderId)) {
      White(X + 520, f + 25, std::to_string(leader->Level));
      White(X + 595, f + 28, leader->Name);
    }
    // Only state 1 gets the lock; open and advertised rooms are drawn alike.
    if (e.LockState == 1) PartyRoomPicture("Icon_BLock", X + 575, f + 25);
    // Draws five markers 18 pixels apart. With 3 members, k = 1 to 3 are drawn as on and 4 and 5
    // as off.
    for (int k = 1; k <= 5; ++k)
      PartyRoomPicture(k <= e.MemberCount ? "TeamMemberOn" : "TeamMemberOff", X + 580 + k * 18, f + 60);
  }
}

// ---- Room page ----

TRoomUI::TRoomUI(TPartyRoomForm& Owner) : Form(Owner) {
  // Builds five columns 129 pixels apart: column 2 has u = 258, which puts its frame at x = 343.
  // The controls are created once, and later refreshes change just their pictures and visibility.
  for (size_t i = 0; i < kSlots; ++i) {
    const int32_t u = int32_t(i) * 129;
    Frames[i] = new TLockPicBtn(&Form);
    Frames[i]->NoStates = true;
    Frames[i]->SetupPicture("NewBoss_CharacterFrame", u + 85, 160, 122, 350, false);
    Jobs[i] = new TLockPicBtn(&Form);
    Jobs[i]->NoStates = true;
    Jobs[i]->SetupPicture("", u + 95, 171, 102, 158, false);
    GeneralJobs[i] = new TLockPicBtn(&Form);
    GeneralJobs[i]->NoStates = true;
    GeneralJobs[i]->SetupPicture("", u + 95, 341, 102, 158, false);
    Previews[i] = new TLH_RoleImage(&Form);
    Previews[i]->SetupPicture("", u + 115, 217, 66, 105, false);
    GeneralPreviews[i] = new TLH_RoleImage(&Form);
    GeneralPreviews[i]->SetupPicture("", u + 115, 385, 66, 105, false);
    // The pictures of a column lie over its frame, so each of them forwards the click. A member
    // can then be marked by clicking anywhere on the column, not just on the small box.
    for (TSe_GrBasic* part :
         {static_cast<TSe_GrBasic*>(Frames[i]), static_cast<TSe_GrBasic*>(Jobs[i]),
          static_cast<TSe_GrBasic*>(GeneralJobs[i]), static_cast<TSe_GrBasic*>(Previews[i]),
          static_cast<TSe_GrBasic*>(GeneralPreviews[i])})
      part->OnLeftUp = [this, i] { ToggleMark(i); };
    Invite[i] = PartyRoomButton(&Form, "Btn_Invite", u + 100, 217, 94, 74);
    Invite[i]->OnLeftUp = [] {
      if (PartyRoomHooks.OpenFriends) PartyRoomHooks.OpenFriends();
    };
    MarkBoxes[i] = PartyRoomButton(&Form, "Btn_Uncheck", u + 138, 520, 16, 16);
    MarkBoxes[i]->OnLeftUp = [this, i] { ToggleMark(i); };
    Equipment[i] = PartyRoomButton(&Form, "btn_SSoff2", u + 180, 313, 20, 22);
    // Reads the member at click time, because the occupant of a position can change after the
    // button was made. The player's own equipment opens through a local hook; another member's has
    // to be asked for by id.
    Equipment[i]->OnLeftUp = [this, i] {
      const int32_t id = Source()[i].PlayerId;
      if (Player && id == Player->Id) {
        if (PartyRoomHooks.ShowOwnEquipment) PartyRoomHooks.ShowOwnEquipment();
      } else if (id != 0 && PartyRoomHooks.AskMemberEquipment) {
        PartyRoomHooks.AskMemberEquipment(id);
      }
    };
  }
  Ticket = new TLH_ItemImage(&Form);
  Ticket->SetupPicture("", 540, 535, 32, 32, false);
  StartPicture = "Btn_AwardUI_01";
  StartButton = PartyRoomButton(&Form, "Btn_AwardUI_01", 650, 550);
  StartButton->OnLeftUp = [this] { StartOrReady(); };
  LeaveButton = PartyRoomButton(&Form, "btn_leaveTeam", 80, 530);
  LeaveButton->OnLeftUp = [this] { AskLeave(); };
  ChatInviteButton = PartyRoomButton(&Form, "Btn_ChatInvite", 150, 530);
  ChatInviteButton->OnLeftUp = [this] { Advertise(); };
  KickButton = PartyRoomButton(&Form, "Btn_Kick2", 220, 530);
  KickButton->OnLeftUp = [this] { BeginKick(); };
  ChangePosButton = PartyRoomButton(&Form, "Btn_ChangePos", 290, 530);
  ChangePosButton->OnLeftUp = [this] { BeginReorder(); };
  OkButton = PartyRoomButton(&Form, "btn_OK_B", 315, 545);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = PartyRoomButton(&Form, "btn_Cancel", 420, 545);
  CancelButton->OnLeftUp = [this] { EndMode(); };
}

// Picks the slots the page works on: the working copy while reordering, otherwise the manager's
// slots. It returns a reference, so the empty fallback is static and stays valid after the call.
const std::array<TRoomMember, TRoomUI::kSlots>& TRoomUI::Source() const {
  static const std::array<TRoomMember, kSlots> kNone{};
  if (Mode == 3) return WorkingSlots;
  return Manager() ? Manager()->Slots : kNone;
}

// Showing sets just the flag; Open or Refresh then decides control by control. Hiding has to
// switch off every part here, since ShowSlots returns at once for a hidden page.
void TRoomUI::SetVisible(bool On) {
  Visible = On;
  if (On) return;
  for (size_t i = 0; i < kSlots; ++i) {
    Frames[i]->Visible = Jobs[i]->Visible = GeneralJobs[i]->Visible = false;
    Previews[i]->Visible = GeneralPreviews[i]->Visible = false;
    Invite[i]->Visible = MarkBoxes[i]->Visible = Equipment[i]->Visible = false;
  }
  Ticket->Visible = false;
  for (auto* b :
       {StartButton, LeaveButton, ChatInviteButton, KickButton, ChangePosButton, OkButton, CancelButton})
    b->Visible = false;
}

// Starts in normal mode with no marks, dropping any kick or reorder left unfinished. Visible must
// be set before ShowSlots, which does nothing on a hidden page.
void TRoomUI::Open() {
  Visible = true;
  Mode = 1;
  Marks = {};
  const TStageData* s =
      Manager() && StageDataManager ? StageDataManager->FindStage(Manager()->Room.StageNo) : nullptr;
  // Sets the picture only for a stage with a ticket item. UpdateButtons hides the control for
  // other stages, so an older picture is not seen.
  if (s && s->TicketItem) Ticket->SetItem(s->TicketItem, s->TicketCount);
  if (Manager()) ShowSlots(Manager()->Slots);
}

// Fills the columns from Slots, then updates buttons and frames. Those last steps read Source()
// instead of the argument, so callers must pass the array that Source() gives in the current mode,
// or previews and job pictures would show different members.
void TRoomUI::ShowSlots(const std::array<TRoomMember, kSlots>& Slots) {
  if (!Visible) return;
  const bool leader = Manager() && Manager()->IsLeader();
  for (size_t i = 0; i < kSlots; ++i) {
    const TRoomMember& m = Slots[i];
    Frames[i]->Visible = true;
    if (m.PlayerId != 0 && m.Figure) {
      THumanLook look(0);
      ReadLook(*m.Figure, look);
      Previews[i]->SetHuman(&look);
      Previews[i]->SetAction(kPreviewPose);
      Previews[i]->Visible = true;
      Invite[i]->Visible = false;
      // Generals are reached through TBasePlayer. The cast gives null for another kind of figure,
      // and the general's preview is then hidden, just as for a player with no general in the
      // fighting slot.
      const auto* owner = dynamic_cast<const TBasePlayer*>(m.Figure);
      const THuman* general = owner ? owner->General(owner->FightingGeneralSlot) : nullptr;
      GeneralPreviews[i]->Visible = general != nullptr;
      if (general) {
        THumanLook generalLook(-2);
        ReadLook(*general, generalLook);
        GeneralPreviews[i]->SetHuman(&generalLook);
        GeneralPreviews[i]->SetAction(kPreviewPose);
      }
    } else {
      Previews[i]->Visible = GeneralPreviews[i]->Visible = false;
      // An invitation is offered to the leader in normal mode. In the other modes the column has
      // to stay free for marking.
      Invite[i]->Visible = leader && Mode == 1;
    }
  }
  UpdateStartButton();
  UpdateButtons();
  RefreshFrames();
}

void TRoomUI::Refresh() {
  ShowSlots(Source());
}

// Redraws what depends on marks and jobs without rebuilding the previews, so ToggleMark can call
// it after a single click.
void TRoomUI::RefreshFrames() {
  const auto& source = Source();
  for (size_t i = 0; i < kSlots; ++i) {
    const TRoomMember& m = source[i];
    // The range check also guards the index into kJobPictures, which has four entries.
    const bool job = m.PlayerId != 0 && m.Job >= 1 && m.Job <= 4;
    Jobs[i]->Visible = Visible && job;
    if (job) Jobs[i]->SetupPicture(kJobPictures[m.Job - 1], Jobs[i]->X, Jobs[i]->Y, 102, 158, false);
    GeneralJobs[i]->Visible = false;
    Frames[i]->SetupPicture(Marks[i] ? "NewBoss_ChooseFrame" : "NewBoss_CharacterFrame", Frames[i]->X,
                            Frames[i]->Y, 122, 350, false);
    MarkBoxes[i]->SetupPicture(Marks[i] ? "btn_Check" : "Btn_Uncheck", MarkBoxes[i]->X, MarkBoxes[i]->Y, 16,
                               16, false);
  }
}

// For the leader the button starts the challenge. For others it switches readiness, so it reads as
// cancel once the player is ready.
void TRoomUI::UpdateStartButton() {
  if (!Manager() || !Player) return;
  if (Manager()->IsLeader())
    StartPicture = "Btn_Challenge";
  else
    StartPicture = Manager()->IsReady(Player->Id) ? "btn_Cancel" : "Btn_Prepare";
  StartButton->SetupPicture(StartPicture, 650, 550, 73, 25, false);
}

// Shows the controls of the current mode: start, leave and the leader's tools in mode 1; mark
// boxes, OK and cancel in modes 2 and 3. Call it after each change of Mode, or buttons of the
// former mode stay clickable.
void TRoomUI::UpdateButtons() {
  const bool normal = Visible && Mode == 1;
  const bool leader = Manager() && Manager()->IsLeader();
  const TStageData* s =
      Manager() && StageDataManager ? StageDataManager->FindStage(Manager()->Room.StageNo) : nullptr;
  StartButton->Visible = LeaveButton->Visible = normal;
  Ticket->Visible = normal && s && s->TicketItem != 0;
  ChatInviteButton->Visible = KickButton->Visible = ChangePosButton->Visible = normal && leader;
  const auto& source = Source();
  for (size_t i = 0; i < kSlots; ++i) {
    Equipment[i]->Visible =
        normal && source[i].PlayerId != 0 && !(Player && source[i].PlayerId == Player->Id);
    MarkBoxes[i]->Visible = Visible && Mode != 1;
  }
  OkButton->Visible = CancelButton->Visible = Visible && Mode != 1;
}

// Puts a newcomer into the first empty position of the working copy, keeping the moves already
// made. With no empty position left the member is not added.
void TRoomUI::AddWorkingMember(const TRoomMember& Member) {
  for (TRoomMember& w : WorkingSlots)
    if (w.PlayerId == 0) {
      w = Member;
      return;
    }
}

// Empties the position without closing the gap, so the other members stay where the player has put
// them.
void TRoomUI::DropWorkingMember(int32_t PlayerId) {
  for (TRoomMember& w : WorkingSlots)
    if (w.PlayerId == PlayerId) w = TRoomMember{};
}

// Leaves kicking or reordering and drops its marks. Mode is reset first so that ShowSlots draws
// the normal controls and the manager's order, discarding unsent moves.
void TRoomUI::EndMode() {
  Mode = 1;
  Marks = {};
  if (Manager()) ShowSlots(Manager()->Slots);
}

// Handles a click on a column. Mode 1 ignores it; mode 2 switches a kick mark, refusing empty
// positions and the player's own; mode 3 collects two positions and swaps them.
void TRoomUI::ToggleMark(size_t Position) {
  if (Position >= kSlots || Mode == 1) return;
  const auto& source = Source();
  if (Mode == 2) {
    if (source[Position].PlayerId == 0) return PartyRoomBox(GetGameText(4666), 2000);
    if (Player && source[Position].PlayerId == Player->Id) return PartyRoomBox(GetGameText(4667), 2000);
    Marks[Position] ^= 1;
    return RefreshFrames();
  }
  // A second click on the same position takes its mark back. Marking 0 and then 3 swaps
  // WorkingSlots[0] and [3]; one of the two may be empty, which moves a member to a free place.
  // After a pair, swapped or refused, the marks are cleared for the next one.
  Marks[Position] ^= 1;
  std::vector<size_t> marked;
  for (size_t i = 0; i < kSlots; ++i)
    if (Marks[i]) marked.push_back(i);
  if (marked.size() >= 2) {
    TRoomMember& a = WorkingSlots[marked[0]];
    TRoomMember& b = WorkingSlots[marked[1]];
    if (a.PlayerId == 0 && b.PlayerId == 0)
      PartyRoomBox(GetGameText(4683), 3000);
    else
      std::swap(a, b);
    Marks = {};
    return ShowSlots(WorkingSlots);
  }
  RefreshFrames();
}

// Runs the start button: a leader's challenge waits for all other members to be ready, and the
// message names the first who is not. A cost is then put to the player as a question before the
// action runs.
void TRoomUI::StartOrReady() {
  TPartyRoomManager* m = Manager();
  if (!m || !Player || !StageDataManager || !RoomAskForm) return;
  const TStageData* s = StageDataManager->FindStage(m->Room.StageNo);
  if (!s) return;
  const bool leader = m->IsLeader();
  if (leader) {
    for (const TRoomMember& member : m->Slots) {
      if (member.PlayerId == 0 || member.PlayerId == m->Room.LeaderId || m->IsReady(member.PlayerId))
        continue;
      std::string text = B5("%s 尚未準備");
      return PartyRoomBox(text.replace(text.find("%s"), 2, NameOf(member)));
    }
  }
  // The role is captured at the click, while the manager is looked up again when the answer comes,
  // since it may be gone by then.
  const auto action = [leader] {
    if (!PartyRoomManager) return;
    if (leader)
      PartyRoomManager->StartChallenge();
    else
      PartyRoomManager->ToggleReady();
  };
  const auto leave = [this] { AskLeave(); };
  const int32_t counter = TPartyRoomManager::StageCounter(*s);
  // Attempts are checked before tickets. With a limit of 3 and a counter of 1 the box says 2 are
  // left. A counted stage at its limit falls through to the ticket question, or to the plain
  // action if it has no ticket.
  if (s->Counted() && counter < s->RepeatLimit) {
    return RoomAskForm->Ask(B5("進入戰鬥後將消耗 1 挑戰次數"),
                            B5("目前還剩下 ") + std::to_string(s->RepeatLimit - counter) + B5(" 挑戰次數"),
                            action, leave);
  }
  if (s->Ticketed()) {
    const std::string item = FItem ? FItem->GetName(s->TicketItem) : std::string();
    return RoomAskForm->Ask(B5("進入戰鬥後將消耗 ") + std::to_string(s->TicketCount) + " " + item, {}, action,
                            leave);
  }
  action();
}

// Leader and member get different questions, but both answers end in LeaveRoom.
void TRoomUI::AskLeave() {
  if (!RoomAskForm) return;
  const bool leader = Manager() && Manager()->IsLeader();
  RoomAskForm->Ask(leader ? B5("確定要解散隊伍嗎?") : B5("要離開隊伍嗎"), {},
                   [] {
                     if (PartyRoomManager) PartyRoomManager->LeaveRoom();
                   },
                   {});
}

void TRoomUI::Advertise() {
  if (!RoomAskForm || !Manager()) return;
  // The extra line appears just for rooms with a password. Only whether there is one is tested;
  // the password is not put into the question.
  const std::string third = Manager()->Room.Password.empty() ? std::string() : GetGameText(4662);
  RoomAskForm->Ask(
      GetGameText(4660), PartyRoomText(4661, "1"),
      [] {
        if (PartyRoomManager) PartyRoomManager->PostRecruitLine();
      },
      {}, third);
}

void TRoomUI::BeginKick() {
  Mode = 2;
  Marks = {};
  PartyRoomBox(GetGameText(4665), 2000);
  Refresh();
}

// Copies the slots so that moves stay local until confirmed. Figure pointers are copied too and
// own nothing, so a member who leaves must also be taken out of the copy.
void TRoomUI::BeginReorder() {
  Mode = 3;
  Marks = {};
  if (Manager()) WorkingSlots = Manager()->Slots;
  Refresh();
}

void TRoomUI::Confirm() {
  if (!RoomAskForm || !Manager()) return;
  if (Mode == 2) {
    if (std::none_of(Marks.begin(), Marks.end(), [](uint8_t m) { return m != 0; }))
      return PartyRoomBox(B5("未選擇任何隊友"));
    // Copied into the callback so that the answer applies to the marks the question was asked
    // about, even if the page's marks change meanwhile. The order below is captured the same way.
    const auto marks = Marks;
    return RoomAskForm->Ask(GetGameText(4668), {},
                            [marks] {
                              if (PartyRoomManager) PartyRoomManager->KickMembers(marks);
                            },
                            {});
  }
  if (Mode == 3) {
    const auto order = WorkingSlots;
    RoomAskForm->Ask(GetGameText(4670), {},
                     [order] {
                       if (PartyRoomManager) PartyRoomManager->SendMemberOrder(order);
                     },
                     {});
  }
}

void TRoomUI::Paint(int32_t X, int32_t Y) {
  TPartyRoomManager* m = Manager();
  if (!m) return;
  const TRoomData& room = m->Room;
  if (!room.Password.empty()) {
    White(X + 70, Y + 70, room.Password);
    PartyRoomPicture("Icon_BLock", X + 50, Y + 71);
  }
  White(X + 50, Y + 50, TPartyRoomManager::StageTitle(room.ActId, room.StageNo, "_"));
  const auto& source = Source();
  for (size_t i = 0; i < kSlots; ++i) {
    const TRoomMember& member = source[i];
    if (member.PlayerId == 0) continue;
    const int32_t u = X + int32_t(i) * 129;
    White(u + 118, Y + 180, "Lv." + std::to_string(member.Level), 0xFFFF);
    PartyRoomCentred(u + 145, Y + 135, NameOf(member), 0xFFFF);
    if (member.PlayerId == room.LeaderId) {
      PartyRoomPicture("FrameTitle1", u + 85, Y + 127);
      PartyRoomPicture("FrameTitle2", u + 195, Y + 127);
    }
    // Follows the preview's visibility set by ShowSlots, so no level is written where no general
    // is shown.
    if (GeneralPreviews[i]->Visible)
      White(u + 118, Y + 345, "Lv." + std::to_string(member.GeneralLevel), 0xFFFF);
  }
  const TStageData* s = StageDataManager ? StageDataManager->FindStage(room.StageNo) : nullptr;
  if (Mode != 1 || !s) return;
  White(X + 600, Y + 50, B5("玩家等級限制:") + std::to_string(s->MinLevel));
  White(X + 600, Y + 70, B5("限制回合數 ") + std::to_string(s->RoundLimit));
  // y moves on only for lines that are drawn. With a job limit the first general group stands at Y
  // + 110, without one at Y + 90; zero and unknown group ids take no space.
  int32_t y = Y + 90;
  if (s->JobLimit) White(X + 600, y, B5("職業限制:")), y += 20;
  for (uint16_t g : s->GeneralGroups)
    if (const TNpcLimitGroup* group = g ? StageDataManager->FindGeneralGroup(g) : nullptr)
      White(X + 600, y, B5("出戰武將:") + group->Name), y += 20;
}

// The leader gets no mark, in line with StartOrReady, which does not wait for the leader either.
// Position 0 draws at X + 115, inside the frame that starts at X + 85.
void TRoomUI::PaintReadyMarks(int32_t X, int32_t Y) {
  TPartyRoomManager* m = Manager();
  if (!m) return;
  for (size_t i = 0; i < kSlots; ++i) {
    const TRoomMember& member = m->Slots[i];
    if (member.PlayerId == 0 || member.PlayerId == m->Room.LeaderId || !m->IsReady(member.PlayerId)) continue;
    PartyRoomPicture("Ready", X + int32_t(i + 1) * 129 - 14, Y + 320);
  }
}
