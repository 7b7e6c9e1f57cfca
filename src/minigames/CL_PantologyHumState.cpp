/*
 * Frames the question panel in a window with a fixed place and swaps it with the main status panel
 * and the hot-key bar: Show hides those two, Hide brings them back. The rules button toggles a
 * separate panel, and the leave button only sends a message, so the window stays up until
 * something else hides it.
 */
#include "minigames/CL_PantologyHumState.h"

#include "hud/Se_HotKeyForm.h"
#include "hud/Se_MainStatus.h"
#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_Question.h"
#include "minigames/MiniGameKit.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"

TCL_PantologyHumState::TCL_PantologyHumState() {
  Name = "TCL_PantologyHumState";
  SetupPicture("Panel23", 0, 14, 596, 342, true, 0, 0, 212, 100);
  SetMargins(22, 22, 22, 22);
  EscClosable = false;
  CanMinimise = false;
  Draggable = false;
  Frame = new TSe_panel(this);
  Frame->SetupPicture("panel13-2", 14, 14, 449, 313, true, 10, 10, 106, 106);
  Frame->SetMargins(22, 22, 22, 22);
  Question = new TCL_Question(Frame);
  RulesButton = minigame_kit::MakeButton(this, "Btn_Doc_B", Width - 107, 20);
  RulesButton->OnLeftUp = [] {
    // Looked up at the click, not at construction, since the rules panel may not exist yet.
    if (CL_PantologyDoc) CL_PantologyDoc->ToggleVisible();
  };
  LeaveButton = minigame_kit::MakeButton(this, "btn_Leave_Blue", Width - 107, 50);
  LeaveButton->OnLeftUp = [] {
    if (FConnect) FConnect->SedMsg(75, 2);
  };
  PlaceBack();
  Visible = false;
}

void TCL_PantologyHumState::PlaceBack() {
  SetPosition(ScreenWidth / 2 - 220, 14);
}

void TCL_PantologyHumState::Show() {
  if (MainStatus) MainStatus->Hide();
  if (Se_HotKeyForm) Se_HotKeyForm->Hide();
  TSe_Form::Show();
}

void TCL_PantologyHumState::Hide() {
  // Only a shown quiz gives the two bars back: a hidden one never took them.
  if (Visible) {
    if (MainStatus) MainStatus->Show();
    if (Se_HotKeyForm) Se_HotKeyForm->Show();
  }
  // Comes last: the test above needs Visible as it was before the base class hides the window.
  TSe_Form::Hide();
}

void TCL_PantologyHumState::Paint() {
  PlaceBack();
  TSe_Form::Paint();
}

void TCL_PantologyHumState::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
}
