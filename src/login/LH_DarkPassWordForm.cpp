/*
 * Takes a secondary code typed twice and sends it once the pair passes
 * secondcode::CheckSecondCode. ShowMode stores the purpose, empties the fields and opens the
 * on-screen keyboard on the first one; FocusField moves keyboard target and input focus together.
 * Confirm derives the message from Mode, so ShowMode has to come first. The fields are wiped both
 * on opening and on hiding.
 */
#include "login/LH_DarkPassWordForm.h"

#include <string.h>

#include "login/LH_MinKeyboard.h"
#include "login/LH_TradeCodeInputForm.h"
#include "login/SecondCodeRules.h"
#include "login/SecurityNotice.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr uint32_t kCaptionText = 9562356;
constexpr uint32_t kCaptionOutline = 1978176;

// The characters are overwritten before Clear, since emptying a string may leave its old bytes in
// memory. explicit_bzero is used because a plain memset could be optimised away.
void WipeField(TSe_Editor& field) {
  explicit_bzero(field.Text.data(), field.Text.size());
  field.Clear();
}

}  // namespace

TLH_DarkPassWordForm::TLH_DarkPassWordForm() {
  Name = "TLH_DarkPassWordForm";
  SetupPicture("Panel_03", 0, 0, 279, 141, true, 0, 0, 279, 141);
  SetMargins(21, 21, 21, 21);
  ShowCloseButton(false);
  for (int32_t i = 0; i < 2; ++i) {
    auto* field = new TSe_Editor(this);
    field->SetupPicture("Editor", 108, i == 0 ? 18 : 56, 128, 23, true, 0, 0, 132, 24);
    field->Tag = i;
    field->PasswordMode = true;
    field->SetMaxLength(kMaxCode);
    field->OnLeftUpTag = [this](int32_t tag) { FocusField(tag); };
    // 1 - i swaps the two fields: Tab leads from 0 to 1 and from 1 back to 0.
    field->OnTab = [this, i] { FocusField(1 - i); };
    // Enter in the first field moves on to the repeat; only Enter in the second submits.
    if (i == 0) {
      field->OnEnter = [this] { FocusField(1); };
    } else {
      field->OnEnter = [this] { Confirm(); };
    }
    Fields[static_cast<size_t>(i)] = field;
  }
  const int32_t buttonsY = Fields[1]->GetBottom() + 20;
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_ok_B", Width / 3 - 36, buttonsY, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel", 2 * (Width / 3) - 36, buttonsY, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Hide(); };
  SetVisible(false);
}

void TLH_DarkPassWordForm::ShowMode(uint8_t NewMode) {
  Mode = NewMode;
  // The two code dialogs are never open together.
  if (LH_TradeCodeInputForm && LH_TradeCodeInputForm->Visible) LH_TradeCodeInputForm->Hide();
  if (LH_MinKeyboard) LH_MinKeyboard->Open(this, Fields[0]);
  for (TSe_Editor* field : Fields) WipeField(*field);
  CurrentField = 0;
  Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Fields[0]);
}

// A visible keyboard is merely pointed at the new field, while a hidden one is opened again, so
// clicking a field brings back a keyboard the player had closed.
void TLH_DarkPassWordForm::FocusField(int32_t Index) {
  if (Index < 0 || Index > 1) return;
  TSe_Editor* field = Fields[static_cast<size_t>(Index)];
  if (LH_MinKeyboard) {
    if (LH_MinKeyboard->Visible) {
      LH_MinKeyboard->Target = field;
    } else {
      LH_MinKeyboard->Open(this, field);
    }
  }
  CurrentField = static_cast<uint8_t>(Index);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(field);
}

void TLH_DarkPassWordForm::Confirm() {
  // References avoid further copies of the code in memory.
  const std::string& first = Fields[0]->Text;
  const std::string& second = Fields[1]->Text;
  const secondcode::Check check = secondcode::CheckSecondCode(first, second);
  if (check.What == secondcode::Check::Kind::FocusField) {
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(Fields[static_cast<size_t>(check.Field)]);
    return;
  }
  // Set before the verdict is examined, so it also holds the length of a refused code. The fields'
  // limit of 12 characters fits a byte.
  CodeLength = static_cast<uint8_t>(first.size());
  if (check.What != secondcode::Check::Kind::Accepted) {
    SecurityNotice(secondcode::CheckNotice(check));
    return;
  }
  const std::optional<uint8_t> subCode = secondcode::SubCodeForMode(Mode);
  // A mode without a sub code ends here, before the code is copied.
  if (!subCode) return;
  // EnteredCode is filled just for the send and wiped right after, even without a connection, so
  // the message has to be built during SedMsg.
  EnteredCode = first;
  if (FConnect) FConnect->SedMsg(10, *subCode);
  WipeCode(EnteredCode);
}

void TLH_DarkPassWordForm::Hide() {
  TLH_Form::Hide();
  // The keyboard is hidden only while this form owns it; one opened for another window stays.
  if (LH_MinKeyboard && LH_MinKeyboard->Owner == this) LH_MinKeyboard->Hide();
  for (TSe_Editor* field : Fields) WipeField(*field);
}

void TLH_DarkPassWordForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // Captions take their height from the fields, so moving a field moves its caption.
  DrawFont->TextOut16(at.X + 34, at.Y + Fields[0]->Y + 2, B5("輸入暗碼"), kCaptionText, kCaptionOutline, 2,
                      false);
  DrawFont->TextOut16(at.X + 34, at.Y + Fields[1]->Y + 2, B5("確認暗碼"), kCaptionText, kCaptionOutline, 2,
                      false);
}
