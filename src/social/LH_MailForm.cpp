/*
 * Builds a mail window with name, subject and body fields, a hidden recipient box and a date line.
 * ShowMail fills it from a record, BodyText reads the body back, and Hide empties the fields. Text
 * from the recipient box is copied into NameEditor, so the name can be read there whichever field
 * was used. Show places the window beside the friend window, and Paint refreshes the date while
 * DateMode is 0.
 */
#include "social/LH_MailForm.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/LH_MailManage.h"
#include "social/MR_FriendForm.h"
#include "social/SocialSeams.h"
#include "text/DrawFont.h"
#include "widgets/Big5Chars.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint32_t kMemoText = 0x91E8F4, kOutline = 0x1E2F40;

TSe_Editor* Field(TSe_GrBasic* Parent, int32_t Y, int32_t Max) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("Editor", 88, Y, 153, 24, true, 0, 0, 132, 24);
  e->SetMargins(5, 5, 5, 5);
  e->SetMaxLength(Max);
  return e;
}

}  // namespace

// Max counts bytes and includes the prefix. With a prefix of 3 bytes, two double-byte characters
// and Max 6, end goes 3, 5 and stops before 7, so 5 bytes are returned.
std::string MailSubject(const std::string& Prefix, const std::string& Subject, size_t Max) {
  const std::string s = Prefix + Subject;
  size_t end = 0;
  while (end < s.size()) {
    // The minimum of 1 keeps the loop moving even if NextCharSize gives 0.
    const size_t next = end + size_t(std::max(big5_chars::NextCharSize(s, int32_t(end)), 1));
    if (next > Max) break;  // a character cut in half goes whole
    end = next;
  }
  return s.substr(0, end);
}

TLH_MailForm::TLH_MailForm() {
  Name = "TLH_MailForm";
  SetupPicture("form_MailReceive", 0, 0, kWidth, kHeight, false);
  SetCloseButtonPos(Width - 23, 15);
  Visible = false;
  ActionPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_MailAction") : -1;
  NameEditor = Field(this, 60, 14);
  SubjectEditor = Field(this, 90, 16);
  Recipient = new TCL_ComboBox(this);
  // This has the same bounds as NameEditor, so the box takes that field's place when it is made
  // visible.
  Recipient->SetupPicture("Editor", 88, 60, 153, 24, true, 0, 0, 132, 24);
  Recipient->SetMargins(5, 5, 5, 5);
  Recipient->SetMaxLength(14);
  Recipient->SetTextColor(0x91EBF4);
  Recipient->Visible = false;
  // Typed text and a picked item arrive through separate events, and both have to reach
  // NameEditor.
  Recipient->OnChange = [this] { NameEditor->SetText(Recipient->GetText()); };
  Recipient->OnItemChange = [this](int32_t) { NameEditor->SetText(Recipient->GetText()); };
  for (TSe_Editor* e : {NameEditor, static_cast<TSe_Editor*>(Recipient), SubjectEditor}) {
    e->OnEnter = [this, e] { FocusNext(e); };
    e->OnTab = [this, e] { FocusNext(e); };
  }
  Body = new TSe_Memo(this);
  Body->SetBounds(38, 149, 322, 104);
  Body->SetTextColor(kMemoText);
  Body->OutlineColor = kOutline;
  Body->SetLineLength(40);
  Body->MaxLength = 500;
  BodyBar = new TSe_ScrollButton(this);
  // The bar starts at y 160 and is 78 high, which leaves room for the 13-pixel arrow buttons
  // placed from its edges, the upper one at y 147.
  BodyBar->SetupPicture("rail_H6", Body->GetRight() - 9, Body->Y + 11, 13, Body->Height - 26, true, 0, 0, 13,
                        101);
  BodyBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  BodyBar->SetCapSizes(18, 50);
  Body->SetScrollButton(BodyBar);
  auto* up = new TSe_Button(this);
  up->SetupPicture("btn_Bar2", BodyBar->X, BodyBar->Y - 13, 13, 13, false);
  up->OnLeftUp = [this] { Body->ScrollUp(); };
  auto* down = new TSe_Button(this);
  down->SetupPicture("btn_Bar1", BodyBar->X, BodyBar->GetBottom(), 13, 13, false);
  down->OnLeftUp = [this] { Body->ScrollDown(); };
}

