/*
 * Collects a trade code from clicks on shuffled digit buttons, checks it and sends it. ShowMode
 * prepares the layout, empties the fields and deals new keypads before the dialog appears. A click
 * passes through DigitPressed into a field, and OK or Enter ends in Confirm, which holds the
 * accepted code in EnteredCode only while the message is sent. Mode decides the layout, the number
 * of fields and the message, so it has to be set before any of these steps run.
 */
#include "login/LH_TradeCodeInputForm.h"

#include "login/LH_DarkPassWordForm.h"
#include "login/LH_TradeCodeEditor.h"
#include "login/SecurityNotice.h"
#include "login/TradeCodeRules.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int32_t kWidth = 228;
constexpr int32_t kHeightNewCode = 314;
constexpr int32_t kHeightOldCode = 210;
constexpr uint32_t kCaptionText = 9562356;
constexpr uint32_t kCaptionOutline = 1978176;

void Focus(TSe_GrBasic* element) {
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(element);
}

TLH_TradeCodeEditor* MakeField(TLH_TradeCodeInputForm* form, int32_t y, uint8_t length) {
  auto* field = new TLH_TradeCodeEditor(form);
  field->SetupPicture("Editor_S", form->Width - 106, y, 80, 24, true, 0, 0, 61, 24);
  field->SetInputFilter(1);
  field->SetAlignment(0);
  field->SetMaxLength(length);
  field->PasswordMode = true;
  field->OnTab = [form] { form->SwitchField(); };
  field->OnEnter = [form] { form->EnterPressed(); };
  return field;
}

}  // namespace

TLH_TradeCodeInputForm::TLH_TradeCodeInputForm() {
  Name = "TLH_TradeCodeInputForm";
  SetupPicture("form_TradeCodeInput", 0, 0, kWidth, kHeightNewCode, false);
  SetCloseButtonPos(203, 4);
  // The close button is redirected to Cancel, so it sends 10/6 as well instead of only hiding the
  // dialog.
  CloseButton->OnLeftUp = [this] { Cancel(); };
  FirstCaption = B5("新交易密碼");
  SecondCaption = B5("確認交易密碼");
  for (int32_t i = 0; i < 2 * kPadKeys; ++i) {
    auto* key = new TSe_Button(this);
    // Buttons 0 to 9 belong to keypad 1 and 10 to 19 to keypad 2. The handler captures the keypad
    // but receives the digit on each click, so a reshuffle needs no new handlers.
    const int32_t pad = i < kPadKeys ? 1 : 2;
    key->OnLeftUpTag = [this, pad](int32_t digit) { DigitPressed(pad, digit); };
    DigitButtons[static_cast<size_t>(i)] = key;
  }
  FirstField = MakeField(this, 41, CodeLength);
  SecondField = MakeField(this, 151, CodeLength);
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_OK_B", Width / 3 - 48, 253, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel", 2 * (Width / 3) - 24, 253, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  // The buttons have no picture, place or digit until this call, which needs the Width set above.
  ShuffleKeypads();
  SetVisible(false);
}

void TLH_TradeCodeInputForm::LayoutForMode() {
  if (Mode == 1) {
    FirstCaption = B5("原交易密碼");
    SetupPicture("form_Module", 0, 0, kWidth, kHeightOldCode, true, 0, 0, 242, 242);
    SetMargins(55, 55, 55, 55);
  } else {
    FirstCaption = B5("新交易密碼");
    SetupPicture("form_TradeCodeInput", 0, 0, kWidth, kHeightNewCode, false);
  }
  const int32_t buttonsY = Mode == 1 ? 171 : 253;
  SetCloseButtonPos(203, 4);
  // Only the height changes with the mode; X stays as the constructor set it, 28 for OK and 128
  // for Cancel.
  OkButton->SetPosition(OkButton->X, buttonsY);
  CancelButton->SetPosition(CancelButton->X, buttonsY);
  FirstField->SetPosition(Width - 106, Mode == 1 ? 56 : 41);
  // Mode 1 asks for one code, so the second field and the ten keys of keypad 2 disappear together.
  SecondField->SetVisible(Mode != 1);
  for (int32_t i = kPadKeys; i < 2 * kPadKeys; ++i)
    DigitButtons[static_cast<size_t>(i)]->SetVisible(Mode != 1);
}

