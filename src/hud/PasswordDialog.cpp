/*
 * Builds a password dialog whose boxes, buttons and keys all lead to one Confirm step that a
 * derived class supplies. Show centres the dialog, empties the boxes and focuses the first one;
 * Enter and Tab then walk through the boxes, and Hide empties them again. FocusIndex follows both
 * clicks and FocusBox, so it names the box last chosen. Derived classes read the boxes with
 * BoxText and AllEmpty, and answer through Refuse or Ask.
 */
#include "hud/PasswordDialog.h"

#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

TPasswordDialog::TPasswordDialog(const char* name, const char* picture, int32_t width, int32_t height,
                                 int32_t cancelX, int boxes, int32_t boxTop, int32_t boxStep, int32_t boxWidth,
                                 int32_t boxHeight, int32_t boxX) {
  Name = name;
  SetupPicture(picture, 0, 0, width, height, false);
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close_s", 419, 4, 17, 17, false);
  CloseButton->OnLeftUp = [this] { Hide(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_cancel", cancelX, 278, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Hide(); };
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_ok_B", 127, 278, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  for (int i = 0; i < boxes; ++i) {
    auto* box = new TSe_Editor(this);
    box->SetupPicture("", boxX, boxTop + boxStep * i, boxWidth, boxHeight, false);
    box->SetInputFilter(2);
    box->SetMaxLength(12);
    box->PasswordMode = true;
    box->PasteAllowed = true;
    box->Tag = i;
    box->OnLeftDownTag = [this](int32_t tag) { FocusIndex = uint8_t(tag); };
    // Captures i and boxes by value, as both are gone when the key is pressed. With two boxes, box
    // 0 focuses box 1, and box 1 confirms. Confirm must leave the dialog alive, because
    // FocusBox(0) still runs on it afterwards.
    auto next = [this, i, boxes] {
      if (i + 1 < boxes) return FocusBox(i + 1);
      Confirm();
      FocusBox(0);
    };
    box->OnEnter = next;
    box->OnTab = next;
    Boxes.push_back(box);
  }
  Visible = false;
}

void TPasswordDialog::Show() {
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  TSe_FixedForm::Show();
  EmptyBoxes();
  FocusBox(0);
}

void TPasswordDialog::Hide() {
  TSe_FixedForm::Hide();
  EmptyBoxes();
}

void TPasswordDialog::EmptyBoxes() {
  for (TSe_Editor* box : Boxes) {
    std::string& text = box->Text;
    // Overwrites the characters in place before Clear, while the string still counts them; after
    // Clear there would be nothing left for the fill to cover.
    std::fill(text.begin(), text.end(), '\0');
    box->Clear();
  }
}

void TPasswordDialog::FocusBox(int index) {
  if (index < 0 || index >= int(Boxes.size())) return;
  FocusIndex = uint8_t(index);
  // The index is stored even while the dialog is hidden, but the keyboard focus moves only when it
  // is visible.
  if (Se_HInputDevice && Visible) Se_HInputDevice->SetFocus(Boxes[size_t(index)]);
}

// The index is not checked here, unlike in FocusBox: it must lie between 0 and Boxes.size() - 1.
const std::string& TPasswordDialog::BoxText(int index) const {
  return Boxes[size_t(index)]->GetText();
}

bool TPasswordDialog::AllEmpty() const {
  for (const TSe_Editor* box : Boxes)
    if (!box->GetText().empty()) return false;
  return true;
}

void TPasswordDialog::Refuse(const char* utf8, int box, int32_t ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(utf8), ms);
  // A negative box shows the message and leaves the focus where it is.
  if (box >= 0) FocusBox(box);
}

void TPasswordDialog::Ask(const char* utf8, std::function<void()> ok, std::function<void()> cancel) {
  // Without a dialog box neither callback is ever run.
  if (!DialogBox) return;
  if (Player) {
    TSpeaker speaker;
    speaker.Id = Player->Id;
    speaker.Kind = 1;
    speaker.Name = Player->Name;
    DialogBox->SetSpeaker(&speaker, false, true);
  }
  DialogBox->ShowConfirm(B5(utf8), false, std::move(ok), std::move(cancel), false);
}