// The buttons share one row at y 256, so a caller chooses only the x position and the width.
TSe_FixedButton* TLH_MailForm::AddButton(const char* Picture, int32_t AtX, int32_t ButtonWidth,
                                         TNotifyEvent Action) {
  auto* b = new TSe_FixedButton(this);
  b->SetupPicture(Picture, AtX, 256, ButtonWidth, 25, false);
  b->OnLeftUp = std::move(Action);
  return b;
}

void TLH_MailForm::SetActionPicture(const char* PictureName) {
  ActionPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
}

void TLH_MailForm::Show() {
  if (MR_FriendForm) {
    // The mail window goes right of the friend window if it fits, else left, else the friend
    // window moves. On a 1024 screen, with a mail width of 400 and a friend width of 250, a friend
    // window at 300 gives x 550 and one at 500 gives x 100. At 390 neither side has room, so it
    // moves to 374 and the mail window stands at 624.
    const int32_t s = ScreenWidth, f = MR_FriendForm->X, fw = MR_FriendForm->Width;
    int32_t x = s - Width;
    if (s - f - fw >= Width)
      x = f + fw;
    else if (Width < f)
      x = f - Width;
    else
      MR_FriendForm->SetPosition(s - Width - fw, MR_FriendForm->Y);
    SetPosition(x, MR_FriendForm->Y);
  }
  TLH_Form::Show();
  SubjectEditor->Visible = true;
  // Each Show makes the name editable again, so a caller that wants it read-only has to set that
  // after this call.
  NameEditor->ReadOnly = false;
}

void TLH_MailForm::Hide() {
  TLH_Form::Hide();
  // Closing discards what the fields hold. Date is not cleared with them and keeps its value until
  // ShowMail or Paint sets it.
  ClearFields();
}

void TLH_MailForm::ClearFields() {
  NameEditor->Clear();
  Recipient->Clear();
  SubjectEditor->Clear();
  Body->Clear();
}

void TLH_MailForm::ShowMail(const rMailRecord& Record) {
  NameEditor->SetText(Record.Name);
  SubjectEditor->SetText(Record.Subject);
  SetBody(Record.Body);
  Date = Record.Date;
}

std::string TLH_MailForm::BodyText() const {
  return Body->MemoText;
}

void TLH_MailForm::SetBody(const std::string& Text) {
  Body->WrapText(Text, 0);
}

void TLH_MailForm::Focus(TSe_GrBasic* Element) {
  if (Se_HInputDevice && Element) Se_HInputDevice->SetFocus(Element);
}

void TLH_MailForm::FocusNext(const TSe_GrBasic* From) {
  if (From == NameEditor || From == Recipient) return Focus(SubjectEditor);
  // The chain ends at the body: called from there, this leaves the focus where it is.
  if (From == SubjectEditor) Focus(Body);
}

void TLH_MailForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    if (NameLabel >= 0) Se_CachePicDB->Draw(NameLabel, at.X + 34, at.Y + 60);
    if (ActionPicture >= 0) {
      // DateMode picks a strip of the picture, 55 pixels high: mode 1 draws the part from 55 to
      // 110.
      const int32_t row = DateMode;
      Se_CachePicDB->DrawPart(ActionPicture, at.X + 304, at.Y + 60, TRect{0, row * 55, 55, row * 55 + 55});
    }
  }
  // Mode 0 follows the server's clock on every paint; the other modes keep the date ShowMail
  // stored. A date of 0 draws no text.
  if (DateMode == 0) Date = social_seams::Ask(social_seams::ShellHooks.ServerNow, 0.0);
  if (DrawFont && Date > 0)
    DrawFont->TextOut12(at.X + 232, at.Y + 130, rtl::FormatDateTime("YYYY/MM/DD hh:nn", Date), 0xFFFF, 0, 2,
                        false);
}
