/*
 * Shows a read-only text in a scrolling memo, centred on the screen. The text is stored in
 * BoardText first and copied into the memo whenever the board is shown. Every way of closing ends
 * in Hide, which tells the event system that the step is done.
 */
#include "social/BK_AnnounceForm.h"

#include "net/EventReplySeams.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

TBK_AnnounceForm::TBK_AnnounceForm() {
  Name = "TBK_AnnounceForm";
  SetupPicture("form_module", (ScreenWidth - 294) / 2, (ScreenHeight - 303) / 2, 242, 242, false);
  SetMargins(55, 55, 55, 55);
  // Set before the children are made, because the close buttons are placed from Width and Height:
  // the large one lands at ((294 - 72) / 2, 303 - 12 - 25) = (111, 266).
  SetSize(294, 303);
  auto* panel = new TSe_panel(this);
  panel->SetupPicture("panel10", 22, 42, 244, 217, false);
  panel->SetMargins(7, 7, 7, 7);
  panel->PixelHit = false;
  Memo = new TSe_Memo(panel);
  Memo->SetBounds(6, 4, 240, 217);
  Memo->SetTextColor(0xFFFF);
  Memo->ReadOnly = true;
  // 26 bytes take 208 px; from x = 6 they end at 214, short of the bar that starts at 224.
  Memo->SetLineLength(26);  // 8 px a byte beside the scroll bar
  MemoBar = new TSe_ScrollButton(panel);
  MemoBar->SetupPicture("rail_H3", panel->Width - 20, 0, 20, panel->Height, true, 0, 0, 20, 101);
  MemoBar->SetThumbPicture("bar_H3", 0, 0, 20, 101);
  MemoBar->SetCapSizes(16, 20);
  Memo->SetScrollButton(MemoBar);
  auto* closeBox = new TSe_FixedButton(this);
  closeBox->SetupPicture("btn_close_s", Width - 21, 5, 15, 15, false);
  closeBox->OnLeftUp = [this] { CloseBoard(); };
  auto* close = CloseButton = new TSe_FixedButton(this);
  close->SetupPicture("btn_close", (Width - 72) / 2, Height - 12 - 25, 72, 25, false);
  close->SetHintText("[ESC]");
  close->OnLeftUp = [this] { CloseBoard(); };
  Visible = false;
}

void TBK_AnnounceForm::Show() {
  TSe_Form::Show();
  ShowText();
}

// Replaces the whole content and returns to the top. A BoardText changed while the board is open
// appears only after another call.
void TBK_AnnounceForm::ShowText() {
  MemoBar->SetScrollPos(0);
  Memo->Clear();
  Memo->AddLine(BoardText);
}

void TBK_AnnounceForm::CloseBoard() {
  Hide();
}

// Esc and the buttons alike: a shown board that closes ends the step.
void TBK_AnnounceForm::Hide() {
  // Read before the base class hides the form. Hiding a board that was not open must not raise the
  // flag, or it would end a step that this board did not hold up.
  const bool shown = Visible;
  TSe_Form::Hide();
  if (shown && event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}
