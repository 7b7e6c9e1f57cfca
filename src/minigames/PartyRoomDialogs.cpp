/*
 * Builds the party room's dialogs: creating a room, a general question box and a password prompt,
 * plus the button and text helpers they share. The dialogs hold only what the user entered or
 * chose; creating and joining go through PartyRoomManager, and the question box hands its answer
 * to the callbacks given to Ask.
 */
#include "minigames/PartyRoomDialogs.h"

#include "minigames/PartyRoomManager.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint8_t kDigitsOnly = 1;

// The frame of the two question dialogs: 280 x 240, margins 55, the close button at the corner.
void QuestionFrame(TLH_Form& Form, const char* Name) {
  Form.Name = Name;
  // The picture comes first because the close button is placed from Form.Width: 280 - 25 puts it
  // at 255.
  Form.SetupPicture("Form_GetEffort", 0, 0, 280, 240, false);
  Form.SetMargins(55, 55, 55, 55);
  Form.SetCloseButtonPos(Form.Width - 25, 4);
  Form.Visible = false;
}

// Returns the same button, so it can be created, wired and stored in one expression.
TSe_FixedButton* WithClick(TSe_FixedButton* B, std::function<void()> Click) {
  B->OnLeftUp = std::move(Click);
  return B;
}

}  // namespace

TSe_FixedButton* PartyRoomButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                                 int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// Both buttons keep the raw Scroll pointer and their own copy of Refill, so Scroll must live as
// long as they do. The scroll moves before Refill runs, which lets Refill read the new position.
std::array<TSe_FixedButton*, 2> PartyRoomStepButtons(TSe_GrBasic* Parent, TSe_ScrollButton* Scroll, int32_t X,
                                                     int32_t UpY, int32_t DownY,
                                                     std::function<void()> Refill) {
  auto* up = PartyRoomButton(Parent, "btn_Bar2", X, UpY, 13, 13);
  up->OnLeftUp = [Scroll, Refill] {
    Scroll->LineUp();
    Refill();
  };
  auto* down = PartyRoomButton(Parent, "btn_Bar1", X, DownY, 13, 13);
  down->OnLeftUp = [Scroll, Refill] {
    Scroll->LineDown();
    Refill();
  };
  return {up, down};
}

void PartyRoomCentred(int32_t Cx, int32_t Y, const std::string& Text, uint32_t Colour, uint32_t Outline,
                      bool Small) {
  if (!DrawFont || Text.empty()) return;
  // Width is reckoned at 8 pixels per byte, for the small font too, so a two-byte Big5 character
  // counts as 16. Ten bytes start 40 pixels left of Cx.
  const int32_t x = Cx - int32_t(Text.size()) * 8 / 2;
  if (Small)
    DrawFont->TextOut12(x, Y, Text, Colour, Outline, 2, false);
  else
    DrawFont->TextOut16(x, Y, Text, Colour, Outline, 2, false);
}

void PartyRoomPicture(const std::string& Name, int32_t X, int32_t Y) {
  if (!Se_CachePicDB || Name.empty()) return;
  const int index = Se_CachePicDB->FindPicture(Name);
  if (index >= 0) Se_CachePicDB->Draw(index, X, Y);
}

// ---- Create-room dialog ----

TCreateRoomAskForm::TCreateRoomAskForm() {
  QuestionFrame(*this, "TCreateRoomAskForm");
  for (uint8_t i = 0; i < 2; ++i)
    Radios[i] =
        WithClick(PartyRoomButton(this, "Btn_Radio", 30, 80 + 25 * i, 16, 16), [this, i] { Choose(i); });
  OkButton = WithClick(PartyRoomButton(this, "btn_OK_B", 55, 161, 72, 25), [this] {
    // The first option creates a room with 0, the second with 1.
    if (PartyRoomManager) PartyRoomManager->CreateRoom(Chosen[0] ? 0 : 1);
    Hide();
  });
  CancelButton = WithClick(PartyRoomButton(this, "btn_cancel", 155, 161, 72, 25), [this] { Hide(); });
}

void TCreateRoomAskForm::Show() {
  // Every opening starts from the first option, whatever was chosen last time.
  Choose(0);
  TLH_Form::Show();
}

// Rewrites both flags and both pictures, so one option is on and the other off. The positions
// repeat those in the constructor and must be changed together with them.
void TCreateRoomAskForm::Choose(uint8_t Option) {
  for (uint8_t i = 0; i < 2; ++i) {
    Chosen[i] = i == Option ? 1 : 0;
    Radios[i]->SetupPicture(Chosen[i] ? "btn_Check" : "btn_unCheck", 30, 80 + 25 * i, 16, 16, false);
  }
}

void TCreateRoomAskForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 110, at.Y + 50, GetGameText(4640), 0xFFFFFF, 128, 2, false);
  DrawFont->TextOut16(at.X + 55, at.Y + 78, GetGameText(4641), 0xFFFFFF, 0, 2, false);
  DrawFont->TextOut16(at.X + 55, at.Y + 102, GetGameText(4642), 0xFFFFFF, 0, 2, false);
}

// ---- Question box ----

TRoomAskForm::TRoomAskForm() {
  QuestionFrame(*this, "TRoomAskForm");
  OkButton = WithClick(PartyRoomButton(this, "btn_OK_B", 55, 161, 72, 25), [this] { Ok(); });
  CancelButton = WithClick(PartyRoomButton(this, "btn_Cancel", 155, 161, 72, 25), [this] { Cancel(); });
}

// Replaces the texts and both callbacks of a question still open; the old callbacks are not run.
void TRoomAskForm::Ask(const std::string& Line1, const std::string& Line2, std::function<void()> OnOk,
                       std::function<void()> OnCancel, const std::string& Line3) {
  Lines = {Line1, Line2, Line3};
  OkCallback = std::move(OnOk);
  CancelCallback = std::move(OnCancel);
  Show();
}

void TRoomAskForm::Ok() {
  // Without an OK callback the button does nothing and the box stays open.
  if (!OkCallback) return;
  // Hidden first, so a callback that asks again keeps its own box open.
  const std::function<void()> ok = OkCallback;
  // The callback runs from the local copy, since asking again inside it replaces OkCallback while
  // it is still running.
  Hide();
  ok();
}

// Unlike Ok, this closes the box even when no callback was given. The copy is taken for the same
// reason as there.
void TRoomAskForm::Cancel() {
  const std::function<void()> cancel = CancelCallback;
  Hide();
  if (cancel) cancel();
}

void TRoomAskForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  for (size_t i = 0; i < Lines.size(); ++i)
    PartyRoomCentred(at.X + 140, at.Y + 80 + 20 * int32_t(i), Lines[i], 0xFFFFFF);
}

// ---- Password prompt ----

TEnterRoomPassword_Editer::TEnterRoomPassword_Editer(TSe_GrBasic* Parent) : TSe_Editor(Parent) {
  // The editor takes digits only, four at most.
  SetInputFilter(kDigitsOnly);
  SetMaxLength(4);
}

TEnterRoomAskForm::TEnterRoomAskForm() {
  Name = "TEnterRoomAskForm";
  SetupPicture("form_module", 0, 0, 206, 200, false);
  SetMargins(55, 55, 55, 55);
  SetCloseButtonPos(Width - 25, 4);
  Title = B5("加入需要密碼");
  Editor = new TEnterRoomPassword_Editer(this);
  Editor->SetupPicture("Editor_S", 64, 100, 80, 24, true, 0, 0, 61, 24);
  Editor->OnEnter = [this] { Send(); };
  OkButton = WithClick(PartyRoomButton(this, "btn_OK_B", 20, 161, 72, 25), [this] { Send(); });
  CancelButton = WithClick(PartyRoomButton(this, "btn_Cancel", 100, 161, 72, 25), [this] { Hide(); });
  Visible = false;
}

// The last password and error are wiped before the form appears, and focus is set last so typing
// goes straight into the editor.
void TEnterRoomAskForm::Show() {
  ErrorLine.clear();
  Editor->Clear();
  TLH_Form::Show();
  FocusEditor();
}

void TEnterRoomAskForm::FocusEditor() {
  if (!Se_HInputDevice) return;
  Se_HInputDevice->ClearStopObject();
  Se_HInputDevice->SetFocus(Editor);
}

// Reached by both Enter and the OK button. The room comes from PasswordTarget, which must be set
// before the prompt is used. The form is not hidden here, so it stays open after the request is
// sent.
void TEnterRoomAskForm::Send() {
  if (!PartyRoomManager) return;
  const TRoomListData& target = PartyRoomManager->PasswordTarget;
  PartyRoomManager->SendJoinRoom(target.RoomId, target.LockState, Editor->GetText());
}

void TEnterRoomAskForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  PartyRoomCentred(at.X + 100, at.Y + 55, Title, 0xFFFFFF);
  // ErrorLine is empty after Show, and an empty text draws nothing, so the row appears only once
  // an error is set.
  PartyRoomCentred(at.X + 100, at.Y + 75, ErrorLine, 0xFFFFFF, 255);
}
