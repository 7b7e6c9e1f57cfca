/*
 * Takes a title typed by the player, checks it for forbidden words and sends it to the server. The
 * OK button and Enter both run Submit, which ends in Hide; the cancel and close buttons go to Hide
 * directly. Each way out therefore passes through the same place, where the waiting event is told
 * that the step is done.
 */
#include "social/MR_SwornForm.h"

#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/SocialButton.h"
#include "tables/FNameTaboo.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint32_t kText = 0x91E8F4, kOutline = 0x1E2F40;

}  // namespace

TMR_SwornForm::TMR_SwornForm() {
  Name = "TMR_SwornForm";
  SetupPicture("Form_Sworn", 120, 200, 256, 236, false);
  SetMargins(100, 38, 14, 44);
  SetSize(256, 236);
  SetTitlePicture("Title_Sworn");
  SetTitleOffset(100, 5);
  SocialButton(this, "btn_close_s", 231, 3, 17, 17, [this] { Hide(); });
  SocialButton(this, "btn_Cancel", 140, 199, 72, 25, [this] { Hide(); });
  OkButton = SocialButton(this, "btn_OK_B", 44, 199, 72, 25, [this] { Submit(); });
  Title = new TSe_Editor(this);
  Title->SetupPicture("editorBG", 65, 100, 137, 26, false);
  Title->SetMargins(5, 5, 5, 5);
  Title->UpdateLayout();
  Title->SetMaxLength(14);
  Title->PasteAllowed = true;
  Title->SetTextColor(kText);
  Title->OutlineColor = kOutline;
  Title->OnEnter = [this] { Submit(); };
  Visible = false;
}

void TMR_SwornForm::Submit() {
  if (FNameTaboo && FNameTaboo->FindTabooWord(Title->Text) != 0) {
    ShowNotice(B5("輸入的字元中含有不合法的字元"), 1500);
    return Title->Clear();
  }
  if (FConnect) {
    // Stored before the send because SedMsg gets only the two message codes, not the title.
    FConnect->State.Social.SwornTitle = Title->Text;
    FConnect->SedMsg(68, 11);
  }
  Hide();
}

// Only a shown window ends the step: a hidden one hidden again closed nothing.
void TMR_SwornForm::Hide() {
  // Read before the base call, which is expected to clear Visible; afterwards the two cases could
  // not be told apart.
  const bool shown = Visible;
  TSe_Form::Hide();
  if (!shown) return;
  if (event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}

void TMR_SwornForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 65, at.Y + 65, B5("請輸入結拜稱號"), kText, kOutline, 2, false);
}
