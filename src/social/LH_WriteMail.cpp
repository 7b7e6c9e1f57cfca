/*
 * Composes a mail and sends it with message 18, to one character or to the whole army. Show resets
 * the window to a plain single mail; WriteTo and WriteToArmy call it first and then put their
 * recipient over its defaults, so that order has to stay. Send takes the texts from the editors,
 * files a copy in the sent box, passes the mail on through the connection's shared social state
 * and refreshes the friend window's mail list.
 */
#include "social/LH_WriteMail.h"

#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "social/LH_MailManage.h"
#include "social/LH_ReadMail.h"
#include "social/MR_FriendForm.h"
#include "social/SocialSeams.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

namespace {

namespace ss = social_seams;

}  // namespace

TLH_WriteMail::TLH_WriteMail() {
  Name = "TLH_WriteMail";
  DateMode = 0;
  AddButton("btn_MailSend", 215, 72, [this] { Send(); });
  AddButton("btn_Cancel_Red", 295, 72, [this] { Hide(); });
}

void TLH_WriteMail::Show() {
  TLH_MailForm::Show();
  Focus(Recipient);
  if (LH_ReadMail && LH_ReadMail->Visible) SetPosition(X, LH_ReadMail->Y + 103);
  ClearFields();
  ArmyMail = 0;
  SetActionPicture("icon_MailAction");
  FillFriendNames();
  NameEditor->Visible = false;
  Recipient->Visible = true;
}

void TLH_WriteMail::WriteTo(const std::string& To) {
  if (To.empty() || (Player && To == Player->Name)) return;
  Show();
  // Both controls get the name: Recipient is the one on screen, while Send reads NameEditor even
  // when it is hidden.
  NameEditor->SetText(To);
  Recipient->SetText(To);
}

void TLH_WriteMail::WriteToArmy() {
  const uint8_t duty = ss::Ask(ss::NeighbourHooks.OwnArmyDuty, uint8_t{0});
  if (duty != 1 && duty != 2) return;
  Show();
  NameEditor->SetText(ss::Ask(ss::NeighbourHooks.OwnArmyName, std::string()));
  NameEditor->Visible = true;
  NameEditor->ReadOnly = true;
  Recipient->Visible = false;
  ArmyMail = 1;
  SetActionPicture("icon_MailAction2");
  Focus(SubjectEditor);
}

void TLH_WriteMail::FillFriendNames() {
  Recipient->ClearItems();
  if (!MR_FriendForm) return;
  for (int i = 1; i <= TMR_FriendForm::kFriends; ++i) {
    const rMR_FriendNumber& f = MR_FriendForm->Friends[size_t(i)];
    if (f.Id != 0 && !f.Name.empty()) Recipient->AddItem(f.Name);
  }
}

void TLH_WriteMail::Send() {
  const std::string to = NameEditor->GetText(), subject = SubjectEditor->GetText(), body = BodyText();
  if (to.empty()) return FlashNotice(B5("尚未填寫收件人"));
  if (subject.empty()) return FlashNotice(B5("尚未輸入信件主旨"));
  if (body.empty()) return FlashNotice(B5("請輸入信件內容"));
  rMailRecord copy;
  copy.Date = ss::Ask(ss::ShellHooks.ServerNow, 0.0);
  // Only the stored copy is cut to the record's byte limits; the message below carries the full
  // name and subject.
  copy.Name = to.substr(0, rMailRecord::kNameBytes);
  copy.Subject = subject.substr(0, rMailRecord::kSubjectBytes);
  copy.Body = body;
  copy.Read = 1;
  if (LH_MailManage) LH_MailManage->AddMail(TLH_MailManage::kSentBox, copy);
  if (FConnect) {
    // SedMsg is given no text, so the mail has to be in the shared state before the call.
    TSocialStage& s = FConnect->State.Social;
    s.MailRecipient = to;
    s.MailTitle = subject;
    s.MailBody = body;
    s.MailKind = 0;
    FConnect->SedMsg(18, ArmyMail ? 3 : 1);
  }
  Hide();
  if (LH_MailManage) {
    LH_MailManage->Changed[TLH_MailManage::kSentBox] = true;
    LH_MailManage->SaveMailBoxes();
  }
  if (MR_FriendForm) MR_FriendForm->RefreshMailList();
}