void TLH_TradeCodeInputForm::ShowMode(uint8_t NewMode) {
  Mode = NewMode;
  if (LH_DarkPassWordForm && LH_DarkPassWordForm->Visible) LH_DarkPassWordForm->Hide();
  // The layout comes before the shuffle because the key positions depend on Mode and Width. Wiping
  // before Show means no digits of an earlier use appear.
  LayoutForMode();
  FirstField->Wipe();
  SecondField->Wipe();
  ShuffleKeypads();
  Show();
  Focus(FirstField);
}

void TLH_TradeCodeInputForm::ShuffleKeypads() {
  for (int32_t pad = 1; pad <= 2; ++pad) {
    // Each keypad gets a shuffle of its own, so a digit's place on one says nothing about its
    // place on the other.
    const tradecode::Keypad digits = tradecode::ShuffleKeypad();
    for (int32_t slot = 0; slot < kPadKeys; ++slot) {
      // Slot 3 of keypad 2 is button (2 - 1) * 10 + 3 = 13.
      TSe_Button* key = DigitButtons[static_cast<size_t>((pad - 1) * kPadKeys + slot)];
      const int32_t digit = digits[static_cast<size_t>(slot)];
      const tradecode::Point at = tradecode::KeypadSlotPos(slot, pad, Mode, Width);
      key->SetupPicture("btn_" + std::to_string(digit), at.X, at.Y, 28, 28, false);
      // The tag must change together with the picture, or a click would enter another digit than
      // the one shown.
      key->Tag = digit;
    }
  }
}

void TLH_TradeCodeInputForm::DigitPressed(int32_t Keypad, int32_t Digit) {
  TLH_TradeCodeEditor* field = Keypad == 2 ? SecondField : FirstField;
  // Ignores a key whose field is hidden, as the second one is in mode 1.
  if (!field->Visible) return;
  Focus(field);
  field->AppendDigit(Digit);
}

void TLH_TradeCodeInputForm::SwitchField() {
  if (Mode == 1 || !Se_HInputDevice) return;
  // Focus on anything other than the first field, the dialog itself included, goes to the first
  // field.
  Focus(Se_HInputDevice->FFocusedObject == FirstField ? static_cast<TSe_GrBasic*>(SecondField) : FirstField);
}

void TLH_TradeCodeInputForm::EnterPressed() {
  // With two fields, Enter confirms once both hold some text; their length and equality are left
  // to the check in Confirm.
  if (Mode == 1 || (!FirstField->Text.empty() && !SecondField->Text.empty())) {
    Confirm();
  } else {
    SwitchField();
  }
}

void TLH_TradeCodeInputForm::Confirm() {
  // The hidden second field gets a copy, so the shared check sees two equal entries in mode 1.
  if (Mode == 1) SecondField->SetText(FirstField->Text);
  const tradecode::CodeCheck check = tradecode::CheckTradeCode(FirstField->Text, SecondField->Text, Mode);
  if (check != tradecode::CodeCheck::Accepted) {
    SecurityNotice(tradecode::CheckNotice(check));
    return;
  }
  EnteredCode = FirstField->Text;
  SendEnteredCode(Mode == 1 ? 2 : 1);
  // The dialog stays open until the server's result closes it; the focus only leaves the code
  // field.
  Focus(this);
}

void TLH_TradeCodeInputForm::SendEnteredCode(uint8_t SubCode) {
  // EnteredCode has to stay filled until SedMsg returns. It is wiped afterwards even when there is
  // no connection to send on.
  if (FConnect) FConnect->SedMsg(10, SubCode);
  WipeCode(EnteredCode);
}

void TLH_TradeCodeInputForm::Cancel() {
  if (FConnect) FConnect->SedMsg(10, 6);
  Hide();
}

void TLH_TradeCodeInputForm::Hide() {
  TLH_Form::Hide();
  FirstField->Wipe();
  SecondField->Wipe();
}

void TLH_TradeCodeInputForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // The captions take their height from the fields, so they follow the layout: 41 + 2 = 43 in mode
  // 0 and 56 + 2 = 58 in mode 1.
  DrawFont->TextOut16(at.X + 24, at.Y + FirstField->Y + 2, FirstCaption, kCaptionText, kCaptionOutline, 2,
                      false);
  if (Mode == 1) return;
  DrawFont->TextOut16(at.X + 24, at.Y + SecondField->Y + 2, SecondCaption, kCaptionText, kCaptionOutline, 2,
                      false);
}
