/*
 * Builds the help window and its buttons, opens one of two dialogs beside it, and applies the
 * server's answers. CodeState ties the parts together: RevResult stores it, Show picks the visible
 * button from it, and the press handlers test it before they act. A press leads to a dialog or
 * straight to a message, and the outcome comes back later through RevResult. Hiding the window
 * also closes the dialogs and sends 10/6, whoever asks for it.
 */
#include "login/LH_TradeCodeForm.h"

#include "login/LH_DarkPassWordForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "login/SecurityNotice.h"
#include "login/TradeCodeRules.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr char kHelpFile[] = "txt\\TradeSecurityCode.txt";
// A help text is a few pages; a larger file is not one.
constexpr size_t kMaxHelpBytes = size_t{1} << 20;

// The dialogs are globals that may not exist yet, so a null pointer counts as not shown.
bool Shown(const TSe_GrBasic* window) {
  return window && window->Visible;
}

}  // namespace

TLH_TradeCodeForm::TLH_TradeCodeForm() {
  Name = "TLH_TradeCodeForm";
  SetupPicture("form_TradeCode", 0, 0, 344, 348, false);
  SetCloseButtonPos(319, 4);
  SetTitlePicture("Icon_TradeCode");
  SetTitleOffset((Width - 88) / 2, 4);

  Memo = new TSe_Memo(this);
  Memo->SetBounds(26, 42, 280, 220);
  Memo->ReadOnly = true;
  Memo->SetTextColor(1123131);
  Memo->OutlineColor = 7978186;
  Memo->CursorKind = 0;
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetupPicture("rail_H6", Memo->GetRight() - 5, Memo->Y + 10, 13, Memo->Height - 33, true, 0, 0,
                          13, 101);
  ScrollBar->SetCapSizes(10, 50);
  LineUpButton = new TSe_Button(this);
  LineUpButton->SetupPicture("btn_Bar2", ScrollBar->X, ScrollBar->Y - 13, 13, 13, false);
  LineUpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  LineDownButton = new TSe_Button(this);
  LineDownButton->SetupPicture("btn_Bar1", ScrollBar->X, ScrollBar->GetBottom() - 1, 13, 13, false);
  LineDownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  LoadHelpText();

  // The turn-on and change buttons share one place, x = 344 / 3 - 45 = 69, so only one of them may
  // be visible at a time; Show swaps them. The turn-off button stands at 2 * 114 - 45 = 183.
  const int32_t buttonsY = Memo->GetBottom() + 10;
  OnButton = new TSe_Button(this);
  OnButton->SetupPicture("btn_TradeCodeOn", Width / 3 - 45, buttonsY, 80, 25, false);
  OnButton->OnLeftUp = [this] { OnPressed(); };
  ChangeButton = new TSe_Button(this);
  ChangeButton->SetupPicture("btn_TradeCodeChange", Width / 3 - 45, buttonsY, 80, 25, false);
  ChangeButton->OnLeftUp = [this] { ChangePressed(); };
  ChangeButton->SetVisible(false);
  OffButton = new TSe_Button(this);
  OffButton->SetupPicture("btn_TradeCodeOff", 2 * (Width / 3) - 45, buttonsY, 80, 25, false);
  OffButton->OnLeftUp = [this] { OffPressed(); };
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_Close", Width / 2 - 38, Height - 40, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  SetVisible(false);
}

void TLH_TradeCodeForm::LoadHelpText() {
  // A non-empty HelpTextRoot takes the place of the executable's folder.
  const std::string root = HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
  const auto path = platform::ResolveExisting(root, kHelpFile);
  if (path) {
    const platform::FileContents file = platform::ReadWholeFile(*path, kMaxHelpBytes);
    // A file that exists but cannot be read leaves a line in Memo1 and an empty help text; a path
    // that does not resolve is passed over silently.
    if (!file.Ok()) Memo1.Add(std::string("help text unreadable: ") + kHelpFile);
    const std::string_view bytes = file.Ok() ? file.Text() : std::string_view();
    std::string text;
    // Each source line ends in a carriage return before the whole text is wrapped, and LineCount
    // is then taken from the wrapped lines, not from the lines of the file.
    for (const std::string& line : rtl::SplitLines(bytes)) text += "    " + line + '\r';
    if (!text.empty()) {
      Memo->WrapText(text, 0);
      Memo->LineCount = static_cast<int32_t>(Memo->Lines.size());
    }
  }
  // Done outside the branch, so the scroll bar is attached even when there is no help text.
  Memo->SetScrollButton(ScrollBar);
}

void TLH_TradeCodeForm::Show() {
  TLH_Form::Show();
  // With a code in force the first button offers a change; with none, or one that is switched off,
  // it offers turning on. Any other state leaves both buttons as they were.
  if (CodeState == 1) {
    OnButton->SetVisible(false);
    ChangeButton->SetVisible(true);
  } else if (CodeState == 0 || CodeState == 2) {
    OnButton->SetVisible(true);
    ChangeButton->SetVisible(false);
  }
  OffButton->SetVisible(true);
}

