/*
 * Collects four masked entries for a new character and hands two of them on before message 1/2
 * goes out. Enter and Tab walk through the fields with NextField, which submits after the last
 * one, while OK submits at once. Submit hides the form directly; HideAnimDone, at the end of the
 * hide animation, leads back to the creation window.
 */
#include "login/LH_PassWordForm.h"

#include "login/PasswordCheck.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kNoticeMs = 2000;
constexpr int32_t kFieldY[4] = {97, 135, 191, 229};

void Focus(TSe_GrBasic* element) {
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(element);
}

}  // namespace

TLH_PassWordForm::TLH_PassWordForm() {
  Name = "TLH_PassWordForm";
  const int form = Se_CachePicDB ? Se_CachePicDB->FindPicture("form_PassWord") : -1;
  SetupPicture("form_PassWord", 0, 0, form >= 0 ? Se_CachePicDB->PictureWidth(form) : 440,
               form >= 0 ? Se_CachePicDB->PictureHeight(form) : 370, false);
  Draggable = false;
  for (int i = 0; i < 4; ++i) {
    auto* field = new TSe_Editor(this);
    field->SetupPicture("", 157, kFieldY[i], 125, 16, false);
    field->SetTextColor(kWhite);
    field->SetInputFilter(2);
    field->SetMaxLength(12);
    field->Tag = i;
    field->PasswordMode = true;
    field->PasteAllowed = true;
    field->OnEnter = [this] { NextField(); };
    field->OnTab = [this] { NextField(); };
    // A click moves CurrentField too, so Enter goes on from the clicked field; & 3 keeps the index
    // within the four fields.
    field->OnLeftUpTag = [this](int32_t tag) { CurrentField = static_cast<uint8_t>(tag & 3); };
    Fields[i] = field;
  }
  OkButton = new TSe_FixedButton(this);
  OkButton->SetupPicture("btn_ok_B", 158, 320, 72, 25, false);
  OkButton->OnLeftUp = [this] { Submit(); };
  CancelButton = new TSe_FixedButton(this);
  CancelButton->SetupPicture("btn_cancel", 270, 320, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  SetVisible(false);
}

void TLH_PassWordForm::Show() {
  TMR_FixedForm::Show();
  // Empties the passwords handed over in an earlier attempt, as the fields are emptied below.
  if (SetPasswords) SetPasswords({}, {});
  for (TSe_Editor* field : Fields) field->Clear();
  CurrentField = 0;
  Focus(Fields[0]);
  StartShowAnim((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2 - 40);
}

void TLH_PassWordForm::HideAnimDone() {
  Hide();
  if (ReturnToCreation) ReturnToCreation();
}

void TLH_PassWordForm::NextField() {
  if (CurrentField >= 3) {
    CurrentField = 0;
    Submit();
    return;
  }
  ++CurrentField;
  Focus(Fields[CurrentField]);
}

// Only fields 0 and 2 are handed on; 1 and 3 serve CheckPasswords alone. SetPasswords comes before
// SedMsg so that the new passwords are in place when 1/2 is sent.
bool TLH_PassWordForm::Submit() {
  std::array<std::string, 4> texts;
  for (int i = 0; i < 4; ++i) texts[i] = Fields[i]->Text;
  if (const auto fault = CheckPasswords(texts)) {
    Focus(Fields[fault->Field]);
    if (NoticeBox) NoticeBox->ShowText(B5(fault->Text), kNoticeMs, false, false);
    return false;
  }
  if (SetPasswords) SetPasswords(texts[0], texts[2]);
  if (FConnect) FConnect->SedMsg(1, 2);
  Hide();
  return true;
}
