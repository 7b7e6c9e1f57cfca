/*
 * Runs one window whose four pages take turns: the form swaps the background picture and hides the
 * pages that do not belong. The pages are plain members and not widgets, so Paint hands each
 * visible one the form's absolute position. PartyRoomManager drives the page changes from server
 * answers, and Hide does nothing until AskClose or a started challenge has set CloseAllowed.
 */
#include "minigames/PartyRoomForm.h"

#include "characters/Player.h"
#include "minigames/PartyRoomDialogs.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/TextDataManager.h"
#include "widgets/Se_Button.h"

void TLockPicBtn::Paint() {
  if (!NoStates) return TSe_FixedButton::Paint();
  // The state is zeroed only for the drawing call and then put back, so click handling still sees
  // the real one.
  const uint8_t state = ButtonState;
  ButtonState = 0;
  TSe_FixedButton::Paint();
  ButtonState = state;
}

void TLockPicBtn::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  if (ClickAlways && RootAndSelfVisible()) {
    Fire(OnLeftUpTag, Tag);
    return;
  }
  TSe_FixedButton::LeftMouseUp(Shift, X, Y);
}

TPartyRoomForm::TPartyRoomForm() : Choice(*this), Stages(*this), Rooms(*this), Room(*this) {
  Name = "TPartyRoomForm";
  Background("Form_NewBoss");
  EscClosable = false;
  ShowCloseButton(false);
  SmallClose = new TSe_Button(this);
  SmallClose->SetupPicture("btn_close_s", 783, 4, 17, 17, false);
  // Goes through the question, since a direct Hide returns at once while CloseAllowed is 0.
  SmallClose->OnLeftUp = [this] { AskClose(); };
  Choice.SetVisible(false);
  Stages.SetVisible(false);
  Rooms.SetVisible(false);
  Room.SetVisible(false);
  Visible = false;
}

TPartyRoomForm::~TPartyRoomForm() = default;

void TPartyRoomForm::Background(const char* Picture) {
  SetupPicture(Picture, 0, 0, 808, 600, false);
  // Centres the frame: a Width of 808 on a 1024-pixel screen gives X = 108.
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
}

void TPartyRoomForm::Show() {
  Background("Form_NewBoss");
  // With activity 0, RefreshRoomList sends nothing until a stage is picked.
  if (PartyRoomManager) PartyRoomManager->CurActId = PartyRoomManager->CurStageNo = 0;
  TLH_Form::Show();
  ShowChoice();
}

void TPartyRoomForm::Hide() {
  // Esc and every other hide request leave the window open until its close is confirmed.
  if (!CloseAllowed) return;
  TLH_Form::Hide();
  if (CreateRoomAskForm) CreateRoomAskForm->Hide();
  if (RoomAskForm) RoomAskForm->Hide();
  if (EnterRoomAskForm) EnterRoomAskForm->Hide();
  // The permission lasts for one hide; the next opening has to ask again.
  CloseAllowed = 0;
  Choice.SetVisible(false);
  Stages.SetVisible(false);
  Rooms.SetVisible(false);
  Room.SetVisible(false);
}

void TPartyRoomForm::AskClose() {
  if (!RoomAskForm) return;
  std::string question = GetGameText(4679);
  if (Room.Visible)
    question =
        PartyRoomManager && PartyRoomManager->IsLeader() ? B5("確定要解散隊伍嗎?") : B5("要離開隊伍嗎");
  // OK sends the close and the leave request, then sets CloseAllowed before Hide, which would
  // otherwise return early.
  RoomAskForm->Ask(question, {},
                   [this] {
                     if (PartyRoomManager) {
                       PartyRoomManager->SendClose();
                       PartyRoomManager->LeaveRoom();
                     }
                     CloseAllowed = 1;
                     Hide();
                   },
                   {});
}

void TPartyRoomForm::Paint() {
  TLH_Form::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  if (Choice.Visible) Choice.Paint(at.X, at.Y);
  if (Stages.Visible) Stages.Paint(at.X, at.Y);
  if (Rooms.Visible) Rooms.Paint(at.X, at.Y);
  if (Room.Visible) Room.Paint(at.X, at.Y);
}

void TPartyRoomForm::Render(TSe_HInputDevice& Input) {
  TLH_Form::Render(Input);
  if (!Visible || !Room.Visible) return;
  const TPoint at = GetAbsolutePos();
  // Drawn after the base Render, so the marks lie over what it has drawn.
  Room.PaintReadyMarks(at.X, at.Y);
}

void TPartyRoomForm::ShowChoice() {
  Background("Form_NewBoss");
  Stages.SetVisible(false);
  Rooms.SetVisible(false);
  Room.SetVisible(false);
  Choice.Tab = 1;
  Choice.Open();
}

void TPartyRoomForm::SetStageAct(uint16_t Act) {
  Background("Form_NewBoss");
  Choice.SetVisible(false);
  // Drops the rooms of the former activity before the new one's stages appear.
  Rooms.Clear();
  Rooms.SetVisible(false);
  Room.SetVisible(false);
  Stages.SetAct(Act);
}

void TPartyRoomForm::ShowStageList() {
  Stages.SetVisible(true);
  Stages.RefreshRows();
}

void TPartyRoomForm::ShowRoom() {
  Background("Form_NewBoss2");
  Choice.SetVisible(false);
  Rooms.SetVisible(false);
  Stages.SetVisible(false);
  Room.Open();
}

void TPartyRoomForm::SetRoomList(std::vector<TRoomListData> List) {
  // The list message carries no stage, so the rows take the one the manager remembers.
  if (PartyRoomManager) Rooms.SetStage(PartyRoomManager->CurActId, PartyRoomManager->CurStageNo);
  Rooms.SetEntries(std::move(List));
}

void TPartyRoomForm::ShowRoomList() {
  Stages.RefreshRows();
  Rooms.ShowList();
}

void TPartyRoomForm::MarkAdvertised(int32_t LeaderId) {
  Rooms.MarkAdvertised(LeaderId);
}

void TPartyRoomForm::RefreshMembers() {
  if (Room.Visible) Room.Refresh();
}