void TLH_TradeCodeForm::HideDialogs() {
  // Only a shown dialog is hidden, so an idle one does not run its own Hide work, such as wiping
  // the code fields.
  if (Shown(LH_TradeCodeInputForm.get())) LH_TradeCodeInputForm->Hide();
  if (Shown(LH_DarkPassWordForm.get())) LH_DarkPassWordForm->Hide();
}

void TLH_TradeCodeForm::Hide() {
  TLH_Form::Hide();
  HideDialogs();
  // The input dialog's Hide sends nothing itself, only its Cancel does, so closing that dialog
  // from here adds no second 10/6.
  if (FConnect) FConnect->SedMsg(10, 6);
}

void TLH_TradeCodeForm::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TLH_Form::LeftMouseUp(Shift, PointX, PointY);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(ScrollBar);
}

// Works out both places from the screen width and the two widths. The window may shift sideways
// but keeps its Y.
void TLH_TradeCodeForm::PlaceBeside(TSe_GrBasic& Dialog) {
  const tradecode::Placement at = tradecode::PlaceBeside(ScreenWidth, X, Y, Width, Dialog.Width);
  SetPosition(at.WindowX, Y);
  Dialog.SetPosition(at.DialogX, at.DialogY);
}

// Opens the new-code dialog directly, without the CodeState test that OnPressed makes.
void TLH_TradeCodeForm::RevOpen() {
  Show();
  if (!LH_TradeCodeInputForm) return;
  LH_TradeCodeInputForm->ShowMode(0);
  PlaceBeside(*LH_TradeCodeInputForm);
}

void TLH_TradeCodeForm::OnPressed() {
  // In state 2 a code already exists and is only switched off, so 10/5 goes out without a dialog.
  // Only state 0 goes on to ask for a new code.
  if (CodeState == 2) {
    if (FConnect) FConnect->SedMsg(10, 5);
    return;
  }
  if (CodeState != 0 || !LH_TradeCodeInputForm) return;
  if (Shown(LH_DarkPassWordForm.get())) LH_DarkPassWordForm->Hide();
  LH_TradeCodeInputForm->ShowMode(0);
  PlaceBeside(*LH_TradeCodeInputForm);
}

void TLH_TradeCodeForm::ChangePressed() {
  if (CodeState != 1 || !LH_DarkPassWordForm) return;
  // The secondary-code dialog takes mode 0 for a change and mode 1 for turning off.
  LH_DarkPassWordForm->ShowMode(0);
  PlaceBeside(*LH_DarkPassWordForm);
  // Hiding the input dialog also wipes any digits already clicked into it.
  if (Shown(LH_TradeCodeInputForm.get())) LH_TradeCodeInputForm->Hide();
  LH_DarkPassWordForm->FocusField(0);
}

void TLH_TradeCodeForm::OffPressed() {
  if (CodeState > 1 || !LH_DarkPassWordForm) return;
  LH_DarkPassWordForm->ShowMode(1);
  PlaceBeside(*LH_DarkPassWordForm);
  if (Shown(LH_TradeCodeInputForm.get())) LH_TradeCodeInputForm->Hide();
  LH_DarkPassWordForm->FocusField(0);
}

void TLH_TradeCodeForm::RevResult(std::string_view Payload) {
  // A payload of fewer than two bytes is dropped before anything is read from it, so CodeState and
  // the windows stay as they are.
  if (Payload.size() < 2) {
    Memo1.Add("10/3: no result kind, dropped");
    return;
  }
  const uint8_t kind = TPayloadCodec::ByteAt(Payload, 1);
  const uint8_t value = TPayloadCodec::ByteAt(Payload, 2);
  switch (kind) {
    case 1:
      SecurityNotice(tradecode::ResultNotice(kind, value));
      Hide();  // hides both dialogs too
      break;
    case 2:
      // The new state is stored even while the window is hidden, so the next Show picks the right
      // button. The notice and the Hide with its 10/6 happen only when the window is visible.
      CodeState = value;
      if (Visible) {
        SecurityNotice(tradecode::ResultNotice(kind, value));
        Hide();
      }
      // Needed for a hidden window, where the Hide above is skipped but a dialog may still be
      // open.
      HideDialogs();
      break;
    case 3:
      // This kind reads its value as a boolean, closes only the dialogs and leaves the window
      // open.
      SecurityNotice(tradecode::ResultNotice(kind, TPayloadCodec::BoolAt(Payload, 2)));
      HideDialogs();
      break;
    case 4:
      // Nothing is closed here, so the player can try again in the dialog that is still open.
      SecurityNotice(tradecode::ResultNotice(kind, value));
      break;
    default:
      break;
  }
}
