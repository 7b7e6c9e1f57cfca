/*
 * Takes a new character name in an editor and sends it once the player agrees. Enter and the OK
 * button both lead to Confirm, which turns down an empty name and asks through DialogBox;
 * SendRename runs from that dialog's callback.
 */
#include "minigames/CL_ChangeName.h"

#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

// Counted in bytes: 14 letters or digits, or seven two-byte characters.
constexpr int32_t kNameBytes = 14;
// One-byte characters letters and digits only; two-byte characters allowed.
constexpr uint8_t kNameFilter = 3;

}  // namespace

TCL_ChangeName::TCL_ChangeName() {
  Name = "TCL_ChangeName";
  SetupPicture("Form_ChgName", 0, 0, kWidth, kHeight, false);
  EscClosable = false;
  NameEditor = new TSe_Editor(this);
  NameEditor->SetupPicture("", 114, 125, 133, 25, false);
  NameEditor->SetInputFilter(kNameFilter);
  NameEditor->SetMaxLength(kNameBytes);
  NameEditor->OnEnter = [this] { Confirm(); };
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_OK", (kWidth - 75) / 2, kHeight - 40, 75, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  Visible = false;
}

// Each opening starts with an empty editor, centred at the bottom of the screen, with the focus on
// the editor so typing works at once.
void TCL_ChangeName::Show() {
  NameEditor->Clear();
  SetPosition(ScreenWidth / 2 - kWidth / 2, ScreenHeight - kHeight);
  TSe_Form::Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(NameEditor);
}

void TCL_ChangeName::Confirm() {
  const std::string name = NameEditor->GetText();
  if (name.empty()) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("不能為空字串"), 2000);
    return;
  }
  // With no dialog to ask through, no rename is sent.
  if (!DialogBox) return;
  const std::string& ask = B5("您確定要改名為 %s 嗎?");
  std::string text = ask;
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  // An empty cancel still shows the Cancel button: the player may go back to the editor.
  DialogBox->ShowConfirm(
      text, false, [this] { SendRename(); }, [] {}, false);
}

void TCL_ChangeName::SendRename() {
  // Name and kind are set before SedMsg, whose arguments carry neither.
  NewName = NameEditor->GetText();
  RenameKind = 1;
  if (FConnect) FConnect->SedMsg(1, 55);
}
